#pragma once

namespace vantorel {

// Draws the pictures the menu layouts name (backdrop, header strip, panels, buttons, icons, the
// world map and its pins, season badges, map previews, mode icons, weather, titles, offer cars,
// stars), once per process, and registers them with the UI resources; later calls only register
// again what a test cleared. The menu scene builders call it before they read their layouts.
void registerMenuArt();

} // namespace vantorel
