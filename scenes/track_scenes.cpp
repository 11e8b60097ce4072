/*
 * Pairs each map index's scene path with a callback that builds the track of that name.
 */
#include "scenes/track_scenes.hpp"

#include <string>

#include "data/game_data.hpp"
#include "engine/core/scene_manager.hpp"
#include "scenes/track_builder.hpp"

namespace vantorel {
namespace {
// Indexed by map number, so entry m must name the track of GameData::getMapPath(m).
constexpr const char* kMapNames[] = {"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};
} // namespace

void registerTrackScenes() {
    for (int m = 0; m < GameData::MAP_COUNT; ++m) {
        const std::string name = kMapNames[m];
        engine::SceneManager::registerScene(GameData::getMapPath(m), [name] { TrackBuilder::buildScene(name); });
    }
}

} // namespace vantorel
