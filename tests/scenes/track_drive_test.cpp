/*
 * Drives the player's car round one lap of every map with nobody at the controls. The test picks
 * the race through GameData's static settings, loads the scene, lets the count-down settle the car
 * on its wheels, and then steps frame by frame until the game reports the finish or the time limit
 * is reached. On the way it records top speed, lowest height and respawns, which are judged after
 * the loop. Settings must be in place before the scene is loaded.
 */
#include <cstdio>

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/render_settings.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_scenes.hpp"
#include "tests/data/profile_fixture.hpp"
#include "track_drive_fixture.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

namespace {

// Steps of a thirtieth of a second, so 30 frames make one second of game time.
void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::runFrame(1.0f / 30.0f);
}

} // namespace

// The player's car as a race drives it: the vehicle model on the auto-steer driver, the throttle
// never touched (full thrust), the roster's respawns when it is stuck. One lap alone on each map.
class TrackDriveTest : public TrackDriveFixture {
protected:
    // Seeded last, so random numbers drawn during set-up cannot shift the sequence the race sees.
    void SetUp() override {
        TrackDriveFixture::SetUp();
        engine::Random::seed(11);
    }
};

TEST_P(TrackDriveTest, ThePlayersCarOnAutoSteerSettlesAndFinishesALap) {
    // The position in kAllMaps doubles as the MAP_NAME value, so both must keep the same order:
    // CHINA is found at 3 and cast to the map with value 3. An unknown name ends at MAP_COUNT and
    // fails the assertion.
    int map = 0;
    while (map < GameData::MAP_COUNT && kAllMaps[map] != GetParam()) ++map;
    ASSERT_LT(map, GameData::MAP_COUNT);
    GameData::selectedMap = static_cast<GameData::MAP_NAME>(map);
    GameData::selectedMode = GameData::CLASSIC;
    GameData::isSinglePlayer = true;
    GameData::numberPlayers = 1;
    GameData::numberRaces = 1;
    GameData::level = -1;
    GameData::IsAutoSteer(true);
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(GameData::getMapPath(map)));

    // The count-down: the car is set up and stands on the road.
    frames(30);
    auto* game = engine::GameObject::findObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->carManager, nullptr);
    engine::GameObject* root = game->carManager->getPlayer();
    ASSERT_NE(root, nullptr);
    auto* car = root->getComponent<CarData>();
    ASSERT_NE(car, nullptr);
    // Every wheel has to touch the object named Road; one resting on scenery or hanging in the air
    // means a bad start position.
    ASSERT_EQ(car->allWheels().size(), 4u);
    for (const Wheel& w : car->allWheels()) {
        engine::WheelHit hit;
        ASSERT_TRUE(w.wheelCollider->getGroundHit(hit)) << w.wheelCollider->gameObject().name();
        EXPECT_EQ(hit.collider->gameObject().name(), "Road");
    }

    const Path& path = *game->map->path[0];
    // The lowest height starts far above any track, so the first frame replaces it.
    float top = 0.0f, lowest = 1e9f;
    int frame = 0, respawns = 0;
    float lastStuck = 0.0f;
    const int maxFrames = 30 * 60 * 5; // five minutes of race
    for (; frame < maxFrames && Game::gameState != Game::GAME_STATE::PRE_GAME_OVER; ++frame) {
        frames(1);
        top = std::max(top, car->VelocityMagnitude());
        lowest = std::min(lowest, root->transform().position().y);
        // A respawn is inferred from the stuck clock falling by more than a second between two
        // frames. A drop from 3.0 to 0 counts, while one from 0.4 to 0 is only a car that got
        // moving again.
        if (car->stuckTime < lastStuck - 1.0f) ++respawns;
        lastStuck = car->stuckTime;
    }
    // Running out of the 9000 frames leaves another state here, and the message tells how far
    // round the car came.
    EXPECT_EQ(Game::gameState, Game::GAME_STATE::PRE_GAME_OVER)
        << GetParam() << ": no finish in " << frame << " frames, at waypoint " << game->carManager->carInfo[0]->nextWaypoint
        << " of " << path.waypointList.size();
    // Speed is in metres per second, so 150 km/h needs about 41.7.
    EXPECT_GT(top * 3.6f, 150.0f);
    EXPECT_GT(lowest, -1.0f) << "fell through the ground";
    EXPECT_LT(respawns, 12) << "stuck again and again";
    std::printf("%s: lap in %.1f s of race, %d stuck respawns, top %.0f km/h\n", GetParam().c_str(), game->StateTime(), respawns,
                top * 3.6f);
}

INSTANTIATE_TEST_SUITE_P(AllMaps, TrackDriveTest, ::testing::ValuesIn(kAllMaps));
