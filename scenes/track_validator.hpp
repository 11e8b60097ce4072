#pragma once

#include <string>
#include <vector>

namespace vantorel {

class Map;

// Checks a built track against the rules the race depends on (grid, waypoints, shortcuts, check
// points, pick-ups, obstacles, ramps and air time, traffic, fall-out zones, finish letters, lap
// length, bends the fastest car can follow, world extent). Each broken rule is one message; none
// means the track is sound.
class TrackValidator {
public:
    static std::vector<std::string> validate(const Map& map);

    // Seconds in the air off one ramp at a speed (m/s), from its height and angle.
    static float airTime(float speed, float rampHeight, float rampAngleDegrees);
    // Metres of straight needed to go from one speed to another (km/h) with the vehicle model's
    // thrust and drag, for a car of the given top speed in force (km/h) and acceleration factor.
    static float distanceToReach(float fromKmh, float toKmh, float topSpeedKmh, float accelerationFactor);
};

} // namespace vantorel
