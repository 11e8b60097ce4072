#pragma once

namespace vantorel {

// Registers the eight race scenes ("Map_1_Egypt" ... "Map_8_USA"), each built from its track file.
void registerTrackScenes();

} // namespace vantorel
