// A race-sized scene on the real OpenGL backend at 800 x 480: a 3 km road loop with barriers,
// terrain and scenery, seven cars of about 3,600 triangles each with three levels of detail (as
// the game's cars have), particles and a HUD-sized 2D layer. The second benchmark forces every
// car to its full-detail level. Needs an X server; run as
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 ./bench_render_race_scene
// and read frames per second (wall clock) from items_per_second.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/lod_group.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"

using namespace engine;

namespace {

// Distances along the track are in metres along the base circle, so s from 0 to 3000 is one full
// turn with a radius of about 477 m.
constexpr float kTrackLength = 3000.0f;
constexpr float kRadius = kTrackLength / 6.2831853f;
constexpr float kRoadWidth = 14.0f;

// Accepts s beyond one lap: the wobble and the hills use whole multiples of the angle, so s = 3000
// lands on s = 0 again and the loop closes without a step. The radius swings between about 437 and
// 517 m, so s only approximates the real distance driven.
glm::vec3 trackPoint(float s) {
    const float a = s / kRadius;
    // A loop with some wobble and gentle hills.
    const float r = kRadius + 40.0f * std::sin(3.0f * a);
    return {r * std::sin(a), 6.0f * std::sin(2.0f * a), r * std::cos(a)};
}

// Unit direction of travel, taken from the chord to the point 1 m further on, so it includes the
// slope of the hills.
glm::vec3 trackForward(float s) { return glm::normalize(trackPoint(s + 1.0f) - trackPoint(s)); }

// A road chunk from s0 to s1 as one ribbon mesh.
std::shared_ptr<Mesh> roadChunk(float s0, float s1) {
    // The chunk must be at least 5 m long, because steps is used as a divisor. A 100 m chunk gives
    // 20 steps: 21 rows, 42 vertices and 40 triangles.
    auto m = Mesh::create("Road");
    const int steps = static_cast<int>((s1 - s0) / 5.0f);
    for (int i = 0; i <= steps; ++i) {
        const float s = s0 + (s1 - s0) * i / steps;
        const glm::vec3 p = trackPoint(s), f = trackForward(s);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        m->positions.push_back(p - right * (kRoadWidth * 0.5f));
        m->positions.push_back(p + right * (kRoadWidth * 0.5f));
        m->normals.insert(m->normals.end(), {{0, 1, 0}, {0, 1, 0}});
        // v follows the track distance and not the chunk, so it runs on over a border: the first
        // chunk ends at v = 10 and the second starts there.
        m->uvs.insert(m->uvs.end(), {{0, s / 10.0f}, {1, s / 10.0f}});
        if (i > 0) {
            // b is the left vertex of this row and b - 2 the left one of the row before. For i = 1
            // the triangles are 0, 2, 3 and 0, 3, 1, both wound the same way, with their cross
            // product pointing up.
            const std::uint32_t b = 2 * i;
            m->indices.insert(m->indices.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
        }
    }
    m->markModified();
    return m;
}

// Builds the full-detail car in two index ranges, the body first and the wheels after it, so that
// each range can take its own material.
std::shared_ptr<Mesh> carMesh() {
    auto car = Mesh::create("Car");
    Mesh body("Body");
    body.append(*primitives::sphere(1.0f, 48, 30), glm::scale(glm::mat4(1.0f), {1.0f, 0.55f, 2.2f}));
    body.append(*primitives::sphere(1.0f, 24, 12), glm::scale(glm::translate(glm::mat4(1.0f), {0, 0.45f, -0.2f}), {0.8f, 0.4f, 1.1f}));
    car->append(body, glm::mat4(1.0f));
    // Read after the body and before the wheels are appended; this count is the border between the
    // two sub-meshes.
    const auto bodyIndices = static_cast<std::uint32_t>(car->indices.size());
    for (int w = 0; w < 4; ++w) {
        // The low bit of w picks the side and the high bit the axle: w = 0 gives x = -0.95, z =
        // -1.4 and w = 3 gives x = 0.95, z = 1.4.
        const glm::vec3 at((w % 2 ? 1.0f : -1.0f) * 0.95f, -0.35f, (w / 2 ? 1.0f : -1.0f) * 1.4f);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        // Applied to the vertices before the translation, so the cylinder is tipped onto its side
        // about its own centre and then moved to its corner.
        m = glm::rotate(m, glm::radians(90.0f), {0, 0, 1});
        car->append(*primitives::cylinder(0.38f, 0.3f, 20), m);
    }
    car->subMeshes = {{0, bodyIndices}, {bodyIndices, static_cast<std::uint32_t>(car->indices.size()) - bodyIndices}};
    return car;
}

// What build() hands to place() and run(). The hud hook must be removed by run(), and triangles
// counts one full-detail car, not the scene.
struct RaceScene {
    std::vector<GameObject*> cars;
    GameObject* camera = nullptr;
    HookId hud;
    std::size_t triangles = 0;
};

RaceScene build(bool fullDetail) {
    RaceScene scene;
    Lighting& l = RenderSettings::lighting();
    // Starts from default lighting so that settings left by an earlier benchmark don't carry over.
    l = Lighting{};
    l.fog = true;
    l.fogStart = 300.0f;
    l.fogEnd = 1800.0f;

    auto asphalt = Material::create("Asphalt");
    asphalt->setColor({0.25f, 0.25f, 0.27f, 1});
    auto grass = Material::create("Grass");
    grass->setColor({0.3f, 0.55f, 0.25f, 1});
    auto barrier = Material::create("Barrier");
    barrier->setColor({0.85f, 0.85f, 0.8f, 1});
    auto trunk = Material::create("Trunk");
    trunk->setColor({0.4f, 0.25f, 0.1f, 1});
    auto leaves = Material::create("Leaves");
    leaves->setColor({0.15f, 0.45f, 0.15f, 1});
    auto building = Material::create("Building");
    building->setColor({0.7f, 0.65f, 0.55f, 1});

    // Terrain in tiles, so that the ones behind the camera are culled.
    const float tile = 250.0f;
    auto tileMesh = primitives::plane({tile, tile}, 4);
    // Ten by ten tiles cover -1250 to 1250 m on both axes, well outside the loop's largest radius
    // of about 517 m.
    for (int x = -5; x < 5; ++x)
        for (int z = -5; z < 5; ++z) {
            GameObject* g = GameObject::create("Terrain");
            g->transform().setPosition({(x + 0.5f) * tile, -0.3f, (z + 0.5f) * tile});
            g->addComponent<MeshRenderer>(tileMesh, grass);
        }
    // Road and barriers in 100 m chunks.
    auto post = primitives::box({0.4f, 1.0f, 0.4f});
    for (float s = 0; s < kTrackLength; s += 100.0f) {
        GameObject* road = GameObject::create("Road");
        road->addComponent<MeshRenderer>(roadChunk(s, s + 100.0f), asphalt);
        auto rail = Mesh::create("Barrier");
        for (float t = s; t < s + 100.0f; t += 4.0f) {
            const glm::vec3 p = trackPoint(t), f = trackForward(t);
            const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
            // Posts stand 8 m from the centre line, 1 m outside the road edge, and are raised by
            // half their height. The 25 pairs of a chunk are merged into one mesh, so they need
            // one renderer and not fifty.
            for (float side : {-1.0f, 1.0f}) rail->append(*post, glm::translate(glm::mat4(1.0f), p + right * side * (kRoadWidth * 0.5f + 1.0f) + glm::vec3(0, 0.5f, 0)));
        }
        GameObject* b = GameObject::create("Barrier");
        b->addComponent<MeshRenderer>(rail, barrier);
    }
    // Scenery: trees and buildings beside the road, each its own object with shared meshes.
    auto trunkMesh = primitives::cylinder(0.3f, 3.0f, 8);
    auto crownMesh = primitives::sphere(1.8f, 8, 5);
    auto houseMesh = primitives::box({10, 8, 10});
    int n = 0;
    // Gives 400 places on alternating sides: every fifth is a house (80), the rest are trees
    // (320).
    for (float s = 0; s < kTrackLength; s += 7.5f, ++n) {
        const glm::vec3 p = trackPoint(s), f = trackForward(s);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        const float side = n % 2 ? 1.0f : -1.0f;
        if (n % 5 == 0) {
            GameObject* h = GameObject::create("House");
            h->transform().setPosition(p + right * side * 30.0f + glm::vec3(0, 4, 0));
            h->addComponent<MeshRenderer>(houseMesh, building);
        } else {
            GameObject* t = GameObject::create("Tree");
            // The n % 7 term varies the distance from the centre line between 14 and 20 m: n = 8
            // puts a tree 15 m out on the left.
            t->transform().setPosition(p + right * side * (14.0f + (n % 7)) + glm::vec3(0, 1.5f, 0));
            t->addComponent<MeshRenderer>(trunkMesh, trunk);
            GameObject* c = GameObject::create("Crown");
            c->transform().setParent(&t->transform(), false);
            // Relative to the trunk's centre, which is 1.5 m up, so the crown's centre is 4 m
            // above track height and its lower part covers the trunk's top.
            c->transform().setLocalPosition({0, 2.5f, 0});
            c->addComponent<MeshRenderer>(crownMesh, leaves);
        }
    }
    // Seven cars, each with its own paint, a wheel material and two coarser levels of detail.
    auto car = carMesh();
    // Has no separate wheel range, so the wheels of this level are drawn in the car's paint.
    auto carMid = Mesh::create("CarMid");
    carMid->append(*primitives::sphere(1.0f, 20, 12), glm::scale(glm::mat4(1.0f), {1.0f, 0.55f, 2.2f}));
    for (int w = 0; w < 4; ++w)
        carMid->append(*primitives::cylinder(0.38f, 0.3f, 8),
                       glm::rotate(glm::translate(glm::mat4(1.0f), {(w % 2 ? 0.95f : -0.95f), -0.35f, (w / 2 ? 1.4f : -1.4f)}),
                                   glm::radians(90.0f), {0, 0, 1}));
    auto carLow = Mesh::create("CarLow");
    // The box has the same outer size as the scaled body sphere, so the car keeps its extent when
    // the level changes.
    carLow->append(*primitives::box({2.0f, 1.1f, 4.4f}), glm::mat4(1.0f));
    auto wheels = Material::create("Tyres");
    wheels->setColor({0.08f, 0.08f, 0.08f, 1});
    for (int i = 0; i < 7; ++i) {
        GameObject* root = GameObject::create("Car " + std::to_string(i));
        auto paint = Material::create("Paint " + std::to_string(i));
        paint->setColor({0.2f + 0.1f * i, 0.1f, 0.9f - 0.1f * i, 1});
        GameObject* hi = GameObject::create("LOD0");
        hi->transform().setParent(&root->transform(), false);
        auto* r0 = hi->addComponent<MeshRenderer>(car, paint);
        // Replaces the single paint from the constructor; the order must match the sub-meshes of
        // carMesh(), body then wheels.
        r0->setSharedMaterials({paint, wheels});
        GameObject* mid = GameObject::create("LOD1");
        mid->transform().setParent(&root->transform(), false);
        auto* r1 = mid->addComponent<MeshRenderer>(carMid, paint);
        GameObject* lo = GameObject::create("LOD2");
        lo->transform().setParent(&root->transform(), false);
        auto* r2 = lo->addComponent<MeshRenderer>(carLow, paint);
        auto* lod = root->addComponent<LODGroup>();
        // Ordered from finest to coarsest with falling thresholds; index 0 is the level that
        // forceLOD(0) pins.
        lod->setLODs({{0.15f, {r0}}, {0.03f, {r1}}, {0.004f, {r2}}});
        if (fullDetail) lod->forceLOD(0);
        // Nitro flames at the back.
        GameObject* flame = GameObject::create("Nitro");
        flame->transform().setParent(&root->transform(), false);
        // Just behind the body, whose rear end is at z = -2.4 + 0.2 = -2.2; the half turn below
        // points the flame's forward axis away from the car.
        flame->transform().setLocalPosition({0, 0, -2.4f});
        flame->transform().setLocalEulerAngles({0, 180, 0});
        auto* ps = flame->addComponent<ParticleSystem>();
        ps->rateOverTime = 40;
        ps->startLifetime = {0.3f, 0.5f};
        ps->startSpeed = {4, 6};
        ps->startSize = {0.3f, 0.6f};
        ps->startColor = {1.0f, 0.5f, 0.2f, 1};
        scene.cars.push_back(root);
    }
    scene.triangles = car->triangleCount();

    scene.camera = GameObject::create("Main Camera");
    auto* cam = scene.camera->addComponent<Camera>();
    // Lies beyond the fog's end at 1800 m, so geometry is fully fogged before the far plane cuts
    // it.
    cam->setFarClipPlane(2000.0f);

    // HUD-sized 2D: bars, icons and a dozen labels.
    scene.hud = Engine::addHook(FramePhase::Gui, [] {
        Canvas::setMatrix(Canvas::virtualFrameMatrix());
        // Three rows of ten: i = 29 lands at x = 478, y = 70.
        for (int i = 0; i < 30; ++i) Canvas::drawRect({10.0f + (i % 10) * 52.0f, 10.0f + (i / 10) * 30.0f, 48, 24}, {0.1f, 0.1f, 0.1f, 0.6f});
        TextSettings t;
        t.size = 20;
        for (int i = 0; i < 12; ++i) Canvas::drawText({600, 20.0f + i * 30.0f, 190, 28}, "Lap 2/3  1:05.250", t);
        Canvas::drawRect({620, 380, 160, 90}, {1, 1, 1, 0.3f});
    });
    return scene;
}

// Moves the cars and the camera to track distance s without physics; s may grow past one lap.
void place(RaceScene& scene, float s) {
    for (std::size_t i = 0; i < scene.cars.size(); ++i) {
        // Cars are 12 m apart, with odd ones 3 m further on and in the right lane: car 0 is at s
        // on the left, car 1 at s + 15 on the right.
        const float cs = s + 12.0f * static_cast<float>(i) + (i % 2 ? 3.0f : 0.0f);
        const glm::vec3 f = trackForward(cs);
        const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        scene.cars[i]->transform().setPosition(trackPoint(cs) + right * (i % 2 ? 3.0f : -3.0f) + glm::vec3(0, 0.9f, 0));
        // The left-handed variant turns local +z onto the direction of travel, which keeps the
        // flames at -z behind the car.
        scene.cars[i]->transform().setRotation(glm::quatLookAtLH(f, glm::vec3(0, 1, 0)));
    }
    const glm::vec3 f = trackForward(s);
    scene.camera->transform().setPosition(trackPoint(s) - f * 9.0f + glm::vec3(0, 3.5f, 0));
    scene.camera->transform().lookAt(trackPoint(s + 15.0f) + glm::vec3(0, 1, 0));
}

// Resets the engine, opens the display, builds the scene, times the frames, reads the counters and
// only then tears down.
void run(benchmark::State& state, bool fullDetail) {
    Engine::resetForTests();
    const auto o = Display::offscreen(800, 480);
    auto display = Display::open(o);
    if (!display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    RaceScene scene = build(fullDetail);
    float s = 0.0f;
    place(scene, s);
    for (int i = 0; i < 5; ++i) Engine::runFrame(1.0f / 60.0f); // warm up: uploads, atlases
    for (auto _ : state) {
        // Half a metre per 1/60 s frame, so the cars move at 30 m/s and the view changes
        // throughout the run.
        s += 0.5f;
        place(scene, s);
        Engine::runFrame(1.0f / 60.0f);
        // Inside the timed loop, so that a frame's drawing work is counted with that frame.
        display->renderer().finish();
    }
    // These counters describe the last frame alone, not an average, and are read before the
    // teardown below.
    const FrameStats& stats = RenderSystem::lastFrame();
    state.counters["draws"] = static_cast<double>(stats.draws);
    state.counters["culled"] = static_cast<double>(stats.culled);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["car_triangles"] = static_cast<double>(scene.triangles);
    state.counters["gl_draw_calls"] = static_cast<double>(display->renderer().drawCallsLastFrame());
    // One item per frame, which makes items_per_second the frame rate.
    state.SetItemsProcessed(state.iterations());
    Engine::removeHook(scene.hud);
    Engine::resetForTests();
    // The render system goes before the display whose renderer it draws with.
    RenderSystem::uninstall();
    display.reset();
}

void BM_RenderRaceScene(benchmark::State& state) { run(state, false); }
void BM_RenderRaceSceneFullDetailCars(benchmark::State& state) { run(state, true); }

} // namespace

// Real time drives both the 3 s minimum and the reported rate, so time spent outside this thread's
// own CPU time counts too.
BENCHMARK(BM_RenderRaceScene)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_RenderRaceSceneFullDetailCars)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
