/*
 * Counts how many pairs of cars touch in the first five seconds after the start, summed over six
 * seeded races on one track. Each race is loaded afresh, every car gets a CarContacts component,
 * and counting is switched on once the state is RUNNING. The contacts are then merged into
 * unordered pairs, and the total is held against a limit.
 */
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "data/game_data.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/drivers/obstacle_info.hpp"
#include "track_drive_fixture.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

namespace {

// The other cars a car has run into since the release.
class CarContacts : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& c) override {
        // Contacts made while the grid is still waiting are ignored.
        if (!counting || !c.collider) return;
        const int layer = c.collider->gameObject().layer();
        if (layer == ObstacleInfo::PLAYER_CAR_LAYER || layer == ObstacleInfo::ENEMY_CAR_LAYER)
            touched.insert(&c.collider->gameObject().transform().root().gameObject());
    }
    bool counting = false;
    // Holds root objects, so hits on several colliders of one car count once.
    std::set<const engine::GameObject*> touched;
};

} // namespace

// A full grid released on each track, six seeds (the opponents' acceleration is drawn at random):
// the pack gets away without running into itself. Before the drivers held their grid lanes, 22
// to 33 pairs of cars touched on every track in the first five seconds.
class StartPackTest : public TrackDriveFixture {};

TEST_P(StartPackTest, TheGridGetsAwayWithoutThePackRunningIntoItself) {
    int map = 0;
    while (map < GameData::MAP_COUNT && kAllMaps[map] != GetParam()) ++map;
    // Stops a track name that is not in kAllMaps from being used as a map index.
    ASSERT_LT(map, GameData::MAP_COUNT);
    int pairs = 0;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        setUpAutoSteerRace(static_cast<GameData::MAP_NAME>(map), GameData::CLASSIC, 1, 6, seed);
        ASSERT_TRUE(engine::SceneManager::loadSceneNow(GameData::getMapPath(map)));
        engine::Engine::runFrame(1.0f / 30.0f);
        auto* game = engine::GameObject::findObjectOfType<Game>();
        ASSERT_TRUE(game && game->carManager);
        std::vector<CarContacts*> cars;
        for (engine::GameObject* car : game->carManager->player)
            if (car) cars.push_back(car->addComponent<CarContacts>());
        // Null entries were skipped above, so a car that failed to appear shows up here as a short
        // count.
        ASSERT_EQ(cars.size(), 6u);
        for (int frame = 0; frame < 30 * 20 && Game::gameState != Game::GAME_STATE::RUNNING; ++frame)
            engine::Engine::runFrame(1.0f / 30.0f);
        ASSERT_EQ(Game::gameState, Game::GAME_STATE::RUNNING);
        for (CarContacts* c : cars) c->counting = true;
        for (int frame = 0; frame < 30 * 5; ++frame) engine::Engine::runFrame(1.0f / 30.0f);
        std::set<std::pair<const engine::GameObject*, const engine::GameObject*>> seen;
        for (CarContacts* c : cars)
            for (const engine::GameObject* other : c->touched) {
                const engine::GameObject* self = &c->gameObject();
                // Both cars may report the same contact. Putting the lower address first makes A-B
                // and B-A one entry, provided the car objects are their own roots, as the other
                // side is stored by root.
                seen.insert(self < other ? std::make_pair(self, other) : std::make_pair(other, self));
            }
        pairs += static_cast<int>(seen.size());
    }
    std::printf("start %-12s pairs of cars touching in the first 5 s of 6 races: %d\n", GetParam().c_str(), pairs);
    // The limit is on the sum, 2 x 6 races: five pairs in one race and one in each of the others
    // make 10 and pass.
    EXPECT_LE(pairs, 12) << GetParam() << ": more than two pairs of cars a race run into each other at the start";
}

INSTANTIATE_TEST_SUITE_P(AllMaps, StartPackTest, ::testing::ValuesIn(kAllMaps));
