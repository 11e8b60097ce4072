#include <cstdio>
#include <deque>
#include <memory>

#include <glm/geometric.hpp>

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/render_settings.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/car/car_info.hpp"
#include "race/game.hpp"
#include "race/track/path.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_scenes.hpp"
#include "tests/data/profile_fixture.hpp"
#include "track_drive_fixture.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

namespace {

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::runFrame(1.0f / 30.0f);
}

// Runs of contact with the barriers (the scenery layer): a car scraping along one for a while
// counts once, a new hit half a second after the last contact ended counts again.
class BarrierHits : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& c) override {
        if (!isBarrier(c)) return;
        if (touching++ == 0 && engine::Time::timeSinceLevelLoad() - lastEnded > 0.5f) ++hits;
    }
    void onCollisionExit(const engine::Collision& c) override {
        if (!isBarrier(c) || touching == 0) return;
        if (--touching == 0) lastEnded = engine::Time::timeSinceLevelLoad();
    }
    int hits = 0;

private:
    static bool isBarrier(const engine::Collision& c) {
        return c.collider && c.collider->gameObject().layer() == TrackBuilder::kSceneryLayer;
    }
    int touching = 0;
    float lastEnded = -1.0f;
};

// A person new to the game on the arrow keys: each key fully down or up, a quarter of a second
// late, never braking. It steers at the next waypoint of the path far enough ahead to look at (a
// second of driving, at least 30 m), and lets go as it sees the nose swinging onto it, as a
// person does, judging from what it saw a quarter of a second ago.
class NoviceDriver {
public:
    explicit NoviceDriver(engine::ScriptedInput* keys) : keys_(keys) {}

    void drive(const CarInfo& tracker, const engine::Transform& car, float speed) {
        const Path* path = tracker.currentPath();
        if (!path || path->waypointList.empty()) return;
        const glm::vec3 at = car.position();
        int index = tracker.nextWaypoint;
        glm::vec3 aim = tracker.getNextWaypointPos();
        const float ahead = std::max(30.0f, speed * 1.0f);
        for (std::size_t k = 0; k < path->waypointList.size() && flatLength(aim - at) < ahead; ++k) {
            index = path->getNextWaypoint(index);
            aim = path->waypointList[static_cast<std::size_t>(index)].waypointPos;
        }
        const glm::vec3 forward = car.forward(), to = aim - at;
        const float off = std::atan2(forward.x * to.z - forward.z * to.x, forward.x * to.x + forward.z * to.z) *
                          engine::Mathf::Rad2Deg; // > 0: the aim lies to the car's left
        seen_.push_back(off);
        if (seen_.size() <= kReactionFrames + 1) return;
        const float late = seen_[1], swing = seen_[1] - seen_[0];
        seen_.pop_front();
        const float expected = late + swing * static_cast<float>(kReactionFrames);
        press(engine::KeyCode::LeftArrow, expected > kSlack);
        press(engine::KeyCode::RightArrow, expected < -kSlack);
    }

private:
    static constexpr std::size_t kReactionFrames = 8; // a quarter second at 30 frames a second
    static constexpr float kSlack = 3.0f;             // degrees off the aim a person lets go
    static float flatLength(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
    void press(engine::KeyCode key, bool down) {
        bool& held = key == engine::KeyCode::LeftArrow ? left_ : right_;
        if (held == down) return;
        held = down;
        down ? keys_->keyDown(key) : keys_->keyUp(key);
    }
    engine::ScriptedInput* keys_;
    std::deque<float> seen_;
    bool left_ = false, right_ = false;
};

// The race camera's height over the ground below it; negative when no ground lies below (the
// camera is under the terrain or the road).
float cameraHeight(const AutoCam& cam) {
    if (!cam.cam) return 0.0f;
    engine::RaycastHit hit;
    const int ground = 1 << TrackBuilder::kGroundLayer;
    if (engine::Physics::raycast(cam.cam->position(), {0, -1, 0}, hit, 500.0f, ground, engine::QueryTriggerInteraction::Ignore))
        return hit.distance;
    return -1.0f;
}

struct Lap {
    bool finished = false;
    float seconds = 0.0f;
    int barrierHits = 0;
    int respawns = 0;
    float lowestCamera = 1e9f;
};

} // namespace

