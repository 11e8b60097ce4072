/*
 * Holds the tip texts in a fixed array and hands them out by index. The array's size is COUNT, so
 * the two must change together: an extra text does not compile, while a missing one leaves an
 * empty tip at the end.
 */
#include "shell/loading_tips.hpp"

namespace vantorel {

// Shown as written, slips included.
const std::array<std::string_view, LoadingTips::COUNT> LoadingTips::TIPS = {
    "The green bar at the top of the play screen indicates remaining nitro",
    "To cancel nitro boost, press the brake",
    "Fill up your nitro tank by performing several in-game actions, ie drifts, fly, hit obstacles...",
    "You will see nitro items appearing in different places on the tracks",
    "Tap the brake while steering to start drifting. Use drifts to navigate difficult curves",
    "Stop a drift by using nitro or keeping the car straight",
    "Beside Classic mode, the game includes Elimination, Time trial, and Checkpoint",
    "Upgrading speed increase the max speed of the car",
    "Upgrade nitro to increase the duration usage of nitro",
    "Upgrade car handling to keep the highest speed possible while steering",
    "Upgrade acceleration for your car to accelerate much faster",
    "Most tracks have shortcuts, you better use them to win the game with difficult races",
    "There are 2 control types: Tilt or Touch.  Choose the one you feel the most comfortable",
    "There are two Nitro types: The red nitro generates more power than the green one",
    "There are two types of coin items, the gold coin counts more than the green one",
    "Before starting a race, Purchase power-up car options to obtain more advantages",
    "Purchase in-game supporting items on the top right corner",
    "You can bring up to 3 items into a race. These items is located at top right corner of the screen",
    "Sometime the police cars will chase you, try to use nitro to outdistance them.",
    "If you get caught by police, you will be respawned after 3 seconds",
};

// Accepts any int, so callers need no range check of their own: tip(19) is the last text, while
// tip(20) and tip(-1) both give the first. The returned view points at a string literal and stays
// valid for the whole run.
std::string_view LoadingTips::tip(int index) {
    // Both bounds are tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && index < COUNT ? TIPS[static_cast<std::size_t>(index)] : TIPS[0];
}

} // namespace vantorel
