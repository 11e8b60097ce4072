#pragma once

#include "engine/core/game_object.hpp"

namespace vantorel {

// Where a shortcut gate sends a car: the sub path it opens and the main-loop waypoints on either
// side (an entry gate has inWaypointID < outWaypointID; an exit gate has both at the waypoint
// where the shortcut rejoins). The crossing behaviour belongs to the race.
class ShortcutGate : public engine::Component {
public:
    int mainPathID = 0;
    int subPathID = 1;
    int inWaypointID = 0;
    int outWaypointID = 0;
    bool isEntry() const { return inWaypointID < outWaypointID; }
};

} // namespace vantorel
