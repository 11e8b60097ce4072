/*
 * Checks the race cameras by running them in a small scene and comparing poses, angles and
 * projection values with worked numbers. The chase camera, fly-by camera, zoom, show-room camera
 * and aspect fix are built on plain game objects. Some tests advance whole frames, so that starts,
 * physics steps and frame ends happen. Others call FollowTarget by hand in steps of kStep, where
 * no game time passes between calls, so a time-dependent effect can be held at one moment. Tests
 * that loop over a table clear the scene between cases, because objects made for one case are not
 * removed when its local variables go.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/maths.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/camera/camera_aspect_ratio.hpp"
#include "race/effects/environment_effect_controller.hpp"
#include "race/camera/free_look_cam.hpp"
#include "race/camera/hand_held_cam.hpp"
#include "race/camera/target_field_of_view.hpp"
#include "tests/race/effects/effects_fixture.hpp"

namespace vantorel {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Equal to the physics step the tests count on: 3 frames of 0.04 s hold 6 steps of 0.02 s. A
// follow made by hand therefore covers as much time as one made by physics.
constexpr float kStep = 0.02f;

// A null parent gives a root object, whose local position is then also its world position. The
// position is set after parenting, so it is read in the parent's space.
GameObject* childOf(GameObject* parent, const char* name, glm::vec3 local = glm::vec3(0.0f)) {
    GameObject* go = GameObject::create(name);
    if (parent) go->transform().setParent(&parent->transform(), false);
    go->transform().setLocalPosition(local);
    return go;
}

// Rig, pivot and camera, as the race scenes build them.
struct ChaseRig {
    // Members are initialised in the order they are declared, so each object exists before the
    // next one is parented to it. Moving a line up would pass an unset parent pointer.
    GameObject* root = childOf(nullptr, "AutoCam");
    GameObject* pivot = childOf(root, "Pivot", {0, 2, 0});
    GameObject* camObject = childOf(pivot, "Camera", {0, 1, -6});
    engine::Camera* camera = camObject->addComponent<engine::Camera>();
    AutoCam* cam = nullptr;
    ChaseRig() {
        // Added last, when pivot and camera already hang below the root. Only mainCamera is handed
        // over; the rig finds its pivot and camera transforms by itself.
        cam = root->addComponent<AutoCam>();
        cam->mainCamera = camera;
    }
};

// Adds nothing to the effects fixture; it gives these tests a suite name of their own.
class CameraRigTest : public fixtures::EffectsTest {};

// Counts the follows it is asked for and the time steps they came with.
class CountingFollower : public AbstractTargetFollower {
public:
    // Starts at zero with every new component, so a case reads only its own follows. The class
    // also stands in for the bloom effect in the quality test, where only its enabled flag
    // matters.
    int calls = 0;
    float lastStep = 0.0f;
    void FollowTarget(float deltaTime) override {
        ++calls;
        lastStep = deltaTime;
    }
};

// Auto with a target is expected in both places, 6 + 3 = 9 calls, and without one in the physics
// steps alone, 6. The two fixed types give the same count with or without a target.
TEST_F(CameraRigTest, FollowersRunInThePhysicsStepOrAtTheEndOfTheFrameByTheirUpdateType) {
    struct Case {
        AbstractTargetFollower::UpdateType type;
        bool withTarget;
        int expected; // over 3 frames of 0.04 s: 6 physics steps and 3 frame ends
    };
    using U = AbstractTargetFollower::UpdateType;
    const Case cases[] = {{U::Auto, true, 9}, {U::Auto, false, 6}, {U::FixedUpdate, true, 6},
                          {U::LateUpdate, false, 3}, {U::LateUpdate, true, 3}};
    for (const Case& c : cases) {
        reset();
        GameObject* target = GameObject::create("Car");
        auto* follower = GameObject::create("Rig")->addComponent<CountingFollower>();
        follower->changeUpdateType(c.type);
        if (c.withTarget) follower->SetTarget(target);
        frames(3, 0.04f);
        EXPECT_EQ(follower->calls, c.expected) << static_cast<int>(c.type) << " target " << c.withTarget;
    }
}

TEST_F(CameraRigTest, FindAndTargetPlayerTakesThePlayerOnlyWhenNothingIsTargeted) {
    GameObject* player = GameObject::create("Car");
    player->setTag("Player");
    GameObject* other = GameObject::create("Other");
    auto* follower = GameObject::create("Rig")->addComponent<CountingFollower>();
    // Called first with nothing targeted, so the tagged object is taken. The second call finds a
    // target already set and must leave it, although the tagged player is still in the scene.
    follower->FindAndTargetPlayer();
    EXPECT_EQ(follower->getTarget(), player);
    follower->SetTarget(other);
    follower->FindAndTargetPlayer();
    EXPECT_EQ(follower->getTarget(), other);
}

TEST_F(CameraRigTest, NothingMovesWithoutATargetOrWhileTheGameIsPaused) {
    ChaseRig chase;
    auto* flyBy = childOf(nullptr, "HandHeldCam", {5, 5, 5});
    flyBy->addComponent<engine::Camera>();
    auto* hand = flyBy->addComponent<HandHeldCam>();
    auto* zoom = flyBy->addComponent<TargetFieldOfView>();
    GameObject* showRoom = childOf(nullptr, "FreeLook", {1, 0, 1});
    childOf(childOf(showRoom, "Pivot"), "Camera")->addComponent<engine::Camera>();
    auto* look = showRoom->addComponent<FreeLookCam>();
    look->IsAutoRotation(false);
    // Lets the components start before any pose is read: pose() goes through zoom->cam, which the
    // test never sets itself.
    frames(2);

    // Well off every rig's place and axis, so that a single follow would show in position as well
    // as in rotation.
    GameObject* car = childOf(nullptr, "Car", {30, 0, 40});
    car->transform().setRotation(Quat::euler(0, 70, 0));
    // Indices for the checks below: 0 and 1 are the chase rig's position and rotation, 2 the
    // fly-by rotation, 3 its field of view, 4 and 5 the show-room rotation and position.
    auto pose = [&] {
        return std::make_tuple(chase.root->transform().position(), chase.root->transform().rotation(),
                               flyBy->transform().rotation(), zoom->cam->fieldOfView(), showRoom->transform().rotation(),
                               showRoom->transform().position());
    };
    const auto before = pose();
    frames(10); // no targets: the rigs stay (the show-room camera turns by itself, so pause it too)
    EXPECT_EQ(std::get<0>(pose()), std::get<0>(before));
    EXPECT_EQ(std::get<2>(pose()), std::get<2>(before));
    EXPECT_EQ(std::get<3>(pose()), std::get<3>(before));

    chase.cam->SetTarget(car);
    hand->setTarget(car);
    look->SetTarget(car);
    // A running shake would move the rig even when it is otherwise at rest, so the pause has to
    // hold this still too.
    chase.cam->activateShakeEffect(AutoCam::SHAKE_STATE::NITRO_SHAKE);
    engine::Time::setTimeScale(0.0f);
    // Taken after the targets are set and time has stopped, so the whole tuple can be compared,
    // the show-room camera included.
    const auto paused = pose();
    frames(10);
    EXPECT_EQ(pose(), paused);
    // The time scale is global, so it goes back to 1 before the frames that must show the rigs
    // moving again.
    engine::Time::setTimeScale(1.0f);
    frames(2);
    EXPECT_NE(std::get<0>(pose()), std::get<0>(paused));
    EXPECT_NE(std::get<2>(pose()), std::get<2>(paused));
    EXPECT_NE(std::get<4>(pose()), std::get<4>(paused));
}

TEST_F(CameraRigTest, ChaseCameraClosesInOnTheCarAndTurnsToItsHeading) {
    ChaseRig chase;
    frames(1);
    EXPECT_EQ(chase.cam->pivot, &chase.pivot->transform());
    EXPECT_EQ(chase.cam->cam, &chase.camObject->transform());
    GameObject* car = childOf(nullptr, "Car", {10, 0, 0});
    car->transform().setRotation(Quat::euler(0, 90, 0));
    chase.cam->SetTarget(car);
    // No frames run from here on, so every follow is one of the calls below and the steps can be
    // counted.
    chase.cam->changeUpdateType(AbstractTargetFollower::UpdateType::FixedUpdate);

    chase.cam->FollowTarget(kStep);
    // One step closes 3 * 0.02 = 6% of the gap: 10 m away, the rig moves 0.6 m.
    EXPECT_NEAR(chase.root->transform().position().x, 10.0f * 3.0f * kStep, 1e-4f);
    for (int i = 0; i < 500; ++i) chase.cam->FollowTarget(kStep);
    EXPECT_NEAR(Vec3::distance(chase.root->transform().position(), car->transform().position()), 0.0f, 1e-3f);
    // A yaw of 90 degrees turns forward from +z to +x, so the rig must have taken the car's
    // heading as well as its place.
    EXPECT_GT(glm::dot(chase.root->transform().forward(), glm::vec3(1, 0, 0)), 0.99f);
    EXPECT_NEAR(chase.cam->currentTurnAmount, 1.0f, 1e-3f);
}

// A static box of the given layer (9 ground, 10 barrier).
GameObject* solid(int layer, const glm::vec3& centre, const glm::vec3& size) {
    GameObject* go = childOf(nullptr, "Solid", centre);
    go->setLayer(layer);
    go->addComponent<engine::BoxCollider>()->setSize(size);
    return go;
}

// How the car lies; the chase camera, followed for a few seconds, keeps level within its limit
// and stays above the ground (its top at y = 0) whatever the rig's place would be.
TEST_F(CameraRigTest, ChaseCameraKeepsNearlyLevelAndAboveTheGroundHoweverTheCarLies) {
    // Each case has the same yaw of 30 degrees, so only the pitch or roll of the car differs
    // between them.
    struct Case {
        const char* how;
        glm::vec3 euler; // of the car
    };
    const Case cases[] = {{"upright", {0, 30, 0}},       {"on its side", {0, 30, 90}}, {"on its roof", {0, 30, 180}},
                          {"nose up", {-80, 30, 0}},     {"nose down", {80, 30, 0}},   {"rolling over", {0, 30, -120}}};
    for (const Case& c : cases) {
        ChaseRig chase;
        solid(9, {0, -0.5f, 0}, {400, 1, 400});
        frames(1);
        GameObject* car = childOf(nullptr, "Car", {0, 0.8f, 0});
        car->transform().setRotation(Quat::euler(c.euler.x, c.euler.y, c.euler.z));
        chase.cam->SetTarget(car);
        chase.cam->changeUpdateType(AbstractTargetFollower::UpdateType::FixedUpdate);
        // 300 steps of 0.02 s are 6 s of following, enough for the view to settle before it is
        // measured.
        for (int i = 0; i < 300; ++i) chase.cam->FollowTarget(kStep);
        const engine::Transform& view = chase.camObject->transform();
        // The y part of the camera's right axis is the sine of its roll, whatever the yaw and
        // pitch are. The clamp keeps a rounding error just past 1 from turning asin into NaN.
        const float roll = std::asin(std::clamp(view.right().y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
        EXPECT_LE(std::fabs(roll), AutoCam::MAX_ROLL + 0.5f) << c.how;
        EXPECT_GE(view.position().y, AutoCam::CLEARANCE * 0.99f) << c.how;
        // Comes last because view refers to this case's camera; without it the rig, car and ground
        // would stay in the scene for the next case.
        reset();
    }
}

// A barrier between the car and the camera's place: the camera comes in on the car's side of it,
// and goes back out to the rig's own distance once the way is clear.
TEST_F(CameraRigTest, ChaseCameraComesInFrontOfABarrierAndGoesBackWhenTheWayIsClear) {
    ChaseRig chase;
    frames(1);
    GameObject* car = childOf(nullptr, "Car", {0, 0.5f, 0});
    chase.cam->SetTarget(car);
    chase.cam->changeUpdateType(AbstractTargetFollower::UpdateType::FixedUpdate);
    for (int i = 0; i < 300; ++i) chase.cam->FollowTarget(kStep);
    // The rig's own offset of {0, 1, -6} is about 6.08 long, but the distance is measured after
    // settling, so the later checks compare with what the camera really keeps.
    const float free = Vec3::distance(chase.camObject->transform().position(), chase.pivot->transform().position());
    // One metre thick around z = -3, it fills z from -3.5 to -2.5, between the car at 0 and the
    // camera near -6. The face towards the car is the -2.5 in the check below.
    GameObject* wall = solid(10, {0, 2, -3}, {20, 4, 1});
    // No frame runs between placing the wall and the next follow, so the new transform is passed
    // to physics by hand.
    engine::Physics::syncTransforms();
    chase.cam->FollowTarget(kStep);
    EXPECT_GT(chase.camObject->transform().position().z, -2.5f + AutoCam::CLEARANCE * 0.5f);
    EXPECT_LT(Vec3::distance(chase.camObject->transform().position(), chase.pivot->transform().position()), free);
    wall->setActive(false);
    // A single step has to be enough both to come in and to go back out: neither move is spread
    // over several follows.
    chase.cam->FollowTarget(kStep);
    EXPECT_NEAR(Vec3::distance(chase.camObject->transform().position(), chase.pivot->transform().position()), free, 1e-3f);
}

// A car spinning in place at a fixed rate, followed in steps of kStep.
float turnAmountAfter(AutoCam& cam, GameObject& car, float degreesPerSecond, float seconds) {
    // Starts from the car's present heading, so calls made one after another go on turning without
    // a jump that would count as a spin.
    float heading = Quat::toEuler(car.transform().rotation()).y;
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
        heading += degreesPerSecond * kStep;
        car.transform().setRotation(Quat::euler(0, heading, 0));
        cam.FollowTarget(kStep);
    }
    return cam.currentTurnAmount;
}

TEST_F(CameraRigTest, ChaseCameraHoldsBackWhileTheCarSpinsFastAndReturnsSlowly) {
    ChaseRig chase;
    GameObject* car = childOf(nullptr, "Car");
    chase.cam->SetTarget(car);
    // 80 degrees per second lies between 67.5 and 90: a desired amount of 0.44.
    EXPECT_NEAR(turnAmountAfter(*chase.cam, *car, 80.0f, 12.0f), (80.0f - 90.0f) / (67.5f - 90.0f), 0.01f);

    // Amount and smoothing velocity are set together. With the velocity left from the run above,
    // the drop would not start from rest and its timing would mean nothing.
    chase.cam->currentTurnAmount = 1.0f;
    chase.cam->turnSpeedVelocityChange = 0.0f;
    // Dropping is quick (0.1 s), rising slow (1 s).
    EXPECT_LT(turnAmountAfter(*chase.cam, *car, 200.0f, 0.4f), 0.1f);
    // The same 0.4 s that took the amount from 1 to below 0.1 may bring back less than half of it;
    // the 6 s after that must bring back nearly all.
    const float risen = turnAmountAfter(*chase.cam, *car, 0.0f, 0.4f);
    EXPECT_GT(risen, 0.02f);
    EXPECT_LT(risen, 0.5f);
    EXPECT_GT(turnAmountAfter(*chase.cam, *car, 0.0f, 6.0f), 0.95f);

    // A limit of 0 turns the holding back off. The amount was only known to be above 0.95, so an
    // exact 1 after 0.1 s of fast spinning shows it is set outright and not eased.
    chase.cam->spinTurnLimit = 0.0f;
    EXPECT_EQ(turnAmountAfter(*chase.cam, *car, 500.0f, 0.1f), 1.0f);
}

TEST_F(CameraRigTest, AirborneChaseFollowsTheFlightPathAboveTheLowerSpeedLimit) {
    struct Case {
        glm::vec3 velocity;
        glm::vec3 expectedForward;
    };
    // The car faces +z; its velocity leads the camera only above 4 m/s.
    const Case cases[] = {{{20, 0, 0}, {1, 0, 0}}, {{3, 0, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        reset();
        ChaseRig chase;
        GameObject* car = childOf(nullptr, "Car");
        car->transform().setRotation(Quat::euler(0, 0, 50)); // rolled: the airborne view stays upright
        // Only follows are called below and no physics step runs, so the velocity stays as given
        // here and the car does not fall.
        car->addComponent<engine::Rigidbody>()->setVelocity(c.velocity);
        chase.cam->SetTarget(car);
        chase.cam->followVelocity = true;
        for (int i = 0; i < 600; ++i) chase.cam->FollowTarget(kStep);
        EXPECT_GT(glm::dot(chase.root->transform().forward(), c.expectedForward), 0.99f) << c.velocity.x;
        EXPECT_GT(chase.root->transform().up().y, 0.99f);
        EXPECT_NEAR(chase.cam->currentTurnAmount, 1.0f, 1e-3f);
    }
}

// How far one follow step moves a rig that already sits on its still target.
float shakeOffset(ChaseRig& chase) {
    // The rig is put on the target before each follow, so closing in adds nothing and what is left
    // is the shake alone. It also keeps one call's offset from adding to the next.
    const glm::vec3 at = chase.cam->getTarget()->transform().position();
    chase.root->transform().setPosition(at);
    chase.cam->FollowTarget(kStep);
    return Vec3::distance(chase.root->transform().position(), at);
}

TEST_F(CameraRigTest, NitroAndCrashShakeTheChaseCameraAndTheCrashShakeEnds) {
    ChaseRig chase;
    // Lets about a second of level time pass, so that setting lastShake back by 0.3 s below still
    // gives a time after the level began.
    frames(30);
    GameObject* car = childOf(nullptr, "Car", {3, 1, 2});
    chase.cam->SetTarget(car);
    chase.root->transform().setRotation(car->transform().rotation());
    EXPECT_EQ(shakeOffset(chase), 0.0f);

    chase.cam->activateShakeEffect(AutoCam::SHAKE_STATE::NITRO_SHAKE);
    float most = 0.0f;
    // The shake is random, so the largest of 200 draws is taken: it must come near the 0.05 limit
    // without passing it.
    for (int i = 0; i < 200; ++i) most = std::max(most, shakeOffset(chase));
    EXPECT_LE(most, 0.05f + 1e-5f);
    EXPECT_GT(most, 0.04f);

    // A crash during nitro takes over; 0.29 s in, the offset reaches up to 0.15 / 0.71.
    chase.cam->activateShakeEffect(AutoCam::SHAKE_STATE::CRASH_SHAKE);
    EXPECT_FLOAT_EQ(chase.cam->lastShake, engine::Time::timeSinceLevelLoad());
    // The start of the shake is moved back instead of running frames, so all 200 draws are made at
    // the same age. The limit grows with age as 0.15 / (1 - 0.29), about 0.211.
    chase.cam->lastShake = engine::Time::timeSinceLevelLoad() - 0.29f;
    most = 0.0f;
    for (int i = 0; i < 200; ++i) most = std::max(most, shakeOffset(chase));
    EXPECT_LE(most, 0.15f / 0.71f + 1e-4f);
    EXPECT_GT(most, 0.19f);
    chase.cam->lastShake = engine::Time::timeSinceLevelLoad() - 0.3f;
    EXPECT_EQ(shakeOffset(chase), 0.0f);
    // The follow one line up is what ends the shake and clears the state, so the state is read
    // after it.
    EXPECT_EQ(chase.cam->shakeState, AutoCam::SHAKE_STATE::NO_SHAKE);
    EXPECT_EQ(shakeOffset(chase), 0.0f); // the nitro shake does not come back by itself
}

// In a run that draws nothing the rig stays where it is, and the race must go as it would drawn:
// the shake draws the same random numbers, and a collider made since the last query is built
// where the rig's rays would have built it.
TEST_F(CameraRigTest, ARigLeftInPlaceStaysPutButDrawsTheShakeAndBuildsAsItsRaysWould) {
    ChaseRig chase;
    frames(1);
    GameObject* car = childOf(nullptr, "Car", {3, 1, 2});
    chase.cam->SetTarget(car);
    chase.cam->activateShakeEffect(AutoCam::SHAKE_STATE::NITRO_SHAKE);
    auto drawAfterFollowing = [&](bool moveRig) {
        chase.cam->moveRig = moveRig;
        engine::Random::seed(11);
        for (int i = 0; i < 20; ++i) chase.cam->FollowTarget(kStep);
        // With the same seed, the next number depends on how many were drawn before it. One draw
        // more or less in the 20 follows would make the two runs differ.
        return engine::Random::next();
    };
    const glm::vec3 at = chase.root->transform().position();
    // The resting run goes first, while the rig is still where at was read; the second run moves
    // it away.
    const std::uint64_t resting = drawAfterFollowing(false);
    EXPECT_EQ(chase.root->transform().position(), at);
    EXPECT_EQ(drawAfterFollowing(true), resting);
    EXPECT_NE(chase.root->transform().position(), at);

    chase.cam->moveRig = false;
    const btCollisionWorld& world = engine::PhysicsWorld::get().bullet().world;
    const int objects = world.getNumCollisionObjects();
    solid(10, {0, -5, 0}, {4, 1, 4});
    // No frame runs after the box is made, so this one follow has to bring it into the physics
    // world, even with the rig left in place.
    chase.cam->FollowTarget(kStep);
    EXPECT_EQ(world.getNumCollisionObjects(), objects + 1);
}

TEST_F(CameraRigTest, ChildCameraKeepsInStepWithTheRig) {
    ChaseRig chase;
    auto* second = childOf(nullptr, "Second")->addComponent<engine::Camera>();
    chase.cam->childCamera = second;
    chase.camera->setFieldOfView(72.0f);
    GameObject* car = childOf(nullptr, "Car", {4, 0, 9});
    chase.cam->SetTarget(car);
    // One follow copies the place of the rig's root, not that of the main camera behind it, and
    // the main camera's field of view.
    chase.cam->FollowTarget(kStep);
    EXPECT_EQ(second->transform().position(), chase.root->transform().position());
    EXPECT_FLOAT_EQ(second->fieldOfView(), 72.0f);
}

TEST_F(CameraRigTest, PivotMovesOnRampsAndBack) {
    ChaseRig chase;
    chase.cam->changePivot({0, 2, -1});
    EXPECT_EQ(chase.pivot->transform().localPosition(), glm::vec3(0, 2, -1));
    chase.cam->changePivot({0, 2, 0});
    EXPECT_EQ(chase.pivot->transform().localPosition(), glm::vec3(0, 2, 0));
}

TEST_F(CameraRigTest, QualitySetsTheViewDistanceBloomAndEffectGroups) {
    struct Case {
        int level;
        float farClip;
        bool groupsShown;
    };
    // Levels 7 and -1 lie outside the known range and are expected to act like level 1: 2000 m and
    // the groups shown.
    const Case cases[] = {{0, 1000.0f, false}, {1, 2000.0f, true}, {2, 3000.0f, true}, {7, 2000.0f, true}, {-1, 2000.0f, true}};
    for (const Case& c : cases) {
        reset();
        // Set before the rig is built, because the rig reads it when it starts.
        settings().quality = c.level;
        GameObject* root = childOf(nullptr, "AutoCam");
        GameObject* pivot = childOf(root, "Pivot");
        auto* camera = childOf(pivot, "Camera")->addComponent<engine::Camera>();
        GameObject* group = childOf(root, "Effects");
        group->addComponent<EnvironmentEffectController>();
        GameObject* hidden = childOf(pivot, "HiddenEffects");
        hidden->addComponent<EnvironmentEffectController>();
        hidden->setActive(false); // inactive groups are found too
        auto* bloom = camera->gameObject().addComponent<CountingFollower>();
        auto* cam = root->addComponent<AutoCam>();
        cam->mainCamera = camera;
        cam->bloom = bloom;
        frames(1); // the scene start applies the setting
        EXPECT_EQ(cam->environmentEffectController.size(), 2u);
        EXPECT_FLOAT_EQ(camera->farClipPlane(), c.farClip) << c.level;
        EXPECT_FALSE(bloom->enabled());
        EXPECT_EQ(group->activeSelf(), c.groupsShown) << c.level;
        EXPECT_EQ(hidden->activeSelf(), c.groupsShown) << c.level;
    }
    // The pause screen's switch later.
    settings().quality = 0;
    // The last case, level -1, was not cleared away, so its rig is still there with 2000 m and its
    // groups shown. The switch to 0 therefore has something to change.
    auto* cam = GameObject::findObjectOfType<AutoCam>();
    cam->changeQuality(0);
    EXPECT_FLOAT_EQ(cam->mainCamera->farClipPlane(), 1000.0f);
    EXPECT_FALSE(cam->environmentEffectController[0]->gameObject().activeSelf());
}

TEST_F(CameraRigTest, AspectFixKeepsTheHorizontalScaleOfA800By480Screen) {
    struct Case {
        int width, height;
        float a;
        float offset;
    };
    // The factor is the screen's aspect over the designed 1.6666: 1280 / 720 = 1.7778 gives
    // 1.0667. The offset is half of what that adds to a width of 800: 800 * 0.0667 / 2 = 26.7, and
    // for 1024 by 768, 800 * -0.2 / 2 = -80.
    const Case cases[] = {{1280, 720, 1.0667f, 26.7f}, {800, 480, 1.0f, 0.0f}, {1024, 768, 0.8f, -80.0f}};
    for (const Case& c : cases) {
        reset();
        engine::Graphics::nullRenderer()->setSize(c.width, c.height);
        auto* camera = GameObject::create("Camera")->addComponent<engine::Camera>();
        auto* fix = camera->gameObject().addComponent<CameraAspectRatio>();
        frames(1);
        EXPECT_NEAR(fix->width, c.a, 1e-3f) << c.width;
        EXPECT_NEAR(fix->uiOffset().x, c.offset, 0.1f) << c.width;
        const glm::mat4 plain = camera->defaultProjectionMatrix();
        ASSERT_TRUE(camera->hasProjectionOverride());
        const glm::mat4 fixed = camera->projectionMatrix();
        // The plain horizontal scale is the vertical one over the screen's aspect. Multiplying by
        // aspect / 1.6666 cancels the screen's own aspect, which is why the last check can do
        // without it.
        EXPECT_NEAR(fixed[0][0], plain[0][0] * fix->width, 1e-5f);
        EXPECT_FLOAT_EQ(fixed[1][1], plain[1][1]);
        // Horizontally the picture is scaled as on a screen of aspect 1.6666.
        EXPECT_NEAR(fixed[0][0], plain[1][1] / CameraAspectRatio::kDesignedAspect, 1e-4f);
    }
    // A screen of no height leaves the projection alone.
    reset();
    // The aspect would be a division by zero here, so no override may be set and the offset stays
    // zero.
    engine::Graphics::nullRenderer()->setSize(640, 0);
    auto* camera = GameObject::create("Camera")->addComponent<engine::Camera>();
    auto* fix = camera->gameObject().addComponent<CameraAspectRatio>();
    frames(2);
    EXPECT_FALSE(camera->hasProjectionOverride());
    EXPECT_EQ(fix->uiOffset(), glm::vec2(0.0f));
}

// A car-sized box that the fly-by camera frames.
GameObject* boxCar(glm::vec3 at) {
    GameObject* car = childOf(nullptr, "Car", at);
    // The zoom measures a target by its renderers, so the car needs a mesh. Half the longest side,
    // 4.4 / 2 = 2.2, is the size the tests expect.
    car->addComponent<engine::MeshRenderer>(engine::primitives::box({2.0f, 1.2f, 4.4f}), engine::Material::create("Paint"));
    return car;
}

TEST_F(CameraRigTest, FlyByCameraKeepsTheCarFramedAndZoomsToItsSize) {
    GameObject* flyBy = childOf(nullptr, "HandHeldCam", {20, 6, 0});
    // Kept inactive while it is put together, so nothing starts before the target is known.
    flyBy->setActive(false);
    auto* camera = flyBy->addComponent<engine::Camera>();
    auto* hand = flyBy->addComponent<HandHeldCam>();
    hand->rotationRange = {90, 360};
    hand->followSpeed = 0.2f;
    auto* zoom = flyBy->addComponent<TargetFieldOfView>();
    GameObject* car = boxCar({0, 0, 0});
    hand->setTarget(car);
    // Setting the target on the hand-held camera passes it on to the zoom on the same object, even
    // while that object is inactive.
    EXPECT_EQ(zoom->getTarget(), car);
    flyBy->setActive(true); // the tour begins: the zoom measures the car
    frames(1);
    EXPECT_NEAR(zoom->boundSize, 2.2f, 1e-3f);

    // The car drives past; the camera keeps it near the middle of the picture.
    for (int i = 0; i < 150; ++i) {
        car->transform().setPosition({0, 0, -20.0f + i * 0.25f});
        frames(1);
        // The first 30 frames are left out: the camera needs them to swing round to the car.
        if (i < 30) continue;
        const glm::vec3 seen = camera->worldToViewportPoint(car->transform().position());
        EXPECT_GT(seen.z, 0.0f);
        EXPECT_NEAR(seen.x, 0.5f, 0.2f) << i;
        EXPECT_NEAR(seen.y, 0.5f, 0.2f) << i;
    }
    const float d = Vec3::distance(car->transform().position(), flyBy->transform().position());
    // The car now stands still at z = 17.25, about 27.1 from where the camera was placed. The zoom
    // settles at twice atan(2.2 / 27.1), about 9.3 degrees.
    frames(150);
    EXPECT_NEAR(camera->fieldOfView(), std::atan2(2.2f, d) * engine::Mathf::Rad2Deg * 2.0f, 0.5f);
}

TEST_F(CameraRigTest, FlyByZoomNeverGoesBelowOneDegree) {
    GameObject* flyBy = childOf(nullptr, "HandHeldCam", {0, 0, -50});
    auto* camera = flyBy->addComponent<engine::Camera>();
    auto* zoom = flyBy->addComponent<TargetFieldOfView>();
    frames(1);
    // The field is written directly, not through SetTarget, so the size is zeroed by hand as well.
    // A size of 0 asks for an angle of 0, which the lower limit has to stop.
    zoom->target = childOf(nullptr, "Empty"); // no renderers: size 0
    zoom->boundSize = 0.0f;
    frames(200);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), TargetFieldOfView::kMinFieldOfView);
    // SetTarget measures the new target at once: no frame runs before the size is read.
    zoom->SetTarget(boxCar({0, 0, 0}));
    EXPECT_NEAR(zoom->boundSize, 2.2f, 1e-3f);
}

TEST_F(CameraRigTest, ShowRoomCameraTurnsByItselfForTwoSecondsThenByThePointer) {
    auto input = std::make_unique<engine::ScriptedInput>();
    // The input system takes ownership with the move below, so a plain pointer is kept to feed it
    // movements.
    engine::ScriptedInput* pointer = input.get();
    engine::Input::install(std::move(input));
    GameObject* root = childOf(nullptr, "FreeLookCameraRig");
    GameObject* pivot = childOf(root, "Pivot");
    childOf(pivot, "Camera", {0, 1, -5})->addComponent<engine::Camera>();
    GameObject* showCar = childOf(nullptr, "ShowRoom", {0, 0.5f, 0});
    auto* look = root->addComponent<FreeLookCam>();
    look->cameraRig = &showCar->transform();
    frames(90); // auto rotation: the rig itself does not move
    EXPECT_EQ(look->lookAngle, 0.0f);
    EXPECT_EQ(look->initialPosition, glm::vec3(0, 0.5f, 0));

    // Switching the automatic turning off also stamps the time, and the two seconds are counted
    // from that stamp.
    look->IsAutoRotation(false);
    EXPECT_FLOAT_EQ(look->lastChangeView, engine::Time::timeSinceLevelLoad());
    // Pointer to the left for 1.8 s: still turning right by itself.
    float before = look->lookAngle;
    // 54 frames make 1.8 s, so a frame is 1/30 s; the 6 frames after the loop bring it to 2 s.
    for (int i = 0; i < 54; ++i) {
        pointer->mouseMove({100.0f - i, 100.0f}, {-8.0f, 0.0f});
        frames(1);
    }
    EXPECT_GT(look->lookAngle, before + 40.0f);
    // After 2 s the pointer leads.
    for (int i = 0; i < 6; ++i) frames(1);
    // Read again only once the two seconds are over, so the camera's own turning to the right does
    // not hide the pointer's turn to the left.
    before = look->lookAngle;
    for (int i = 0; i < 60; ++i) {
        pointer->mouseMove({100.0f - i, 100.0f}, {-8.0f, 3.0f});
        frames(1);
    }
    EXPECT_LT(look->lookAngle, before - 20.0f);
    EXPECT_FLOAT_EQ(look->tiltAngle, -5.0f); // clamped
    // The root carries the yaw alone. Had it taken the tilt of -5 degrees too, the product would
    // be cos 5 = 0.996 and miss the limit.
    EXPECT_GT(glm::dot(root->transform().forward(),
                       Quat::angleAxis(look->lookAngle, {0, 1, 0}) * glm::vec3(0, 0, 1)), 0.999f);

    // Moved and turned first, so that the reset has to restore both: the position recorded at the
    // start, and no rotation.
    showCar->transform().setLocalPosition({3, 3, 3});
    showCar->transform().setLocalRotation(Quat::euler(0, 40, 0));
    look->resetCamera();
    EXPECT_EQ(showCar->transform().localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(showCar->transform().localRotation(), Quat::identity());
}

} // namespace
} // namespace vantorel
