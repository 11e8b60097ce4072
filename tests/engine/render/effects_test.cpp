/*
 * Runs whole engine frames against the null renderer and checks what levels of detail, particles,
 * trails, shadows, text and overlays leave behind. A test builds objects in the fixture's world,
 * changes them, calls frame(), and then reads the component's own counts or the draw records. The
 * records cover the latest frame, so a moved transform or changed setting shows up there after the
 * next frame(). Timing expectations follow from the frame step, 1/30 s unless a test passes its
 * own.
 */
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/trail_renderer.hpp"
#include "render_fixture.hpp"

using namespace engine;

namespace {

// Both pointers are borrowed: nothing here deletes them, and the fixture resets the engine around
// each test.
struct LodCar {
    GameObject* root;
    LODGroup* group;
};

// The three levels share the same box shape, so the child's name is the one thing that tells which
// level was drawn. Tests move the root alone and rely on the parenting to carry the children
// along.
LodCar makeLodCar(const glm::vec3& at) {
    GameObject* root = GameObject::create("Car");
    root->transform().setPosition(at);
    auto* group = root->addComponent<LODGroup>();
    std::vector<LOD> lods;
    // The values fall with the index, so a car that looks smaller moves on to a later child, and
    // below the last value nothing is drawn.
    const float thresholds[] = {0.3f, 0.1f, 0.02f};
    for (int i = 0; i < 3; ++i) {
        GameObject* child = GameObject::create("LOD" + std::to_string(i));
        child->transform().setParent(&root->transform(), false);
        auto* r = child->addComponent<MeshRenderer>(primitives::box({2, 1, 4}), Material::create("Paint"));
        lods.push_back({thresholds[i], {r}});
    }
    group->setLODs(std::move(lods));
    return {root, group};
}

// Gives the names in draw order and leaves out sprites and full-screen quads. An empty list means
// that no mesh was drawn at all.
std::vector<std::string> drawnObjects(NullRenderer& null) {
    std::vector<std::string> out;
    for (const auto& r : null.find(DrawRecord::Type::Mesh)) out.push_back(r.object);
    return out;
}

} // namespace

TEST_F(RenderFixture, LevelOfDetailFollowsScreenSizeUnlessForced) {
    LodCar car = makeLodCar({0, 0, 5});
    struct Case {
        float z;
        std::vector<std::string> drawn;
    } cases[] = {{5, {"LOD0"}}, {30, {"LOD1"}}, {100, {"LOD2"}}, {900, {}}};
    // One car serves all the distances, so the level has to be chosen anew from frame to frame. At
    // 900 it is smaller than the last threshold, hence the empty list.
    for (const Case& c : cases) {
        car.root->transform().setPosition({0, 0, c.z});
        frame();
        EXPECT_EQ(drawnObjects(null()), c.drawn) << "at " << c.z;
    }
    // Back at 5 the automatic choice is LOD0, so LOD2 in the next check can come from the forced
    // level alone.
    car.root->transform().setPosition({0, 0, 5});
    car.group->forceLOD(2);
    frame();
    EXPECT_EQ(drawnObjects(null()), std::vector<std::string>{"LOD2"});
    car.group->forceLOD(7); // past the last level: the last one
    frame();
    EXPECT_EQ(drawnObjects(null()), std::vector<std::string>{"LOD2"});
    // A negative level hands the choice back to screen size, which at this distance gives LOD0
    // again.
    car.group->forceLOD(-1);
    frame();
    EXPECT_EQ(drawnObjects(null()), std::vector<std::string>{"LOD0"});
}

TEST_F(RenderFixture, ParticlesEmitAtTheirRateScaledByPlaybackSpeedAndStopWithTimeScale) {
    struct Case {
        float speed;
        float timeScale;
        int expect;
    } cases[] = {{1, 1, 30}, {2, 1, 60}, {1, 0, 0}, {0.5f, 1, 15}};
    // Thirty frames of 1/30 s make one second, so the expected count is 30 x speed x time scale:
    // 30 x 2 x 1 = 60, and 30 x 0.5 x 1 = 15.
    for (const Case& c : cases) {
        GameObject* go = GameObject::create("Smoke");
        go->transform().setPosition({0, 0, 10});
        auto* ps = go->addComponent<ParticleSystem>();
        ps->rateOverTime = 30;
        // Five seconds outlast the run even at double speed, so no particle dies and the live
        // count equals the number emitted.
        ps->startLifetime = {5, 5};
        ps->setPlaybackSpeed(c.speed);
        Time::setTimeScale(c.timeScale);
        for (int i = 0; i < 30; ++i) frame();
        // One particle of slack, because the summed float steps can end just before or just after
        // an emission is due.
        EXPECT_NEAR(ps->particleCount(), c.expect, 1) << c.speed << " x " << c.timeScale;
        // Back to normal before the clean-up frame, so that frame does not run with time stopped
        // after the case with scale 0.
        Time::setTimeScale(1.0f);
        GameObject::destroy(go);
        frame();
    }
}

