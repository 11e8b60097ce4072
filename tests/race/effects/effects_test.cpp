/*
 * Builds each visual effect controller on bare game objects, steps the engine by hand and checks
 * what the controller did to trail renderers, materials, particle systems and active flags. Helper
 * structs put together the objects that the skid mark and nitro controllers work on, while the
 * other tests wire up their controllers in place. Frames last a thirtieth of a second unless a
 * test passes its own step, so durations are counted in frames. Settings, clocks and the engine
 * are global, and the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/render/blob_shadow.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "race/effects/environment_effect_controller.hpp"
#include "race/effects/light_blast_controller.hpp"
#include "race/effects/nitro_controller.hpp"
#include "race/effects/order_number_controller.hpp"
#include "race/effects/police_light_effect_controller.hpp"
#include "race/effects/shadow_controller.hpp"
#include "race/effects/smoke_controller.hpp"
#include "race/effects/trail_controller.hpp"
#include "tests/race/effects/effects_fixture.hpp"

namespace vantorel {
namespace {

using engine::GameObject;

// A null parent leaves the object at the top of the scene. The position is set after the
// parenting, so it counts from the parent: x = -0.4 under a car at x = 10 ends up at 9.6 in the
// world.
GameObject* childOf(GameObject* parent, const char* name, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject* go = GameObject::create(name);
    if (parent) go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    return go;
}

class EffectsComponentTest : public fixtures::EffectsTest {};

// The race driver's two skid marks.
struct Trails {
    // Members are initialised in the order they are declared, and this one depends on it: the
    // trails need the root as their parent, and the controller joins the root once both trails
    // hang there.
    GameObject* root = childOf(nullptr, "Trail");
    engine::TrailRenderer* left = trail("TrailLeft");
    engine::TrailRenderer* right = trail("TrailRight");
    TrailController* controller = root->addComponent<TrailController>();
    engine::TrailRenderer* trail(const char* name) {
        auto* t = childOf(root, name)->addComponent<engine::TrailRenderer>();
        // Starts switched off, so a trail found enabled later was enabled by the controller.
        t->setEnabled(false);
        return t;
    }
};

TEST_F(EffectsComponentTest, SkidMarksFollowTheWheelsAndGoOutTenSecondsAfterTheLastDeactivation) {
    Trails t;
    frames(1);
    // Nothing in the test fills this list; the controller has found the two renderers among its
    // children by the end of the first frame.
    ASSERT_EQ(t.controller->trail.size(), 2u);
    t.controller->activateTrail();
    EXPECT_TRUE(t.left->enabled());
    EXPECT_TRUE(t.right->enabled());
    for (int i = 0; i < 20; ++i) {
        t.controller->makeTrail({-0.8f, 0.1f, i * 0.5f}, {0.8f, 0.1f, i * 0.5f});
        frames(1);
    }
    EXPECT_EQ(t.left->transform().position(), glm::vec3(-0.8f, 0.1f, 9.5f));
    EXPECT_GT(t.right->positionCount(), 10);

    t.controller->deactivateTrail();
    frames(295); // 9.83 s
    EXPECT_TRUE(t.left->enabled());
    // 295 + 6 = 301 frames are 10.03 s, so the ten seconds run out within these six.
    frames(6);
    EXPECT_FALSE(t.left->enabled());
    EXPECT_FALSE(t.right->enabled());

    // A new skid before the ten seconds are up keeps them on.
    t.controller->activateTrail();
    t.controller->deactivateTrail();
    frames(150);
    // Comes 5 s after the deactivation. The 200 frames that follow reach 11.7 s after it, so
    // trails still lit show that this call cancelled the pending switch-off.
    t.controller->activateTrail();
    frames(200);
    EXPECT_TRUE(t.left->enabled());
    // Switches the trails off within the call, with no frame and no ten-second wait.
    t.controller->clearAllTrail();
    EXPECT_FALSE(t.left->enabled());
}

TEST_F(EffectsComponentTest, LowQualityDrawsNoSkidMarksNoShadowsAndNoEffectGroups) {
    settings().quality = 0;
    Trails t;
    GameObject* car = childOf(nullptr, "Car");
    auto* blob = childOf(car, "Shadow")->addComponent<engine::BlobShadow>();
    auto* shadow = car->addComponent<ShadowController>();
    shadow->shadowProjector = blob;
    GameObject* group = childOf(nullptr, "Effects");
    auto* effects = group->addComponent<EnvironmentEffectController>();
    frames(1);
    // With quality 0 the call leaves the renderers off; the same call at quality 1 further down
    // turns them on.
    t.controller->activateTrail();
    EXPECT_FALSE(t.left->enabled());
    EXPECT_FALSE(blob->enabled());
    EXPECT_FALSE(group->activeSelf());

    // Raised on the pause screen: the shadow follows in the next physics step, the groups when
    // asked to.
    settings().quality = 1;
    frames(1);
    EXPECT_TRUE(blob->enabled());
    // The whole group object was switched off, so the call goes to the component directly, and
    // that turns its own object back on.
    effects->ChangeQualitySettings();
    EXPECT_TRUE(group->activeSelf());
    t.controller->activateTrail();
    EXPECT_TRUE(t.left->enabled());
    settings().quality = 0;
    frames(1);
    EXPECT_FALSE(blob->enabled());
}

TEST_F(EffectsComponentTest, PoliceLightsCycleEverySixTenthsOfASecondRedHalfACycleBehindBlue) {
    GameObject* car = childOf(nullptr, "Police");
    auto* fx = car->addComponent<PoliceLightEffectController>();
    fx->redLight = engine::Material::create("Red");
    fx->blueLight = engine::Material::create("Blue");
    fx->redHalo = childOf(car, "RedHalo");
    fx->blueHalo = childOf(car, "BlueHalo");
    // A hundredth of a second per frame makes one 0.6 s cycle 60 frames long, fine enough to count
    // lit frames.
    const float dt = 0.01f;
    frames(1, dt);
    // Sample the halos over two cycles: each is lit for 0.3 s of every 0.6 s, never both at once.
    int blueLit = 0, redLit = 0, both = 0;
    float lastBlue = fx->blueLightColor.b;
    int restarts = 0;
    // 150 frames cover 1.5 s, or two and a half cycles. The halos are counted over the first 120
    // only, two whole cycles, so a part cycle doesn't distort the totals; the restarts are counted
    // over all of them.
    for (int i = 0; i < 150; ++i) {
        frames(1, dt);
        const bool blue = fx->blueHalo->activeSelf(), red = fx->redHalo->activeSelf();
        if (i < 120) {
            blueLit += blue;
            redLit += red;
            both += blue && red;
        }
        // Within a cycle the blue value doesn't rise, so any rise from one frame to the next marks
        // the start of a new cycle.
        if (fx->blueLightColor.b > lastBlue) ++restarts;
        lastBlue = fx->blueLightColor.b;
        EXPECT_GE(fx->blueLightColor.b, 0.4f - 1e-4f);
        EXPECT_LE(fx->blueLightColor.b, 1.0f);
        EXPECT_EQ(fx->blueLight->color(), fx->blueLightColor);
        EXPECT_EQ(fx->redLight->color(), fx->redLightColor);
    }
    // 0.3 s of light is 30 frames a cycle, 60 over two cycles. The margin of two allows for frames
    // that fall right on a switch.
    EXPECT_NEAR(blueLit, 60, 2);
    EXPECT_NEAR(redLit, 60, 2);
    EXPECT_LE(both, 2);
    EXPECT_EQ(restarts, 2); // at about 0.6 s and 1.2 s
    // Paused: the lights hold.
    engine::Time::setTimeScale(0.0f);
    // Frames still run at time scale 0, and the colour has to stay exactly equal, not just close.
    const glm::vec4 held = fx->blueLightColor;
    frames(20, dt);
    EXPECT_EQ(fx->blueLightColor, held);
}

// A car's two exhausts under one holder.
struct Exhausts {
    // Placed away from the origin so that world and local positions differ and the exhaust checks
    // can tell them apart.
    GameObject* car = childOf(nullptr, "Car", {10, 0, 0});
    GameObject* holder = childOf(car, "Nitro");
    GameObject* left = exhaust("NitroLeft", {-0.4f, 0.2f, -2.3f});
    GameObject* right = exhaust("NitroRight", {0.4f, 0.2f, -2.3f});
    NitroController* nitro = holder->addComponent<NitroController>();
    GameObject* exhaust(const char* name, glm::vec3 at) {
        GameObject* go = childOf(holder, name, at);
        // Neither playing by itself nor active, so the flame can only start through the
        // controller.
        go->addComponent<engine::ParticleSystem>()->playOnAwake = false;
        go->setActive(false);
        return go;
    }
};

TEST_F(EffectsComponentTest, NitroFlamesBurnAtTheExhaustsAndGoOut) {
    Exhausts e;
    frames(1);
    EXPECT_EQ(e.nitro->getLeftNitro(), glm::vec3(9.6f, 0.2f, -2.3f));
    EXPECT_EQ(e.nitro->getRightNitro(), glm::vec3(10.4f, 0.2f, -2.3f));
    e.nitro->activateNitro();
    frames(5);
    auto* flame = e.left->getComponent<engine::ParticleSystem>();
    EXPECT_TRUE(e.left->activeSelf());
    EXPECT_TRUE(flame->isPlaying());
    EXPECT_GT(flame->particleCount(), 0);
    e.nitro->deactivateNitro();
    // Read without running a frame: the exhausts are off as soon as the call returns.
    EXPECT_FALSE(e.right->activeSelf());
    EXPECT_FALSE(flame->isPlaying());
    EXPECT_GT(flame->particleCount(), 0); // what was burning stays until cleared
    e.nitro->clearAllNitro();
    EXPECT_EQ(flame->particleCount(), 0);

    // With no exhausts below it, the controller answers with its own position.
    NitroController* bare = childOf(nullptr, "Bare", {1, 2, 3})->addComponent<NitroController>();
    EXPECT_EQ(bare->getRightNitro(), glm::vec3(1, 2, 3));
}

TEST_F(EffectsComponentTest, FlashRestartsFromItsBeginningAtFiveTimesTheSpeed) {
    GameObject* go = childOf(nullptr, "LightBlast");
    auto* flash = go->addComponent<engine::ParticleSystem>();
    flash->loop = false;
    flash->duration = 1.0f;
    // With no steady emission, the burst of 20 at time 0 is the only source of particles, so the
    // count reads either 0 or 20.
    flash->rateOverTime = 0.0f;
    flash->bursts.push_back({0.0f, 20});
    auto* blast = go->addComponent<LightBlastController>();
    blast->lightBlast = flash;
    frames(1);
    EXPECT_FALSE(flash->isPlaying()); // stopped at the start, playOnAwake or not
    EXPECT_FLOAT_EQ(flash->playbackSpeed(), LightBlastController::kPlaybackSpeed);
    blast->activateLightBlast();
    frames(1);
    EXPECT_EQ(flash->particleCount(), 20);
    // Called in mid-flash. The particles and the clock drop to zero at once, and the next frame
    // fires the burst of 20 again.
    blast->activateLightBlast();
    EXPECT_EQ(flash->particleCount(), 0);
    EXPECT_FLOAT_EQ(flash->time(), 0.0f);
    frames(1);
    EXPECT_EQ(flash->particleCount(), 20);
}

TEST_F(EffectsComponentTest, TyreSmokeNeverShows) {
    GameObject* go = childOf(nullptr, "Smoke");
    auto* ps = go->addComponent<engine::ParticleSystem>();
    auto* smoke = go->addComponent<SmokeController>();
    frames(1);
    // Even this call leaves the smoke object inactive, and three frames later its particle system
    // still isn't playing.
    smoke->activateSmoke();
    frames(3);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(EffectsComponentTest, PlaceDigitShowsOneDigitAlone) {
    auto* order = childOf(nullptr, "Car")->addComponent<OrderNumberController>();
    for (const char* n : {"1", "2", "3", "4", "5", "6"}) order->orderNumber.push_back(childOf(nullptr, n));
    // Joins the names of all active digits, so two digits lit together would show as two
    // characters and none as an empty string.
    auto shown = [&] {
        std::string s;
        for (GameObject* d : order->orderNumber) s += d->activeSelf() ? d->name() : "";
        return s;
    };
    // The argument is an index from 0, one less than the digit shown: 0 shows "1" and 4 shows "5".
    order->activateNumber(0);
    EXPECT_EQ(shown(), "1");
    order->activateNumber(4);
    EXPECT_EQ(shown(), "5");
    order->activateNumber(6); // outside the digits: none, no crash
    EXPECT_EQ(shown(), "");
    order->activateNumber(2);
    order->deactivateAllNumber();
    EXPECT_EQ(shown(), "");
}

// Counts the disable callbacks its object's deactivation runs.
struct DisableCount : engine::Component {
    int disables = 0;
    void onDisable() override { ++disables; }
};

TEST_F(EffectsComponentTest, PlaceDigitAskedAgainForTheShownDigitLeavesItAlone) {
    auto* order = childOf(nullptr, "Car")->addComponent<OrderNumberController>();
    std::vector<DisableCount*> counts;
    for (const char* n : {"1", "2", "3"}) {
        GameObject* digit = childOf(nullptr, n);
        counts.push_back(digit->addComponent<DisableCount>());
        order->orderNumber.push_back(digit);
    }
    frames(1);
    order->activateNumber(1);
    // Hiding all digits and then showing this one would look the same at the end but raise its
    // disable count; the count of 0 rules that out.
    order->activateNumber(1);
    order->activateNumber(1);
    EXPECT_TRUE(order->orderNumber[1]->activeSelf());
    EXPECT_EQ(counts[1]->disables, 0);
    order->activateNumber(2); // a new place hides the old digit once
    EXPECT_FALSE(order->orderNumber[1]->activeSelf());
    EXPECT_TRUE(order->orderNumber[2]->activeSelf());
    EXPECT_EQ(counts[1]->disables, 1);
}

} // namespace
} // namespace vantorel
