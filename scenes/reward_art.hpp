#pragma once

namespace vantorel {

// Draws the pictures of the quest, daily-login, gift, free-coin and event screens (day
// pictures, the highlight glow, progress bars, gift icons, medals and the event maps), once per
// process, and registers them with the UI resources together with the menus' common art; later
// calls only register again what a test cleared.
void registerRewardArt();

} // namespace vantorel
