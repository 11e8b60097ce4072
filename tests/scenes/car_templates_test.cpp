/*
 * Instantiates each car through its resource path and checks that the prefab carries the physics,
 * wheels, levels of detail, lights and effects the race relies on, and that CarData refers to the
 * same parts as CarRig. Further tests cover paint shared between instances and building cars when
 * the data file cannot be read. Templates and prefabs are global state, so the fixture resets them
 * around each test, and a test that changes the source directory must restore it and reload.
 */
#include <set>

#include "data/game_data.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "race/car/car_data.hpp"
#include "scenes/car_templates.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

class CarTemplatesTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        // Clearing comes before registering, so the prefabs this test uses are entered into an
        // emptied store and rest on freshly reloaded templates.
        engine::Resources::clearForTests();
        CarTemplates::reload();
        CarTemplates::registerPrefabs();
    }
    void TearDown() override {
        // The global state is reset before the base fixture is taken down, so nothing this test
        // cached or registered is left for the next one.
        engine::Resources::clearForTests();
        CarTemplates::reload();
        TrackTest::TearDown();
    }
};

TEST_F(CarTemplatesTest, EveryCarLoadsByItsResourcePathWithWhatTheRaceNeeds) {
    std::set<std::size_t> bodies;
    std::set<const engine::Material*> paints;
    for (int id = 0; id < GameData::CAR_COUNT; ++id) {
        SCOPED_TRACE(GameData::getCarPrefab(id));
        engine::GameObject* car = engine::Resources::instantiate(GameData::getCarPrefab(id), {10, 2, 20}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->transform().position(), glm::vec3(10, 2, 20));
        // The weight check below asks for more than 240000 N, which at 9.81 m/s² is a mass above
        // about 24,465 kg. Lowering a car's mass under that breaks the test.
        auto* body = car->getComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        // The vehicle model's air force (40000 N lift, up to 200000 N push along the car) stays below
        // the weight whichever way the car points: airborne cars come down.
        EXPECT_GT(body->mass() * 9.81f, 40000.0f + 200000.0f);
        EXPECT_GT(body->drag(), 0.0f);
        auto* rig = car->getComponent<CarRig>();
        ASSERT_NE(rig, nullptr);
        ASSERT_EQ(rig->frontWheels.size(), 2u);
        ASSERT_EQ(rig->rearWheels.size(), 2u);
        // In the car's own space the front wheels lie at the larger z, and index 0 of the front
        // pair is the wheel at the smaller x. Code that indexes the wheels can rely on this order.
        EXPECT_GT(rig->frontWheels[0]->localPosition().z, rig->rearWheels[0]->localPosition().z);
        EXPECT_LT(rig->frontWheels[0]->localPosition().x, rig->frontWheels[1]->localPosition().x);
        EXPECT_EQ(body->centerOfMass(), rig->centerOfMass);
        // Colliders on every part, each on the car's layer.
        const auto colliders = car->getComponentsInChildren<engine::Collider>(true);
        EXPECT_GE(colliders.size(), 2u);
        for (auto* c : colliders) EXPECT_EQ(c->gameObject().layer(), car->layer());
        // Holds for every id in the loop, the police car included.
        EXPECT_EQ(car->layer(), 11);
        // Three levels of detail, painted with the car's shared paint.
        auto* lod = car->getComponent<engine::LODGroup>();
        ASSERT_NE(lod, nullptr);
        EXPECT_EQ(lod->lodCount(), 3);
        auto* lod0 = car->transform().find("Body_LOD0")->gameObject().getComponent<engine::MeshRenderer>();
        ASSERT_NE(lod0, nullptr);
        EXPECT_EQ(lod0->sharedMaterial().get(), CarTemplates::paint(id).get());
        paints.insert(lod0->sharedMaterial().get());
        // A fingerprint of the body: triangle count times 1000 plus the length in whole
        // centimetres. A body of 5000 triangles and 4.5 m gives 5000450. The two parts stay apart
        // as long as a body is shorter than 10 m.
        bodies.insert(lod0->mesh()->triangleCount() * 1000 + static_cast<std::size_t>(lod0->mesh()->bounds().size().z * 100));
        const auto* lod2 = car->transform().find("Body_LOD2")->gameObject().getComponent<engine::MeshRenderer>();
        EXPECT_LT(lod2->mesh()->triangleCount(), lod0->mesh()->triangleCount());
        // The children the race presumes.
        EXPECT_NE(rig->backLight[0], nullptr);
        EXPECT_NE(rig->backLight[1], nullptr);
        EXPECT_EQ(rig->nitro.size(), 2u);
        EXPECT_NE(rig->sparkLeft, nullptr);
        EXPECT_NE(rig->sparkRight, nullptr);
        EXPECT_NE(rig->smoke, nullptr);
        EXPECT_NE(rig->lightBlast, nullptr);
        EXPECT_EQ(rig->orderNumber.size(), 6u);
        EXPECT_NE(rig->playerName, nullptr);
        ASSERT_NE(rig->shadow, nullptr);
        EXPECT_NE(rig->shadow->getComponent<engine::BlobShadow>(), nullptr);
        // The vehicle model holds what it drives with.
        auto* data = car->getComponent<CarData>();
        ASSERT_NE(data, nullptr);
        // Compared by pointer: the vehicle model must move the very body and wheels that belong to
        // this instance, not equal ones elsewhere.
        EXPECT_EQ(data->rigidbody, body);
        EXPECT_EQ(data->frontWheels, rig->frontWheels);
        EXPECT_EQ(data->rearWheels, rig->rearWheels);
        EXPECT_EQ(data->centerOfMass, rig->centerOfMass);
        EXPECT_FLOAT_EQ(data->wheelRadius, rig->wheelRadius);
        EXPECT_FLOAT_EQ(data->suspensionRange, 0.1f);
        EXPECT_EQ(data->backLight[0], rig->backLight[0]);
        EXPECT_EQ(data->sparkLeft, rig->sparkLeft);
        EXPECT_NE(data->nitro, nullptr);
        EXPECT_NE(data->smoke, nullptr);
        EXPECT_NE(data->lightBlastController, nullptr);
        EXPECT_NE(data->OrderNumberController, nullptr);
        EXPECT_NE(data->playerAvatarController, nullptr);
        const bool police = id == GameData::POLICE;
        // The chain is true only when both halos and both lights exist, so it must hold for the
        // police car and fail for the others.
        EXPECT_EQ(rig->redHalo != nullptr && rig->blueHalo != nullptr && rig->redLight && rig->blueLight, police);
    }
    // The set holds material addresses, so two cars sharing one paint would leave fewer than 15.
    // The body check is looser and lets up to three fingerprints repeat.
    EXPECT_EQ(paints.size(), 15u);
    EXPECT_GE(bodies.size(), 12u) << "bodies should differ from car to car";
}

