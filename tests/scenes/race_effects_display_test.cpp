#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/render/image.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/camera/hand_held_cam.hpp"
#include "race/track/map.hpp"
#include "race/effects/nitro_controller.hpp"
#include "race/effects/police_light_effect_controller.hpp"
#include "race/effects/shadow_controller.hpp"
#include "race/effects/trail_controller.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_scenes.hpp"
#include "tests/support/picture_measures.hpp"
#include "track_fixture.hpp"

using namespace vantorel;
using engine::Image;

namespace {

constexpr int kWidth = 400, kHeight = 240;

// Mean absolute difference per channel (0..255) over a box of the picture in viewport
// fractions, origin bottom-left.
double difference(const Image& a, const Image& b, float x0 = 0, float y0 = 0, float x1 = 1, float y1 = 1) {
    return engine::testing::difference(a, b, static_cast<int>(x0 * a.width()), static_cast<int>((1 - y1) * a.height()),
                                       static_cast<int>(x1 * a.width()), static_cast<int>((1 - y0) * a.height()));
}

// A box of the picture round a world point, as seen by the main camera.
struct Around {
    float x0, y0, x1, y1;
};
Around around(const glm::vec3& world, float half) {
    const glm::vec3 v = engine::Camera::main()->worldToViewportPoint(world);
    return {v.x - half, v.y - half, v.x + half, v.y + half};
}
double differenceAround(const Image& a, const Image& b, const Around& r) { return difference(a, b, r.x0, r.y0, r.x1, r.y1); }

// A point on the road `ahead` metres in front of the camera and `aside` to its right.
glm::vec3 onRoad(float ahead, float aside) {
    const engine::Transform& cam = engine::Camera::main()->transform();
    const glm::vec3 f = glm::normalize(glm::vec3(cam.forward().x, 0.0f, cam.forward().z));
    const glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
    const glm::vec3 above = cam.position() + f * ahead + r * aside + glm::vec3(0, 20, 0);
    engine::RaycastHit hit;
    // The track's ground layer.
    if (engine::Physics::raycast(above, {0, -1, 0}, hit, 60.0f, 1 << 9)) return hit.point;
    return above - glm::vec3(0, 20, 0);
}

// A race in an offscreen window: the Egypt quick race of three cars on auto-steer.
class RaceEffectsDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
        engine::RenderSettings::reset();
        engine::Preferences::install(&store);
        ProfileManager::resetForTests();
        GameData::resetForTests();
        Game::resetForTests();
        ProfileManager::init();
        ProfileManager::setttings->quality = 2;
        engine::Audio::install(nullptr);
        CarTemplates::registerPrefabs();
        registerTrackScenes();
        setUpAutoSteerRace(GameData::EGYPT, GameData::CLASSIC, 1, 3, 4);

        const auto o = engine::Display::offscreen(kWidth, kHeight);
        screen = engine::Display::open(o);
    }
    void TearDown() override {
        engine::Engine::shutdown();
        engine::RenderSystem::uninstall();
        screen.reset();
        engine::Engine::resetForTests();
        engine::Time::setTimeScale(1.0f);
        ProfileManager::resetForTests();
        GameData::resetForTests();
        Game::resetForTests();
        engine::Preferences::install(nullptr);
    }

    // Runs one frame and returns its picture (kept in the temporary folder for a look).
    Image shot(const char* name) {
        std::optional<Image> got;
        engine::RenderSystem::captureNextFrame([&](const Image& image, bool ok) {
            if (ok) got = image;
        });
        engine::Engine::runFrame(1.0f / 30.0f);
        EXPECT_TRUE(got) << name;
        if (!got) return Image(kWidth, kHeight);
        got->savePng((std::filesystem::temp_directory_path() / (std::string("vantorel_fx_") + name + ".png")).string());
        return *got;
    }

    engine::MemoryPreferenceStore store;
    std::unique_ptr<engine::Display> screen;
};

