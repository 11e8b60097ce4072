#include "engine/physics/dbvt_leaf_move.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

namespace engine {
namespace {

// A volume's corners four lanes at a time (the fourth lane along, never looked at). The
// library compares lane by lane as scalars do, a false comparison (NaN) deciding as written.
using Lanes = float __attribute__((vector_size(16)));
using Mask = std::int32_t __attribute__((vector_size(16)));

Lanes load(const btVector3& v) {
    Lanes l;
    std::memcpy(&l, v.m_floats, sizeof l);
    return l;
}

bool allOfThree(Mask m) { return (m[0] & m[1] & m[2]) != 0; }

bool contains(const btDbvtVolume& a, const btDbvtVolume& b) {
    return allOfThree((load(a.Mins()) <= load(b.Mins())) & (load(a.Maxs()) >= load(b.Maxs())));
}

bool intersects(const btDbvtVolume& a, const btDbvtVolume& b) {
    return allOfThree((load(a.Mins()) <= load(b.Maxs())) & (load(a.Maxs()) >= load(b.Mins())));
}

bool differs(const btDbvtVolume& a, const btDbvtVolume& b) {
    const Mask m = (load(a.Mins()) != load(b.Mins())) | (load(a.Maxs()) != load(b.Maxs()));
    return (m[0] | m[1] | m[2]) != 0;
}

// r = a merged with b, axis by axis; r's fourth lanes stay as they were.
void merge(const btDbvtVolume& a, const btDbvtVolume& b, btDbvtVolume& r) {
    const Lanes ami = load(a.Mins()), bmi = load(b.Mins()), amx = load(a.Maxs()), bmx = load(b.Maxs());
    Lanes lo = ami < bmi ? ami : bmi, hi = amx > bmx ? amx : bmx;
    lo[3] = r.Mins()[3];
    hi[3] = r.Maxs()[3];
    std::memcpy(r.tMins().m_floats, &lo, sizeof lo);
    std::memcpy(r.tMaxs().m_floats, &hi, sizeof hi);
}

// A volume's corners summed: twice its centre, which the descent compares.
Lanes doubledCentre(const btDbvtVolume& v) { return load(v.Mins()) + load(v.Maxs()); }

// How far a child's centre is from the box going down (doubled), the axes' distances summed.
btScalar proximity(Lanes box, const btDbvtVolume& child) {
    const Lanes d = box - doubledCentre(child);
    return (std::fabs(d[0]) + std::fabs(d[1])) + std::fabs(d[2]);
}

int indexOf(const btDbvtNode* node) { return node->parent->childs[1] == node; }

void deleteNode(btDbvt& tree, btDbvtNode* node) {
    btAlignedFree(tree.m_free);
    tree.m_free = node;
}

btDbvtNode* createNode(btDbvt& tree, btDbvtNode* parent) {
    btDbvtNode* node;
    if (tree.m_free) {
        node = tree.m_free;
        tree.m_free = nullptr;
    } else {
        node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    }
    node->parent = parent;
    node->data = nullptr;
    node->childs[1] = nullptr;
    return node;
}

// The leaf out of the tree; the node to insert it again from.
btDbvtNode* removeLeaf(btDbvt& tree, btDbvtNode* leaf) {
    if (leaf == tree.m_root) {
        tree.m_root = nullptr;
        return nullptr;
    }
    btDbvtNode* parent = leaf->parent;
    btDbvtNode* prev = parent->parent;
    btDbvtNode* sibling = parent->childs[1 - indexOf(leaf)];
    if (!prev) {
        tree.m_root = sibling;
        sibling->parent = nullptr;
        deleteNode(tree, parent);
        return tree.m_root;
    }
    prev->childs[indexOf(parent)] = sibling;
    sibling->parent = prev;
    deleteNode(tree, parent);
    while (prev) {
        const btDbvtVolume before = prev->volume;
        merge(prev->childs[0]->volume, prev->childs[1]->volume, prev->volume);
        if (!differs(before, prev->volume)) return prev;
        prev = prev->parent;
    }
    return tree.m_root;
}

void insertLeaf(btDbvt& tree, btDbvtNode* root, btDbvtNode* leaf) {
    if (!tree.m_root) {
        tree.m_root = leaf;
        leaf->parent = nullptr;
        return;
    }
    // Down to the child nearer the box, the second on a tie.
    const Lanes box = doubledCentre(leaf->volume);
    while (!root->isleaf())
        root = root->childs[proximity(box, root->childs[0]->volume) < proximity(box, root->childs[1]->volume) ? 0 : 1];
    btDbvtNode* prev = root->parent;
    btDbvtNode* node = createNode(tree, prev);
    merge(leaf->volume, root->volume, node->volume);
    if (prev) {
        prev->childs[indexOf(root)] = node;
        node->childs[0] = root;
        root->parent = node;
        node->childs[1] = leaf;
        leaf->parent = node;
        do {
            if (contains(prev->volume, node->volume)) break;
            merge(prev->childs[0]->volume, prev->childs[1]->volume, prev->volume);
            node = prev;
        } while ((prev = node->parent) != nullptr);
    } else {
        node->childs[0] = root;
        root->parent = node;
        node->childs[1] = leaf;
        leaf->parent = node;
        tree.m_root = node;
    }
}

// btDbvt::update(leaf, volume).
void reinsert(btDbvt& tree, btDbvtNode* leaf, const btDbvtVolume& volume) {
    btDbvtNode* root = removeLeaf(tree, leaf);
    if (root) {
        if (tree.m_lkhd >= 0) {
            for (int i = 0; i < tree.m_lkhd && root->parent; ++i) root = root->parent;
        } else {
            root = tree.m_root;
        }
    }
    leaf->volume = volume;
    insertLeaf(tree, root, leaf);
}

void listRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0]) item->links[0]->links[1] = item->links[1];
    else list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

void listAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

} // namespace

bool moveDynamicProxy(btDbvtBroadphase& broadphase, btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax) {
    btDbvt& tree = broadphase.m_sets[0];
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = false;
    ++broadphase.m_updates_call;
    if (intersects(proxy.leaf->volume, box)) {
        // btDbvt::update(leaf, volume, velocity, margin): out of the leaf's box, the new one widened
        // by the margin and, ahead of its motion, by the prediction.
        if (!contains(proxy.leaf->volume, box)) {
            const btVector3 delta = aabbMin - proxy.m_aabbMin;
            btVector3 velocity = (proxy.m_aabbMax - proxy.m_aabbMin) * btScalar(0.5) * broadphase.m_prediction;
            for (int i = 0; i < 3; ++i)
                if (delta[i] < 0) velocity[i] = -velocity[i];
            for (int i = 0; i < 3; ++i) {
                box.tMins()[i] = box.Mins()[i] - gDbvtMargin;
                box.tMaxs()[i] = box.Maxs()[i] + gDbvtMargin;
            }
            for (int i = 0; i < 3; ++i) {
                if (velocity[i] > 0) box.tMaxs()[i] = box.Maxs()[i] + velocity[i];
                else box.tMins()[i] = box.Mins()[i] + velocity[i];
            }
            reinsert(tree, proxy.leaf, box);
            moved = true;
        }
    } else {
        // Teleported: in again as it is.
        reinsert(tree, proxy.leaf, box);
        moved = true;
    }
    if (moved) ++broadphase.m_updates_done;
    listRemove(&proxy, broadphase.m_stageRoots[proxy.stage]);
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    proxy.stage = broadphase.m_stageCurrent;
    listAppend(&proxy, broadphase.m_stageRoots[broadphase.m_stageCurrent]);
    if (moved) broadphase.m_needcleanup = true;
    return moved;
}

} // namespace engine
