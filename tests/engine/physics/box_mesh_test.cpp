#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/mesh_collider.hpp"
#include "physics_fixture.hpp"

using namespace engine;

namespace {

// A flat ground quad at y = 0, with a low tent ridge along x through the origin (a crest) up to
// `ridge` high, its slopes down to the ground at z = -1 and z = 1.
GameObject* ground(float ridge) {
    auto* go = GameObject::create("Ground");
    std::vector<glm::vec3> v = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    std::vector<std::uint32_t> i = {0, 2, 1, 0, 3, 2};
    if (ridge > 0.0f) {
        const auto at = static_cast<std::uint32_t>(v.size());
        v.insert(v.end(), {{-3, 0, -1}, {3, 0, -1}, {3, ridge, 0}, {-3, ridge, 0}, {3, 0, 1}, {-3, 0, 1}});
        i.insert(i.end(), {at, at + 2, at + 1, at, at + 3, at + 2, at + 3, at + 4, at + 2, at + 3, at + 5, at + 4});
    }
    go->addComponent<MeshCollider>()->setMesh(v, i);
    return go;
}

Rigidbody* crate(const glm::vec3& at, const glm::quat& tilt, const glm::vec3& size = {1.0f, 0.6f, 2.0f}) {
    auto* go = GameObject::create("Crate");
    go->transform().setPositionAndRotation(at, tilt);
    go->addComponent<BoxCollider>()->setSize(size);
    return go->addComponent<Rigidbody>();
}

// The crate's lowest corner, world y.
float lowestCorner(const Rigidbody& body, const glm::vec3& size) {
    float lowest = 1e9f;
    for (int c = 0; c < 8; ++c) {
        const glm::vec3 corner((c & 1 ? 0.5f : -0.5f) * size.x, (c & 2 ? 0.5f : -0.5f) * size.y, (c & 4 ? 0.5f : -0.5f) * size.z);
        lowest = std::min(lowest, body.transform().transformPoint(corner).y);
    }
    return lowest;
}

} // namespace

class BoxMeshTest : public PhysicsTest {};

// A box dropped on a triangle mesh comes to rest on it: flat, tilted onto an edge or a corner,
// and across a crest it meets along an edge of its own (no corner of either inside the other).
TEST_F(BoxMeshTest, ABoxComesToRestOnTheMeshWhateverItLandsOn) {
    struct Case {
        const char* name;
        float ridge;
        glm::vec3 at;
        glm::quat tilt;
    };
    const glm::quat flat(1, 0, 0, 0);
    const Case cases[] = {
        {"flat", 0.0f, {0, 1.0f, 0}, flat},
        {"on an edge", 0.0f, {0, 1.5f, 0}, glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 0, 1))},
        {"on a corner", 0.0f, {0, 2.0f, 0}, glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 0, 1)))},
        {"across a crest", 0.2f, {0, 1.0f, 0}, flat},
    };
    const glm::vec3 size(1.0f, 0.6f, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::resetForTests();
        ground(c.ridge);
        Rigidbody* body = crate(c.at, c.tilt, size);
        std::vector<std::string> log;
        body->gameObject().addComponent<ContactRecorder>()->log = &log;
        frames(150);
        EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
        const float bottom = lowestCorner(*body, size);
        // No corner sinks into the ground.
        EXPECT_GT(bottom, -0.03f);
        if (c.ridge > 0.0f) {
            // The crest stays out of the box's bottom: it holds the box up wherever it tips.
            const glm::vec3 crest = body->transform().inverseTransformPoint({0, c.ridge, 0});
            if (std::fabs(crest.x) < 0.5f && std::fabs(crest.z) < 1.0f) {
                EXPECT_LT(crest.y, -0.5f * size.y + 0.03f);
            }
        } else {
            EXPECT_LT(bottom, 0.05f);
        }
        EXPECT_NE(std::find(log.begin(), log.end(), "Crate stay:Ground"), log.end());
    }
}

// Contacts seen from the box point out of the mesh at it: up from the ground it rests on.
TEST_F(BoxMeshTest, ContactsOfARestingBoxPointUpOutOfTheGround) {
    ground(0.0f);
    Rigidbody* body = crate({2, 0.5f, -3}, glm::quat(1, 0, 0, 0));
    auto* rec = body->gameObject().addComponent<ContactRecorder>();
    frames(40);
    ASSERT_FALSE(rec->collisions.empty());
    const Collision& c = rec->collisions.front();
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        EXPECT_GT(p.normal.y, 0.99f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }
}
