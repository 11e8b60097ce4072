#include "engine/physics/box_mesh_collision.hpp"

#include <algorithm>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/segment_box.hpp"

namespace engine {
namespace {

// The box in the mesh's frame, and where its contacts go.
struct BoxContacts : btTriangleCallback {
    btVector3 centre;
    btMatrix3x3 axes;  // columns: the box's axes
    btVector3 half;
    btVector3 corners[8]; // of the core box (the margin inside)
    btScalar margin = 0.0f;
    btTransform meshPose;
    btScalar reach = 0.0f;  // contacts further apart than this are not kept
    btManifoldResult* result = nullptr;
    bool boxIsFirst = true;  // the box is the result's first object

    // Points and normals go in the manifold's order (box, mesh); the triangle's index on the
    // result's side of the mesh.
    void add(const btVector3& normalToBox, const btVector3& onMesh, btScalar depth, int part, int triangle) {
        if (boxIsFirst) result->setShapeIdentifiersB(part, triangle);
        else result->setShapeIdentifiersA(part, triangle);
        result->addContactPoint(meshPose.getBasis() * normalToBox, meshPose * onMesh, depth);
    }

    void processTriangle(btVector3* v, int part, int triangle) override {
        const btVector3 winding = (v[1] - v[0]).cross(v[2] - v[0]);
        const btScalar length = winding.length();
        if (!(length > SIMD_EPSILON)) return;
        const btVector3 w = winding / length;
        // Seen from the box's side: a road pushes a hull above it up.
        const btVector3 n = w.dot(centre - v[0]) < 0.0f ? -w : w;
        // Separating axes among the faces: the triangle's, then the box's three.
        btScalar radius = 0.0f;
        for (int i = 0; i < 3; ++i) radius += half[i] * std::fabs(n.dot(axes.getColumn(i)));
        const btScalar overlapN = n.dot(v[0]) - (n.dot(centre) - radius);
        if (-overlapN > reach) return;
        btVector3 local[3];
        for (int k = 0; k < 3; ++k) local[k] = (v[k] - centre) * axes;  // axesᵀ (v - centre)
        int face = -1;
        btScalar overlapFace = 0.0f, faceSign = 1.0f;
        for (int i = 0; i < 3; ++i) {
            const btScalar lo = std::min({local[0][i], local[1][i], local[2][i]});
            const btScalar hi = std::max({local[0][i], local[1][i], local[2][i]});
            const btScalar fromTop = half[i] - lo, fromBottom = hi + half[i];
            const btScalar overlap = std::min(fromTop, fromBottom);
            if (-overlap > reach) return;
            if (face < 0 || overlap < overlapFace) {
                face = i;
                overlapFace = overlap;
                faceSign = fromTop < fromBottom ? 1.0f : -1.0f;
            }
        }
        // The triangle's own face is preferred unless a box face is clearly shallower (a lip, a
        // crest or a wall's top edge inside the box).
        if (overlapFace >= overlapN * 0.9f - 0.005f) {
            const btScalar tolerance = -1e-4f * length;
            for (const btVector3& c : corners) {
                // Bullet's box is its core rounded by the margin: a tilted box's corner stands clear.
                const btScalar core = n.dot(c - v[0]);
                const btScalar d = core - margin;
                if (d > reach) continue;
                const btVector3 q = c - n * core;
                if ((v[1] - v[0]).cross(q - v[0]).dot(w) < tolerance) continue;
                if ((v[2] - v[1]).cross(q - v[1]).dot(w) < tolerance) continue;
                if ((v[0] - v[2]).cross(q - v[2]).dot(w) < tolerance) continue;
                add(n, q, d, part, triangle);
            }
            edgesThrough(v, local, n, n.dot(centre) - radius, part, triangle);
            return;
        }
        // Out through the box's face: the triangle's corners that reach into it.
        const btVector3 toBox = axes.getColumn(face) * -faceSign;
        for (int k = 0; k < 3; ++k) {
            bool within = true;
            for (int i = 0; i < 3; ++i)
                if (i != face && std::fabs(local[k][i]) > half[i] + reach) within = false;
            const btScalar d = faceSign * local[k][face] - half[face];
            if (!within || d > reach) continue;
            add(toBox, v[k], d, part, triangle);
        }
        edgesThrough(v, local, toBox, toBox.dot(centre) - half[face], part, triangle);
    }