// One lap alone on each track, career car 0, on the keyboard or on auto-steer with shoves.
class RoughDriveTest : public TrackDriveFixture {
protected:
    void SetUp() override {
        TrackDriveFixture::SetUp();
        auto keys = std::make_unique<engine::ScriptedInput>();
        keys_ = keys.get();
        engine::Input::install(std::move(keys));
    }
    void TearDown() override {
        engine::Input::resetForTests();
        TrackDriveFixture::TearDown();
    }

    // Drives one lap; `step` is called every frame of the race with the player's car.
    template <class Step>
    Lap lap(bool autoSteer, std::uint64_t seed, const Step& step) {
        int map = 0;
        while (map < GameData::MAP_COUNT && kAllMaps[map] != GetParam()) ++map;
        EXPECT_LT(map, GameData::MAP_COUNT);
        setUpAutoSteerRace(static_cast<GameData::MAP_NAME>(map), GameData::CLASSIC, 1, 1, seed);
        GameData::IsAutoSteer(autoSteer);
        Lap out;
        if (!engine::SceneManager::loadSceneNow(GameData::getMapPath(map))) return out;
        frames(1);
        auto* game = engine::GameObject::findObjectOfType<Game>();
        if (!game || !game->carManager || !game->carManager->getPlayer() || !game->autoCam) return out;
        engine::GameObject* root = game->carManager->getPlayer();
        auto* hits = root->addComponent<BarrierHits>();
        auto* car = root->getComponent<CarData>();
        const int maxFrames = 30 * 60 * 4;
        for (int frame = 0; frame < maxFrames && Game::gameState != Game::GAME_STATE::PRE_GAME_OVER; ++frame) {
            if (Game::gameState == Game::GAME_STATE::RUNNING) step(*game->carManager->carInfo[0], *car);
            frames(1);
            if (Game::gameState == Game::GAME_STATE::RUNNING) out.lowestCamera = std::min(out.lowestCamera, cameraHeight(*game->autoCam));
        }
        out.finished = Game::gameState == Game::GAME_STATE::PRE_GAME_OVER;
        out.seconds = game->StateTime();
        out.barrierHits = hits->hits;
        out.respawns = game->carManager->playerRespawns;
        return out;
    }

    engine::ScriptedInput* keys_ = nullptr;
};

TEST_P(RoughDriveTest, ANoviceOnTheArrowKeysLapsWithFewBarrierHitsAndAtMostOneRescue) {
    NoviceDriver novice(keys_);
    const Lap r = lap(false, 5, [&](const CarInfo& tracker, CarData& car) { novice.drive(tracker, car.transform(), car.VelocityMagnitude()); });
    std::printf("novice %-12s finished %d, lap %6.1f s, barrier hits %2d, respawns %d, lowest camera %.2f m\n",
                GetParam().c_str(), r.finished, r.seconds, r.barrierHits, r.respawns, r.lowestCamera);
    EXPECT_TRUE(r.finished) << GetParam();
    EXPECT_LE(r.barrierHits, 4) << GetParam();
    EXPECT_LE(r.respawns, 1) << GetParam();
    EXPECT_GE(r.lowestCamera, 0.0f) << GetParam() << ": the camera went under the ground";
}

// Seeded shoves across and about the car's long axis every few seconds throw it into the
// barriers and over; the camera stays above the ground throughout.
TEST_P(RoughDriveTest, TheChaseCameraStaysAboveTheGroundWhileTheCarIsShovedAbout) {
    int frame = 0;
    const Lap r = lap(true, 9, [&](const CarInfo&, CarData& car) {
        if (++frame % 90 != 0 || !car.rigidbody) return;
        const engine::Transform& t = car.transform();
        const float side = engine::Random::range(-18.0f, 18.0f), roll = engine::Random::range(-6.0f, 6.0f);
        car.rigidbody->setVelocity(car.rigidbody->velocity() + t.right() * side + glm::vec3(0, 2, 0));
        car.rigidbody->setAngularVelocity(car.rigidbody->angularVelocity() + t.forward() * roll);
    });
    std::printf("shoved %-12s finished %d, lap %6.1f s, barrier hits %2d, respawns %d, lowest camera %.2f m\n",
                GetParam().c_str(), r.finished, r.seconds, r.barrierHits, r.respawns, r.lowestCamera);
    EXPECT_GE(r.lowestCamera, 0.0f) << GetParam() << ": the camera went under the ground";
}

INSTANTIATE_TEST_SUITE_P(AllMaps, RoughDriveTest, ::testing::ValuesIn(kAllMaps));
