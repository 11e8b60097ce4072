#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>

#include "data/game_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collision.hpp"
#include "engine/render/material.hpp"
#include "race/car/car_data.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_barrier.hpp"
#include "scenes/track_builder.hpp"
#include "tests/race/car/car_fixture.hpp"

using namespace vantorel;

namespace {

// Counts the car's contacts with the scenery layer and notes when the first began.
class BarrierContacts : public engine::Component {
public:
    void onCollisionEnter(const engine::Collision& c) override {
        const engine::GameObject* other = c.collider ? &c.collider->gameObject() : nullptr;
        if (!other || other->layer() != TrackBuilder::kSceneryLayer) return;
        if (hits++ == 0) firstFrame = frame;
    }
    int hits = 0;
    int frame = 0;
    int firstFrame = -1;
};

struct Hit {
    float angleDegrees;
    float kmh;
    float steer = 0.0f; // held all the way
};

} // namespace

// The career's first car driven straight at a barrier along z (its face at x = 0), full throttle,
// no steering, on the barrier the tracks are built with.
class BarrierTest : public CarFixture, public ::testing::WithParamInterface<Hit> {
protected:
    void SetUp() override {
        CarFixture::SetUp();
        engine::Resources::clearForTests();
        CarTemplates::reload();
        auto* barriers = engine::GameObject::create("Barriers");
        std::vector<BarrierPost> posts;
        for (float z = -60.0f; z <= 900.0f; z += 3.0f) posts.push_back({{0.0f, 0.0f, z}, {1.0f, 0.0f, 0.0f}});
        TrackBarrier::build(barriers, posts, glm::vec4(0.8f), engine::Material::create("Barrier"));
    }
    void TearDown() override {
        CarFixture::TearDown();
        engine::Resources::clearForTests();
    }
};

TEST_P(BarrierTest, ACarDrivenIntoTheBarrierIsTurnedAsideAndStaysOnTheRoad) {
    const Hit hit = GetParam();
    const float angle = glm::radians(hit.angleDegrees);
    const glm::vec3 heading(std::sin(angle), 0.0f, std::cos(angle));
    // The car's centre 3 m from the face, so it meets the barrier within its first second.
    engine::GameObject* root =
        CarTemplates::build(GameData::getCarName(0), {-3.0f, 0.5f, 0.0f}, engine::Quat::lookRotation(heading, {0, 1, 0}));
    auto* contacts = root->addComponent<BarrierContacts>();
    frames(1);
    auto* car = root->getComponent<CarData>();
    ASSERT_NE(car, nullptr);
    ScriptedDriver* driver = script(car);
    driver->handlingInfo.throttle = 1.0f;
    driver->handlingInfo.steer = hit.steer;
    tune(car, hit.kmh, 1.0f);
    run();
    car->rigidbody->setVelocity(heading * (hit.kmh / 3.6f));

    // Speeds just before the first contact and a second after it.
    float speedAtHit = speed(car), speedAfter = -1.0f, highest = 0.0f, furthest = -10.0f;
    for (int f = 0; f < 120; ++f) {
        contacts->frame = f;
        frames(1);
        const glm::vec3 p = root->transform().position();
        highest = std::max(highest, p.y);
        furthest = std::max(furthest, p.x);
        if (contacts->firstFrame < 0) speedAtHit = speed(car);
        if (contacts->firstFrame >= 0 && f == contacts->firstFrame + 30) speedAfter = speed(car);
    }
    const float upright = root->transform().up().y;
    std::printf("barrier %4.0f deg %4.0f km/h steer %2.0f: hit at %5.1f km/h, 1 s later %5.1f km/h, highest %.2f m, "
                "furthest x %.2f m, up.y at the end %.2f, contacts %d\n",
                hit.angleDegrees, hit.kmh, hit.steer, speedAtHit * 3.6f, speedAfter * 3.6f, highest, furthest, upright,
                contacts->hits);
    ASSERT_GE(contacts->firstFrame, 0) << "the car never reached the barrier";
    EXPECT_LT(furthest, 0.0f) << "the car's centre went through the barrier's face";
    EXPECT_LT(highest, TrackBarrier::kHeight) << "the car rose onto the barrier";
    EXPECT_GT(upright, 0.5f) << "the car ended on its side or roof";
    if (hit.angleDegrees <= 20.0f) {
        // The part of the speed across the face is lost, and the tyres drag the car straight again.
        EXPECT_GT(speedAfter, 0.6f * speedAtHit) << "a shallow hit kept too little speed";
    }
}

