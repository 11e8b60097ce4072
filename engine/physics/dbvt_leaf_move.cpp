#include "engine/physics/dbvt_leaf_move.hpp"

#include <cstdint>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/dbvt_lanes.hpp"
#include "engine/physics/dbvt_stage_list.hpp"

namespace engine {
namespace {

using namespace dbvt_lanes;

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
    // Down to the child nearer the box, the second on a tie. A branch, not a select: the walk
    // runs on down the predicted child while the comparison is still being worked out, instead
    // of waiting for it at every level (a race moves the same few boxes much as it did the step
    // before, which the predictor learns). The hint keeps the compiler from making it a select.
    const Lanes box = doubledCentre(leaf->volume);
    while (!root->isleaf()) {
        btDbvtNode* first = root->childs[0];
        btDbvtNode* second = root->childs[1];
        if (proximity(box, first->volume) < proximity(box, second->volume)) [[unlikely]]
            root = first;
        else
            root = second;
    }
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

// btDbvt::update(leaf, -1): out, and in again from the root with the box it has.
void reinsertFromRoot(btDbvt& tree, btDbvtNode* leaf) {
    btDbvtNode* root = removeLeaf(tree, leaf);
    insertLeaf(tree, root ? tree.m_root : nullptr, leaf);
}

// Bullet's sort(n, root): a node whose parent lies above it in memory trades places with that
// parent, volumes and all: the tree reads the same, its nodes sit elsewhere. The node now where
// n was.
btDbvtNode* sortWithParent(btDbvtNode* n, btDbvtNode*& root) {
    btDbvtNode* p = n->parent;
    if (reinterpret_cast<std::uintptr_t>(p) <= reinterpret_cast<std::uintptr_t>(n)) return n;
    const int i = indexOf(n);
    const int j = 1 - i;
    btDbvtNode* s = p->childs[j];
    btDbvtNode* q = p->parent;
    if (q) q->childs[indexOf(p)] = n;
    else root = n;
    s->parent = n;
    p->parent = n;
    n->parent = q;
    p->childs[0] = n->childs[0];
    p->childs[1] = n->childs[1];
    n->childs[0]->parent = p;
    n->childs[1]->parent = p;
    n->childs[i] = p;
    n->childs[j] = s;
    btSwap(p->volume, n->volume);
    return p;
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
            // Lane by lane as the library's scalars go: the velocity's sign by the move's, each
            // axis widened at one end (the lower one when the velocity is not above zero).
            const Lanes delta = load(aabbMin) - load(proxy.m_aabbMin);
            Lanes velocity = (load(proxy.m_aabbMax) - load(proxy.m_aabbMin)) * btScalar(0.5) * broadphase.m_prediction;
            velocity = delta < 0 ? -velocity : velocity;
            const Lanes lo = load(box.Mins()) - gDbvtMargin, hi = load(box.Maxs()) + gDbvtMargin;
            storeThree(velocity > 0 ? lo : lo + velocity, box.tMins());
            storeThree(velocity > 0 ? hi + velocity : hi, box.tMaxs());
            reinsert(tree, proxy.leaf, box);
            moved = true;
        }
    } else {
        // Teleported: in again as it is.
        reinsert(tree, proxy.leaf, box);
        moved = true;
    }
    if (moved) ++broadphase.m_updates_done;
    dbvt_stage_list::remove(&proxy, broadphase.m_stageRoots[proxy.stage]);
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    proxy.stage = broadphase.m_stageCurrent;
    dbvt_stage_list::prepend(&proxy, broadphase.m_stageRoots[broadphase.m_stageCurrent]);
    if (moved) broadphase.m_needcleanup = true;
    return moved;
}

void optimizeIncrementally(btDbvt& tree, int passes) {
    if (passes < 0) passes = tree.m_leaves;
    if (!tree.m_root || passes <= 0) return;
    do {
        btDbvtNode* node = tree.m_root;
        unsigned bit = 0;
        while (node->isinternal()) {
            node = sortWithParent(node, tree.m_root)->childs[(tree.m_opath >> bit) & 1];
            bit = (bit + 1) & (sizeof(unsigned) * 8 - 1);
        }
        reinsertFromRoot(tree, node);
        ++tree.m_opath;
    } while (--passes);
}

} // namespace engine
