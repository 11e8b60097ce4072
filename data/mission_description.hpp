#pragma once

#include <string>

namespace vantorel {

// The two bonus-mission texts of every career level (career index 0 to 123).
class MissionDescription {
public:
    // The empty string outside 0 to 123.
    static std::string getFirstMission(int level);
    static std::string getSecondMission(int level);
};

} // namespace vantorel