INSTANTIATE_TEST_SUITE_P(AnglesAndSpeeds, BarrierTest,
                         ::testing::Values(Hit{10, 150}, Hit{20, 150}, Hit{30, 150}, Hit{60, 150}, Hit{10, 250},
                                           Hit{20, 250}, Hit{30, 250}, Hit{60, 250}, Hit{10, 460}, Hit{20, 460},
                                           Hit{30, 460}, Hit{60, 460}, Hit{60, 60, 1}, Hit{60, 60, -1},
                                           Hit{90, 40, 1}, Hit{90, 40, -1}),
                         [](const ::testing::TestParamInfo<Hit>& info) {
                             const Hit& h = info.param;
                             return std::to_string(static_cast<int>(h.angleDegrees)) + "deg_" +
                                    std::to_string(static_cast<int>(h.kmh)) + "kmh" +
                                    (h.steer > 0 ? "_steerRight" : h.steer < 0 ? "_steerLeft" : "");
                         });

// The outside of a bend, built of many boxes: a car held into it at speed slides round along the
// face, past every joint between boxes, and is not stopped or tipped up at one.
TEST_F(CarFixture, ACarHeldIntoTheOutsideOfABendSlidesRoundIt) {
    engine::Resources::clearForTests();
    CarTemplates::reload();
    constexpr float kRadius = 120.0f;
    auto* barriers = engine::GameObject::create("Barriers");
    std::vector<BarrierPost> posts;
    for (float s = 0.0f; s <= 400.0f; s += 3.0f) {
        const float phi = s / kRadius;
        const glm::vec3 out(std::cos(phi), 0.0f, std::sin(phi));
        posts.push_back({out * kRadius, out});
    }
    TrackBarrier::build(barriers, posts, glm::vec4(0.8f), engine::Material::create("Barrier"));
    engine::GameObject* root = CarTemplates::build(GameData::getCarName(0), {kRadius - 2.0f, 0.5f, 0.0f},
                                                   engine::Quat::lookRotation({0, 0, 1}, {0, 1, 0}));
    frames(1);
    auto* car = root->getComponent<CarData>();
    ASSERT_NE(car, nullptr);
    ScriptedDriver* driver = script(car);
    driver->handlingInfo.throttle = 1.0f;
    driver->handlingInfo.steer = 1.0f; // right, into the barrier
    tune(car, 230.0f, 1.0f);
    run();
    car->rigidbody->setVelocity({0.0f, 0.0f, 230.0f / 3.6f});
    float slowest = 1e9f, highest = 0.0f, widest = 0.0f;
    for (int f = 0; f < 90; ++f) {
        frames(1);
        const glm::vec3 p = root->transform().position();
        slowest = std::min(slowest, speed(car));
        highest = std::max(highest, p.y);
        widest = std::max(widest, std::sqrt(p.x * p.x + p.z * p.z));
    }
    const glm::vec3 p = root->transform().position();
    EXPECT_GT(std::atan2(p.z, p.x) * kRadius, 120.0f) << "the car did not get far round the bend";
    EXPECT_LT(widest, kRadius) << "the car's centre went through the barrier";
    EXPECT_LT(highest, 1.0f) << "the car rose at the barrier";
    EXPECT_GT(slowest, 0.5f * 230.0f / 3.6f) << "a joint stopped the car";
    EXPECT_GT(root->transform().up().y, 0.9f);
}
