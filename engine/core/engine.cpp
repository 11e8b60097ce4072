/*
 * Advances the clocks, then drives components, hooks and routines through one frame in a fixed
 * order. Hooks sit in one list sorted by order, and each phase picks its own from it. Destroys and
 * scene changes come last, so the earlier phases of a frame work on objects that are still there.
 */
#include "engine/core/engine.hpp"

#include <algorithm>

#include "engine/core/routine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time_state.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

struct Hook {
    std::uint64_t id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};

struct LoopState {
    std::vector<Hook> hooks;
    std::uint64_t nextHookId = 1;
    bool quit = false;
};

LoopState& loop() {
    static LoopState s;
    return s;
}

// Because of the copy, a hook removed by an earlier one still runs in this pass, and an added one
// waits for the phase's next run.
void runHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<std::function<void()>> due;
    for (const Hook& h : loop().hooks)
        if (h.phase == phase) due.push_back(h.fn);
    for (auto& fn : due) fn();
}

// A step counts when the accumulated time reaches it, give or take rounding of the sum.
constexpr double kStepTolerance = 1e-7;

} // namespace

void Engine::runFrame(float unscaledDeltaSeconds) {
    Time::State& t = Time::state();
    const double raw = std::max(0.0f, unscaledDeltaSeconds);
    const double unscaled = std::min(raw, t.maximumDelta);
    t.unscaledDelta = unscaled;
    t.delta = unscaled * t.timeScale;
    t.frameCount += 1;
    t.unscaledTime += unscaled;
    // Real time takes the uncapped delta, so it runs ahead of unscaledTime after a long stall.
    t.realtime += raw;
    t.time += t.delta;

    World& world = World::get();
    runHooks(FramePhase::Input);

    t.fixedAccumulator += t.delta;
    // With 0.02 s steps, 0.05 s of accumulated time runs two and carries 0.01 s over. The time
    // scale is read again before each step, so a step that sets it to 0 ends the loop.
    while (t.timeScale > 0.0f && t.fixedAccumulator + kStepTolerance >= t.fixedDelta) {
        t.fixedAccumulator -= t.fixedDelta;
        t.fixedTime += t.fixedDelta;
        t.inFixedStep = true;
        world.dispatchFixedUpdate();
        runHooks(FramePhase::FixedStep);
        t.inFixedStep = false;
    }

    world.dispatchUpdate();
    runHooks(FramePhase::Update);
    RoutineScheduler::resumeFrame();
    world.dispatchLateUpdate();
    runHooks(FramePhase::Render);
    runHooks(FramePhase::Gui);
    RoutineScheduler::resumeEndOfFrame();
    runHooks(FramePhase::EndOfFrame);
    world.processDestroys();
    SceneManager::endOfFrame();
}

HookId Engine::addHook(FramePhase phase, std::function<void()> hook, int order) {
    auto& hooks = loop().hooks;
    const std::uint64_t id = loop().nextHookId++;
    // Inserting before the first larger order keeps equal orders in registration order: a new 0
    // among 0, 0, 5 goes third.
    auto pos = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.order > order; });
    hooks.insert(pos, Hook{id, phase, order, std::move(hook)});
    return HookId{id};
}

void Engine::removeHook(HookId id) {
    std::erase_if(loop().hooks, [&](const Hook& h) { return h.id == id.value; });
}

void Engine::dispatchOnGUI() {
    World::get().dispatch([](Component& c) { c.onGUI(); });
}

void Engine::sendApplicationPause(bool paused) {
    World::get().dispatch([paused](Component& c) { c.onApplicationPause(paused); });
}

// Just sets a flag: runFrame does not look at it, so the caller has to poll quitRequested.
void Engine::requestQuit() { loop().quit = true; }
bool Engine::quitRequested() { return loop().quit; }

void Engine::shutdown() {
    World::get().destroyAll(/*keepPersistent=*/false);
    World::get().processDestroys();
    RoutineScheduler::clear();
}

void Engine::resetForTests() {
    shutdown();
    // nextHookId is not restarted, so a HookId kept from before the reset cannot remove a newer
    // hook.
    loop().hooks.clear();
    loop().quit = false;
    Time::state() = Time::State{};
    SceneManager::resetStateForTests();
}

} // namespace engine
