/*
 * Loads race scenes by name, as the game does, and checks that each yields the right track with a
 * camera and lighting to match. Registration has to come before the first load. The scenes are
 * loaded one after another without a reset, so the map check also shows that the Map found belongs
 * to the newest scene.
 */
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "scenes/track_info.hpp"
#include "scenes/track_scenes.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

class TrackScenesTest : public TrackTest {};

TEST_F(TrackScenesTest, EachSceneNameBuildsItsTrackWithACameraAndTheCountrysLight) {
    registerTrackScenes();
    // Scene and map names are paired by hand because they do not always correspond: Map_5_HaNoi
    // builds VIET_NAM.
    const std::pair<const char*, const char*> scenes[] = {{"Map_1_Egypt", "EGYPT"}, {"Map_5_HaNoi", "VIET_NAM"},
                                                          {"Map_7_ThaiLand", "THAILAND"}, {"Map_8_USA", "USA"}};
    for (const auto& [scene, map] : scenes) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow(scene));
        auto* m = engine::GameObject::findObjectOfType<Map>();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->getComponent<TrackInfo>()->data.map, map);
        EXPECT_EQ(m->path.size(), 2u); // main loop and the shortcut
        EXPECT_EQ(m->spawnPointsList.size(), 6u);
        auto* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        // Compared with the theme held by the loaded track, so a change of sky colour in the data
        // needs no change here.
        EXPECT_EQ(cam->backgroundColor(), m->getComponent<TrackInfo>()->data.theme.sky);
        EXPECT_TRUE(engine::RenderSettings::lighting().fog);
        // The camera looks down the start straight at the road.
        const glm::vec3 toStart = m->path[0]->waypointList[0].waypointPos - cam->transform().position();
        // Both vectors have unit length, so 0.8 lets the first waypoint lie up to about 37 degrees
        // off the camera's axis.
        EXPECT_GT(glm::dot(glm::normalize(toStart), cam->transform().forward()), 0.8f);
    }
}