    // The triangle's edges through the box (a crest or a lip under it, its corners outside):
    // each pushed along `normal` out past the box's lowest extent along it.
    void edgesThrough(const btVector3* v, const btVector3* local, const btVector3& normal, btScalar lowest, int part,
                      int triangle) {
        for (int k = 0; k < 3; ++k) {
            btScalar enter, leave;
            if (!clipSegmentToBox(local[k], local[(k + 1) % 3], half, enter, leave)) continue;
            const btVector3 at = v[k] + (v[(k + 1) % 3] - v[k]) * ((enter + leave) * 0.5f);
            const btScalar depth = normal.dot(at) - lowest;
            if (depth > 0.0f) add(normal, at, -depth, part, triangle);
        }
    }
};

class BoxMeshAlgorithm : public btActivatingCollisionAlgorithm {
public:
    BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                     const btCollisionObjectWrapper* body1, bool swapped)
        : btActivatingCollisionAlgorithm(ci, body0, body1), swapped_(swapped) {
        const btCollisionObjectWrapper* box = swapped ? body1 : body0;
        const btCollisionObjectWrapper* mesh = swapped ? body0 : body1;
        manifold_ = m_dispatcher->getNewManifold(box->getCollisionObject(), mesh->getCollisionObject());
    }

    ~BoxMeshAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* resultOut) override {
        const btCollisionObjectWrapper* boxWrap = swapped_ ? body1 : body0;
        const btCollisionObjectWrapper* meshWrap = swapped_ ? body0 : body1;
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        const auto* mesh = static_cast<const btConcaveShape*>(meshWrap->getCollisionShape());
        resultOut->setPersistentManifold(manifold_);
        manifold_->setBodies(boxWrap->getCollisionObject(), meshWrap->getCollisionObject());

        BoxContacts contacts;
        contacts.meshPose = meshWrap->getWorldTransform();
        const btTransform boxInMesh = contacts.meshPose.inverseTimes(boxWrap->getWorldTransform());
        contacts.centre = boxInMesh.getOrigin();
        contacts.axes = boxInMesh.getBasis();
        contacts.half = box->getHalfExtentsWithMargin();
        contacts.reach = manifold_->getContactBreakingThreshold();
        contacts.result = resultOut;
        contacts.boxIsFirst = resultOut->getBody0Internal() == boxWrap->getCollisionObject();
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        contacts.margin = box->getMargin();
        const btVector3 core = box->getHalfExtentsWithoutMargin();
        for (int i = 0; i < 8; ++i) {
            const btVector3 corner((i & 1 ? 1 : -1) * core.x(), (i & 2 ? 1 : -1) * core.y(), (i & 4 ? 1 : -1) * core.z());
            contacts.corners[i] = boxInMesh * corner;
            lo.setMin(contacts.corners[i]);
            hi.setMax(contacts.corners[i]);
        }
        const btScalar grow = contacts.reach + contacts.margin;
        const btVector3 pad(grow, grow, grow);
        mesh->processAllTriangles(&contacts, lo - pad, hi + pad);
        resultOut->refreshContactPoints();
    }

    // Only the discrete world's step is used: no continuous dispatch asks for a time of impact.
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return btScalar(1);
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override {
            void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxMeshAlgorithm));
            return new (mem) BoxMeshAlgorithm(ci, body0, body1, m_swapped);
        }
    };

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;
};

// The dispatcher's pool hands out blocks sized for Bullet's own algorithms.
static_assert(sizeof(BoxMeshAlgorithm) <= sizeof(btConvexConcaveCollisionAlgorithm));

} // namespace

void useBoxMeshCollision(btCollisionDispatcher& dispatcher) {
    static BoxMeshAlgorithm::CreateFunc boxFirst(false);
    static BoxMeshAlgorithm::CreateFunc meshFirst(true);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &boxFirst);
    dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &meshFirst);
}

} // namespace engine