TEST_F(CarTemplatesTest, PaintIsSharedBetweenInstances) {
    auto* a = CarTemplates::build(GameData::AUDI_R8, {}, glm::quat(1, 0, 0, 0));
    auto* b = CarTemplates::build(GameData::AUDI_R8, {}, glm::quat(1, 0, 0, 0));
    auto* ra = a->transform().find("Body_LOD1")->gameObject().getComponent<engine::MeshRenderer>();
    auto* rb = b->transform().find("Body_LOD1")->gameObject().getComponent<engine::MeshRenderer>();
    EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
    // Changed through the template after both cars were built, so the new colour reaches b only if
    // it still uses that same material.
    CarTemplates::paint(GameData::AUDI_R8)->setColor({0, 1, 0, 1});
    EXPECT_EQ(rb->sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
}

TEST_F(CarTemplatesTest, AMissingFileLogsAndStillBuildsEveryCar) {
    const char* old = std::getenv("VANTOREL_SOURCE_DIR");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string saved = old ? old : "";
    setenv("VANTOREL_SOURCE_DIR", "/nonexistent", 1);
    CarTemplates::reload();
    // Capture starts after reload and still sees the message, so the file is read on the first use
    // of the templates, here by all(), and not by reload itself.
    engine::LogCapture log;
    EXPECT_EQ(CarTemplates::all().size(), 15u);
    EXPECT_TRUE(log.contains("cannot read"));
    EXPECT_NE(engine::Resources::instantiate(GameData::getCarPrefab(GameData::POLICE)), nullptr);
    setenv("VANTOREL_SOURCE_DIR", saved.c_str(), 1);
    // Without this the fallback cars would stay loaded after the directory is restored.
    CarTemplates::reload();
}