TEST_F(RenderFixture, ParticleStopClearTimeAndRestartOfAFlash) {
    GameObject* go = GameObject::create("Flash");
    go->transform().setPosition({0, 0, 10});
    auto* ps = go->addComponent<ParticleSystem>();
    // Set before the first frame, which must find the system idle.
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    // With the rate at zero, the 12 particles at time 0 are the whole output of this system.
    ps->bursts = {{0.0f, 12}};
    ps->startLifetime = {0.3f, 0.3f};
    frame();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // stop, clear, time 0, play: the burst fires again each time.
    for (int round = 0; round < 2; ++round) {
        ps->stop();
        ps->clear();
        ps->setTime(0);
        ps->play();
        frame();
        EXPECT_EQ(ps->particleCount(), 12) << round;
        EXPECT_TRUE(ps->isPlaying());
        // One second is longer than both the 0.5 s duration and the 0.3 s lifetime, so emission is
        // over and the last particle has died.
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_FALSE(ps->isPlaying()); // a one-shot ends once its particles are gone
    }
    // Stopping keeps live particles until they die; clearing drops them at once.
    ps->play();
    // No stop, clear or rewind this time: play() on a finished one-shot starts it over by itself,
    // or the count below would be zero.
    frame();
    ps->stop();
    frame();
    EXPECT_GT(ps->particleCount(), 0);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Play and stop reach the systems below by default.
    GameObject* child = GameObject::create("Sparks");
    child->transform().setParent(&go->transform(), false);
    auto* sparks = child->addComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    ps->play();
    // No frame runs between these calls and their checks, so the playing state has to change at
    // once in both systems.
    EXPECT_TRUE(sparks->isPlaying());
    // Passing false limits the stop to this system, and the child plays on.
    ps->stop(false);
    EXPECT_TRUE(sparks->isPlaying());
    ps->stop();
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(RenderFixture, ParticlesAgeIntoTheirEndSizeAndColourAndDrawAsOneBatch) {
    GameObject* go = GameObject::create("Nitro");
    go->transform().setPosition({0, 0, 10});
    auto* ps = go->addComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = {0, 0};
    // Equal ends of the ranges and zero speed take chance out of it, so the quad can be measured
    // exactly.
    ps->startSize = {1, 1};
    ps->startLifetime = {1, 1};
    ps->sizeOverLifetimeEnd = 3.0f;
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {1, 0, 0, 0};
    ps->emit(5);
    // The two steps add up to 0.4999 s, just under half of the one-second life. Size is then 1 +
    // (3 - 1) x 0.5 = 2, and both green and alpha have gone from 1 to 0.5.
    frame(0.25f);
    frame(0.25f - 1e-4f);
    const auto draws = null().findObject("Nitro");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawKind::Particles);
    // Five particles with one quad each, two triangles per quad.
    EXPECT_EQ(draws[0].triangles, 10u);
    EXPECT_EQ(draws[0].blend, BlendMode::Additive);
    // Halfway through life: twice the size, half faded towards red.
    const Mesh& m = *draws[0].meshPtr;
    // Vertices 0 and 2 are opposite corners of the first quad, so the distance is its diagonal: 2
    // x 1.414 = 2.83.
    EXPECT_NEAR(glm::distance(m.positions[0], m.positions[2]), 2.0f * std::sqrt(2.0f), 0.02f);
    EXPECT_NEAR(m.colors[0].g, 0.5f, 0.01f);
    EXPECT_NEAR(m.colors[0].a, 0.5f, 0.01f);
}

