#pragma once

namespace vantorel {

// The race set-up of every career level.
class LevelDescription {
public:
    // Writes the set-up of career index 0 to 123 into GameData (only the fields its mode uses);
    // any other index changes nothing.
    static void configLevel(int level);
};

} // namespace vantorel
