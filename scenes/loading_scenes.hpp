#pragma once

namespace vantorel {

// Registers "Loading" (into a race) and "Load" (to the garage or the main menu) with the
// engine's scene registry.
void registerLoadingScenes();

// Draws the pictures the two loading layouts name, once per process, and registers them with
// the UI resources. The scene builders call it before they read their layouts.
void registerLoadingArt();

} // namespace vantorel
