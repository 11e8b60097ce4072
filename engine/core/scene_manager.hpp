#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Progress of a background scene load; the load itself is applied at the end of a frame.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, the load stops at 0.9 and waits.
    bool allowSceneActivation = true;
    // An AsyncOperation can be awaited by a routine through WaitUntil{op.waitCondition()}.
    std::function<bool()> waitCondition() const;

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
};

// Scenes are builders registered by name. A load replaces every object not kept on load with
// what the builder makes; it is applied at the end of the frame in which it was asked for.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void registerScene(std::string name, Builder builder);
    static bool hasScene(std::string_view name);
    static std::vector<std::string> sceneNames();

    // An unknown name is logged and changes nothing (returns false).
    static bool loadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    static const std::string& activeSceneName();
    static bool loadPending();

    // Frame loop: advances background loads and applies a requested load.
    static void endOfFrame();
    // Applies a load at once, outside the frame loop (program start, tests).
    static bool loadSceneNow(std::string_view name);

    static void resetStateForTests();
    static void clearRegistryForTests();
};

} // namespace engine