TEST_F(RenderFixture, TrailsGrowFadeAndRestartAfterBeingSwitchedOff) {
    GameObject* go = GameObject::create("Skid");
    auto* trail = go->addComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    // Each step of 1 exceeds the minimum distance of 0.5, so each frame adds a point. The ten
    // frames take 0.5 s in total, too short for the first point to expire.
    for (int i = 0; i < 10; ++i) {
        go->transform().setPosition({0, 0, 5.0f + i});
        frame(0.05f);
    }
    EXPECT_EQ(trail->positionCount(), 10);
    EXPECT_EQ(null().findObject("Skid").size(), 1u);
    // Ten points make nine segments of two triangles each.
    EXPECT_EQ(null().findObject("Skid")[0].triangles, 18u);
    // Standing still adds nothing; old points fade out after `time`.
    for (int i = 0; i < 30; ++i) frame(0.05f);
    // The 1.5 s wait exceeds the one-second life. One point may remain at the current position,
    // but a single point makes no segment to draw.
    EXPECT_LE(trail->positionCount(), 1);
    EXPECT_TRUE(null().findObject("Skid").empty());
    // Off: no growth and no draw. On again somewhere else: no segment back to the old spot.
    trail->clear();
    go->transform().setPosition({0, 0, 5});
    frame(0.05f);
    go->transform().setPosition({0, 0, 6});
    frame(0.05f);
    trail->setEnabled(false);
    go->transform().setPosition({20, 0, 6});
    frame(0.05f);
    // Switching off keeps the two points already laid and hides them.
    EXPECT_EQ(trail->positionCount(), 2);
    EXPECT_TRUE(null().findObject("Skid").empty());
    trail->setEnabled(true);
    frame(0.05f);
    go->transform().setPosition({20, 0, 7});
    frame(0.05f);
    // Two old points plus two new ones, at z 6 and z 7. A joined trail of four points would have
    // three segments and 6 triangles instead of 4.
    EXPECT_EQ(trail->positionCount(), 4);
    const auto draws = null().findObject("Skid");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].triangles, 4u); // two ribbons of one segment each
    EXPECT_LT(draws[0].meshPtr->bounds().size().x, 25.0f);
}

TEST_F(RenderFixture, ShadowsTextAndTheFullScreenQuadAreDrawnInFrameOrder) {
    GameObject* car = GameObject::create("Car");
    car->transform().setPosition({0, -1, 10});
    auto* shadow = car->addComponent<BlobShadow>();
    shadow->size = {2, 4};
    GameObject* tag = GameObject::create("Name");
    tag->transform().setPosition({0, 1, 10});
    auto* text = tag->addComponent<TextMesh>();
    text->setText("Player");
    text->setCharacterSize(0.5f);
    // An overlay at the end of the frame goes over everything.
    auto fade = Engine::addHook(FramePhase::EndOfFrame, [] { Graphics::drawFullScreenQuad({0, 0, 0, 0.5f}); });
    // Added after the fade hook and yet expected before it in the records: the frame phase sets
    // the order, not the order of registration.
    auto gui = Engine::addHook(FramePhase::Gui, [] { Canvas::drawRect({10, 10, 50, 50}, {1, 1, 1, 1}); });
    frame();
    const auto all = null().records();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].kind, DrawKind::Shadow);
    EXPECT_EQ(all[1].kind, DrawKind::Text3D);
    EXPECT_EQ(all[1].triangles, 12u); // six glyphs
    EXPECT_EQ(all[2].type, DrawRecord::Type::Sprite);
    EXPECT_EQ(all[3].type, DrawRecord::Type::FullScreen);
    EXPECT_EQ(all[3].color.a, 0.5f);
    // The name is centred on its object.
    EXPECT_NEAR(all[1].meshPtr->bounds().center.x, 0.0f, 0.05f);
    EXPECT_NEAR(all[1].meshPtr->bounds().size().y, 0.5f, 0.2f);
    // The shadow lies flat under the car, its size as set.
    const Bounds sb = all[0].meshPtr->bounds().transformed(all[0].model);
    // The mesh bounds are taken through the model matrix first, so these are world sizes. The
    // second number of the shadow's size runs along z.
    EXPECT_NEAR(sb.size().x, 2.0f, 1e-3f);
    EXPECT_NEAR(sb.size().z, 4.0f, 1e-3f);
    // The shadow floats its own height above the car's origin at y = -1.
    EXPECT_NEAR(sb.center.y, -1.0f + shadow->height, 1e-4f);
    Engine::removeHook(fade);
    Engine::removeHook(gui);
    EXPECT_EQ(null().framesShown(), 1);
}

TEST_F(RenderFixture, ACaptureOnTheNullBackendReportsNoPixels) {
    LogCapture log;
    // Starting values are the opposite of what is expected, so a callback that never runs fails
    // both checks.
    bool called = false, okSeen = true;
    // The callback holds references to locals of this test, so it has to run within the frame()
    // below.
    RenderSystem::captureNextFrame([&](const Image& img, bool ok) {
        called = true;
        okSeen = ok;
        EXPECT_TRUE(img.empty());
    });
    frame();
    EXPECT_TRUE(called);
    EXPECT_FALSE(okSeen);
    EXPECT_TRUE(log.contains("no pixels"));
}
