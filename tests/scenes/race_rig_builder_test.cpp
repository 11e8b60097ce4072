/*
 * Builds a race camera rig and cars by direct calls to the builders, then checks how the resulting
 * objects point at one another. The test bodies load no scene and run no frame, so what they see
 * is the state straight after building. One test follows the pointers in the rig made from a given
 * camera and driver, one goes through the car ids below CAR_COUNT, and one hands attachCarEffects
 * an object that has no rig.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/effects/environment_effect_controller.hpp"
#include "race/camera/hand_held_cam.hpp"
#include "race/effects/light_blast_controller.hpp"
#include "race/effects/nitro_controller.hpp"
#include "race/effects/order_number_controller.hpp"
#include "race/drivers/player_avatar_controller.hpp"
#include "race/effects/police_light_effect_controller.hpp"
#include "race/effects/shadow_controller.hpp"
#include "race/effects/smoke_controller.hpp"
#include "race/sound_manager.hpp"
#include "race/camera/target_field_of_view.hpp"
#include "race/effects/trail_controller.hpp"
#include "scenes/car_effects_builder.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/race_camera_rig.hpp"
#include "track_fixture.hpp"

using namespace vantorel;
using engine::GameObject;

namespace {

class RaceRigBuilderTest : public TrackTest {};

TEST_F(RaceRigBuilderTest, TheRigWrapsTheScenesCameraAndTheDriverGetsSoundAndSkidMarks) {
    GameObject* camObject = GameObject::create("Main Camera");
    camObject->setTag("MainCamera");
    auto* camera = camObject->addComponent<engine::Camera>();
    GameObject* driver = GameObject::create("Game");
    const RaceCameraRig rig = buildRaceCameraRig(driver, camera);

    ASSERT_NE(rig.autoCam, nullptr);
    // The rig must adopt the camera it is given: the auto camera refers to that component and its
    // transform, and Camera::main() still returns it afterwards. A second main camera made by the
    // builder would fail here.
    EXPECT_EQ(rig.autoCam->mainCamera.get(), camera);
    EXPECT_EQ(rig.autoCam->cam, &camObject->transform());
    ASSERT_NE(rig.autoCam->pivot, nullptr);
    EXPECT_EQ(rig.autoCam->pivot->parent(), &rig.autoCam->transform());
    EXPECT_EQ(engine::Camera::main(), camera);

    ASSERT_NE(rig.handHeldCam, nullptr);
    EXPECT_FALSE(rig.handHeldCam->gameObject().activeSelf()); // until the finish
    EXPECT_EQ(rig.handHeldCam->getComponent<TargetFieldOfView>(), rig.targetFieldOfView);

    ASSERT_NE(rig.soundManager, nullptr);
    EXPECT_TRUE(rig.soundManager->transform().isChildOf(driver->transform()));
    SoundManager& sm = *rig.soundManager;
    // Sixteen sources. The checks below reach only what is listed here, so a source added to
    // SoundManager needs an entry too.
    engine::AudioSource* all[] = {sm.music, sm.brake, sm.click, sm.item, sm.countDown, sm.crash, sm.obstacleCrash, sm.startEngine,
                                  sm.preGameOver, sm.carFly, sm.landed, sm.lose, sm.win, sm.engine, sm.engineNitro, sm.police};
    int loops = 0;
    for (engine::AudioSource* s : all) {
        ASSERT_NE(s, nullptr);
        loops += s->loop();
        // Music is exempt from the clip check, so its source may still be empty when the rig has
        // just been built; the other fifteen must have their clips by then.
        if (s != sm.music) {
            EXPECT_TRUE(s->clip()) << s->gameObject().name();
        }
    }
    // Together with the next line this settles all sixteen: five loop in total and the five named
    // ones loop, so the other eleven are one-shots. One of those set to loop by mistake would make
    // the count 6.
    EXPECT_EQ(loops, 5);
    for (engine::AudioSource* s : {sm.music, sm.engine, sm.engineNitro, sm.police, sm.preGameOver}) EXPECT_TRUE(s->loop());

    ASSERT_NE(rig.trailController, nullptr);
    EXPECT_EQ(rig.trailController->trail.size(), 2u);
    for (auto* t : rig.trailController->trail) EXPECT_FALSE(t->enabled());
    ASSERT_EQ(rig.environmentEffects.size(), 2u);
    // The order of the two effects is part of the contract: index 0 belongs under the auto camera
    // and index 1 under the driver.
    EXPECT_TRUE(rig.environmentEffects[0]->transform().isChildOf(rig.autoCam->transform()));
    EXPECT_TRUE(rig.environmentEffects[1]->transform().isChildOf(driver->transform()));
}

TEST_F(RaceRigBuilderTest, EveryCarGetsItsEffectsAndOnlyThePoliceCarItsLights) {
    for (int id = 0; id < GameData::CAR_COUNT; ++id) {
        // Puts the car id in each failure message. A failed ASSERT leaves the whole test, so the
        // ids after it are not tried.
        SCOPED_TRACE(id);
        GameObject* car = CarTemplates::build(id, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        const CarRig* rig = car->getComponent<CarRig>();
        ASSERT_NE(rig, nullptr);
        auto* nitro = car->getComponentInChildren<NitroController>(true);
        ASSERT_NE(nitro, nullptr);
        ASSERT_EQ(nitro->nitro.size(), 2u); // the flames and nothing else
        // Compares addresses, so the controller's first flame must sit on the very object the rig
        // names first, not on a copy of it.
        EXPECT_EQ(&nitro->nitro[0]->gameObject(), rig->nitro[0]);
        auto* blast = car->getComponentInChildren<LightBlastController>(true);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(blast->lightBlast, rig->lightBlast->getComponent<engine::ParticleSystem>());
        EXPECT_NE(car->getComponentInChildren<SmokeController>(true), nullptr);
        EXPECT_EQ(car->getComponent<OrderNumberController>()->orderNumber.size(), 6u);
        EXPECT_NE(car->getComponent<PlayerAvatarController>()->playerName, nullptr);
        EXPECT_NE(car->getComponent<ShadowController>()->shadowProjector, nullptr);
        // Checks both directions: the police car without lights fails, and so does another car
        // with them.
        EXPECT_EQ(car->getComponent<PoliceLightEffectController>() != nullptr, id == GameData::POLICE);
        GameObject::destroy(car);
    }
}

TEST_F(RaceRigBuilderTest, ACarWithoutARigIsLoggedAndLeftAlone) {
    std::string logged;
    // The sink holds a reference to the local string, so the previous sink must go back before the
    // string dies. That is done right after the call under test, ahead of the checks.
    auto previous = engine::Log::setSink([&](engine::LogLevel, std::string_view line) { logged += line; });
    GameObject* bare = GameObject::create("Bare");
    const CarEffects fx = attachCarEffects(*bare);
    engine::Log::setSink(previous);
    EXPECT_EQ(fx.nitro, nullptr);
    // The object must not be left half equipped: nothing is added to it when its rig is missing.
    EXPECT_EQ(bare->components().size(), 0u);
    EXPECT_NE(logged.find("Bare"), std::string::npos);
}

} // namespace