// Needs an X server (xvfb-run).
TEST_F(RaceEffectsDisplay, ChaseViewFlamesSkidMarksPoliceLightsShadowsQualityAndTheTour) {
    ASSERT_TRUE(screen) << "no display";
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(GameData::getMapPath(GameData::EGYPT)));
    Game* game = engine::GameObject::findObjectOfType<Game>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 600 && Game::gameState != Game::GAME_STATE::RUNNING; ++i) engine::Engine::runFrame(1.0f / 30.0f);
    for (int i = 0; i < 75; ++i) engine::Engine::runFrame(1.0f / 30.0f);
    ASSERT_EQ(Game::gameState, Game::GAME_STATE::RUNNING);
    engine::GameObject* player = game->carManager->getPlayer();
    ASSERT_NE(player, nullptr);

    // Everything stands still from here, so pictures differ only by what each step changes.
    engine::Time::setTimeScale(0.0f);
    const Image chase = shot("chase");
    EXPECT_EQ(shot("chase_again").width(), chase.width());
    EXPECT_LT(difference(chase, shot("chase_again")), 0.5);

    // The chase view: the car stands in the lower middle, in front of the camera.
    const glm::vec3 seen = engine::Camera::main()->worldToViewportPoint(player->transform().position());
    EXPECT_GT(seen.z, 2.0f);
    EXPECT_NEAR(seen.x, 0.5f, 0.2f);
    EXPECT_GT(seen.y, 0.05f);
    EXPECT_LT(seen.y, 0.55f);
    EXPECT_GT(differenceAround(chase, Image(kWidth, kHeight), around(player->transform().position(), 0.05f)), 5.0);

    // The effects are pictured on the car stood upright on the road in front of the camera, so
    // that they show whatever pose the race left it in.
    {
        const engine::Transform& cam = engine::Camera::main()->transform();
        const glm::vec3 f = glm::normalize(glm::vec3(cam.forward().x, 0.0f, cam.forward().z));
        player->transform().setPositionAndRotation(onRoad(7.5f, 0.0f) + glm::vec3(0, 0.45f, 0),
                                                   engine::Quat::lookRotation(f));
    }
    const Image standing = shot("standing");

    // Nitro flames at the exhausts.
    auto* nitro = player->getComponentInChildren<NitroController>(true);
    ASSERT_NE(nitro, nullptr);
    nitro->activateNitro();
    for (engine::ParticleSystem* ps : nitro->nitro) ps->simulate(0.3f, false);
    const Image flames = shot("nitro");
    EXPECT_GT(differenceAround(standing, flames, around(nitro->getLeftNitro(), 0.08f)), 4.0);
    nitro->clearAllNitro();
    EXPECT_LT(difference(standing, shot("nitro_off")), 0.5);

    // Skid marks behind the wheels after a drift.
    ASSERT_NE(game->trailController, nullptr);
    TrailController* trails = game->trailController;
    trails->activateTrail();
    const engine::Transform& car = player->transform();
    for (int i = 0; i <= 20; ++i) {
        const float ahead = 6.0f + i * 0.4f;
        trails->makeTrail(onRoad(ahead, 1.6f) + glm::vec3(0, 0.1f, 0), onRoad(ahead, 3.2f) + glm::vec3(0, 0.1f, 0));
        for (engine::TrailRenderer* t : trails->trail) t->sample(engine::Time::time() + i * 0.01f);
    }
    const Image skid = shot("skid");
    EXPECT_GT(differenceAround(standing, skid, around(onRoad(9.0f, 1.6f), 0.04f)), 2.0);
    trails->clearAllTrail();

    // The police car's lights: halos lit, then dark.
    const glm::vec3 policeAt = onRoad(10.0f, 2.5f) + glm::vec3(0, 0.4f, 0);
    engine::GameObject* police = CarTemplates::build(GameData::POLICE, policeAt, engine::Camera::main()->transform().rotation());
    auto* lights = police->getComponent<PoliceLightEffectController>();
    ASSERT_NE(lights, nullptr);
    shot("police_start");
    lights->blueLightColor.b = 0.9f;
    lights->redLightColor.r = 0.9f;
    lights->update();
    const Image lit = shot("police_lit");
    lights->blueLightColor.b = 0.5f;
    lights->redLightColor.r = 0.5f;
    lights->update();
    const Image dark = shot("police_dark");
    EXPECT_GT(differenceAround(lit, dark, around(police->transform().position() + glm::vec3(0, 1.2f, 0), 0.08f)), 1.5);
    engine::GameObject::destroy(police);
    shot("police_gone");

    // Low quality: the blob shadows go, the view is shorter, the effect groups are hidden.
    const Image high = shot("quality_high");
    ProfileManager::setttings->quality = 0;
    game->autoCam->changeQuality(0);
    game->changeQuality();
    for (ShadowController* s : engine::GameObject::findObjectsOfType<ShadowController>()) s->fixedUpdate();
    const Image low = shot("quality_low");
    EXPECT_GT(difference(high, low), 0.01);
    EXPECT_GT(differenceAround(high, low, around(car.position() - car.up() * 0.3f, 0.12f)), 0.5);
    ProfileManager::setttings->quality = 2;
    game->autoCam->changeQuality(2);
    game->changeQuality();

    // The fly-by tour's camera sees the race otherwise.
    engine::Time::setTimeScale(1.0f);
    game->autoCam->gameObject().setActive(false);
    ASSERT_NE(game->handHeldCam, nullptr);
    ASSERT_FALSE(game->map->cameraPoint.empty());
    game->handHeldCam->transform().setPosition(game->map->cameraPoint[0]->position());
    game->handHeldCam->gameObject().setActive(true);
    game->handHeldCam->setTarget(player);
    for (int i = 0; i < 30; ++i) engine::Engine::runFrame(1.0f / 30.0f);
    EXPECT_GT(difference(chase, shot("flyby")), 6.0);
}

} // namespace
