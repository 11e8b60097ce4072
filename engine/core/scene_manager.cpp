/*
 * Keeps scene builders by name and swaps the world from one scene to another. loadScene and
 * loadSceneAsync check the name and note a request; endOfFrame carries it out, so objects are not
 * destroyed under the code that asked. loadSceneNow loads at once instead. These paths meet in
 * applyLoad, and the registry and both kinds of request live in one shared state.
 */
#include "engine/core/scene_manager.hpp"

#include <map>

#include "engine/core/log.hpp"
#include "engine/core/time_state.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string active;
    std::string pending;                     // a plain load asked for this frame
    std::shared_ptr<AsyncOperation> async;   // a background load under way
};

SceneState& state() {
    static SceneState s;
    return s;
}

// Background loads take a few frames, as a real load would, so that progress can be shown.
constexpr float kAsyncProgressPerFrame = 0.3f;

// The old objects go before the builder runs, or its new objects would be destroyed with them.
// Name and load time are set first too, so a builder already sees its own scene as active and
// timeSinceLevelLoad() at 0.
void applyLoad(const std::string& name) {
    auto it = state().builders.find(name);
    if (it == state().builders.end()) return;
    World::get().destroyAll(/*keepPersistent=*/true);
    state().active = name;
    Time::state().levelLoadTime = Time::state().time;
    Log::info("scene: " + name);
    it->second();
}

} // namespace

// The returned function holds a plain pointer to the operation, which must therefore outlive it.
std::function<bool()> AsyncOperation::waitCondition() const {
    return [this] { return done_; };
}

void SceneManager::registerScene(std::string name, Builder builder) { state().builders[std::move(name)] = std::move(builder); }

bool SceneManager::hasScene(std::string_view name) { return state().builders.find(name) != state().builders.end(); }

std::vector<std::string> SceneManager::sceneNames() {
    std::vector<std::string> names;
    for (auto& [name, builder] : state().builders) names.push_back(name);
    return names;
}

bool SceneManager::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("unknown scene '" + std::string(name) + "'; load ignored");
        return false;
    }
    state().pending = std::string(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!hasScene(name)) {
        Log::error("unknown scene '" + std::string(name) + "'; load ignored");
        // Already done, so a routine waiting on it goes on at once; progress stays 0.
        op->done_ = true;
        return op;
    }
    op->scene_ = std::string(name);
    state().async = op;
    return op;
}

const std::string& SceneManager::activeSceneName() { return state().active; }

bool SceneManager::loadPending() { return !state().pending.empty() || state().async; }

void SceneManager::endOfFrame() {
    if (!state().pending.empty()) {
        // Taken out before the load, so a load that the builder asks for is kept for the next
        // call.
        std::string name = std::move(state().pending);
        state().pending.clear();
        applyLoad(name);
        return;
    }
    if (auto op = state().async) {
        // Progress goes 0.3, 0.6, 0.9 over three calls; the fourth applies the load if activation
        // is allowed.
        if (op->progress_ < 0.9f) {
            op->progress_ = std::min(0.9f, op->progress_ + kAsyncProgressPerFrame);
        } else if (op->allowSceneActivation) {
            // Let go before the builder runs, so a background load started there is not lost.
            state().async.reset();
            applyLoad(op->scene_);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
}

bool SceneManager::loadSceneNow(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("unknown scene '" + std::string(name) + "'; load ignored");
        return false;
    }
    applyLoad(std::string(name));
    return true;
}

void SceneManager::resetStateForTests() {
    state().active.clear();
    state().pending.clear();
    state().async.reset();
}

void SceneManager::clearRegistryForTests() { state().builders.clear(); }

} // namespace engine
