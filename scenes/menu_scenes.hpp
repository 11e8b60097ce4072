#pragma once

namespace vantorel {

// Registers the main menu and the quick-race screen by name ("MainMenu", "QuickRace").
void registerMenuScenes();

} // namespace vantorel
