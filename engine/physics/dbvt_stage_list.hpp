#pragma once

// Internal to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine::dbvt_stage_list {

// The broadphase's lists of proxies by stage, linked as Bullet links them.
inline void remove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0]) item->links[0]->links[1] = item->links[1];
    else list = item->links[1];
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// At the list's head.
inline void prepend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

} // namespace engine::dbvt_stage_list
