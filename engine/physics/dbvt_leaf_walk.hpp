#pragma once

// Internal to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/dbvt_lanes.hpp"

namespace engine {

// btDbvt::collideTTpersistentStack(tree.m_root, leaf, policy) for a leaf of the tree, in our
// code: `meet` gets every other leaf whose box meets the leaf's, in the order Bullet's walk
// gives them to its policy (a node's second child first). The walk keeps its nodes on the
// tree's own stack, grown as Bullet grows it, so memory is taken as Bullet's walk takes it.
template <typename Meet>
void forEachLeafMeeting(btDbvt& tree, const btDbvtNode* leaf, Meet&& meet) {
    if (!tree.m_root || !leaf) return;
    btAlignedObjectArray<btDbvt::sStkNN>& stack = tree.m_stkStack;
    int depth = 1;
    int treshold = btDbvt::DOUBLE_STACKSIZE - 4;
    stack.resize(btDbvt::DOUBLE_STACKSIZE);
    stack[0] = btDbvt::sStkNN(tree.m_root, leaf);
    do {
        const btDbvtNode* node = stack[--depth].a;
        if (depth > treshold) {
            stack.resize(stack.size() * 2);
            treshold = stack.size() - 4;
        }
        if (node == leaf || !dbvt_lanes::intersects(node->volume, leaf->volume)) continue;
        if (node->isinternal()) {
            stack[depth++] = btDbvt::sStkNN(node->childs[0], leaf);
            stack[depth++] = btDbvt::sStkNN(node->childs[1], leaf);
        } else {
            meet(node);
        }
    } while (depth);
}

} // namespace engine
