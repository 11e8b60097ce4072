#pragma once

namespace vantorel {

// The scene every run starts in.
inline constexpr const char* kFirstScene = "Splash";

// Registers every scene of the game by name with the engine's scene registry.
void registerGameScenes();

} // namespace vantorel
