#pragma once

namespace vantorel {

// Registers the menu screens built so far by name ("MainMenu", "QuickRace", ...).
void registerMenuScenes();

// Registers, under each name no builder has taken, a header screen standing in for a screen
// still to come, whose back key returns to its parent. Called after every other registration.
void registerScreensToCome();

} // namespace vantorel
