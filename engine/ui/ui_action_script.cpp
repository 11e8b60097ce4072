/*
 * Plays a list of presses and text entries at set frames. install puts the list in frame order
 * into one shared state and hooks step into the Input phase; step runs the actions that are due,
 * then counts the frame. run asks the retained screens first and then the added targets until one
 * reports success, and logs the outcome. install begins with uninstall, which drops the targets
 * too, so addTarget has to come after install.
 */
#include "engine/ui/ui_action_script.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {
namespace {

struct ScriptState {
    std::vector<UiActionScript::Action> actions; // in frame order
    std::vector<UiActionScript::Target> targets;
    HookId hook;
    long long frame = 0;
};

ScriptState& state() {
    static ScriptState s;
    return s;
}

// "NAME@12" splits into NAME and frame 12; a text without a frame keeps -1.
std::optional<std::pair<std::string, long long>> splitFrame(std::string_view text) {
    long long frame = -1;
    const auto at = text.rfind('@');
    // The last '@' marks the frame: "a@b@3" is "a@b" at frame 3, while "a@b" is refused because
    // "b" is not a number.
    if (at != std::string_view::npos) {
        const auto n = Format::parseInt64(text.substr(at + 1));
        if (!n || *n < 0) return std::nullopt;
        frame = *n;
        text = text.substr(0, at);
    }
    if (text.empty()) return std::nullopt;
    return std::pair{std::string(text), frame};
}

// The retained UI's current screen.
bool onRetainedScreen(const UiActionScript::Action& action) {
    for (UiRoot* root : GameObject::findObjectsOfType<UiRoot>()) {
        // Looked up on the layout first, because the driver's own lookup logs an error for a
        // missing name. The first root that has the control decides the result.
        if (!root->layout().find(action.control)) continue;
        UiDriver driver(*root);
        return action.kind == UiActionScript::Action::Kind::Press ? driver.queuePress(action.control)
                                                                  : driver.setText(action.control, action.text);
    }
    return false;
}

void step() {
    ScriptState& s = state();
    while (!s.actions.empty() && s.actions.front().frame <= s.frame) {
        // Copied and taken off the list before it runs, so pending() no longer counts it and the
        // action does not depend on the list while it runs.
        const UiActionScript::Action action = s.actions.front();
        s.actions.erase(s.actions.begin());
        UiActionScript::run(action);
    }
    ++s.frame;
}

} // namespace

std::optional<UiActionScript::Action> UiActionScript::parsePress(std::string_view text) {
    const auto split = splitFrame(text);
    if (!split) return std::nullopt;
    return Action{Action::Kind::Press, split->first, {}, split->second};
}

std::optional<UiActionScript::Action> UiActionScript::parseType(std::string_view text) {
    const auto split = splitFrame(text);
    if (!split) return std::nullopt;
    // Splits at the first '=', so "name=a=b" types "a=b" into "name". An empty text is accepted,
    // an empty control name is not.
    const auto eq = split->first.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    return Action{Action::Kind::Type, split->first.substr(0, eq), split->first.substr(eq + 1), split->second};
}

void UiActionScript::install(std::vector<Action> actions) {
    uninstall();
    ScriptState& s = state();
    // An action without a frame comes one frame after the one before it.
    long long previous = 0;
    for (Action& a : actions) {
        // Frames -1, 5, -1 become 1, 5, 6.
        if (a.frame < 0) a.frame = previous + 1;
        previous = a.frame;
    }
    // The stable sort keeps actions of the same frame in the order they were given.
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) { return a.frame < b.frame; });
    s.actions = std::move(actions);
    s.frame = 0;
    // After the input poll, so that the taps join this frame's GUI passes.
    s.hook = Engine::addHook(FramePhase::Input, step, 100);
}

void UiActionScript::addTarget(Target target) { state().targets.push_back(std::move(target)); }

void UiActionScript::uninstall() {
    ScriptState& s = state();
    if (s.hook) Engine::removeHook(s.hook);
    s = ScriptState{};
}

std::size_t UiActionScript::pending() { return state().actions.size(); }

bool UiActionScript::run(const Action& action) {
    const std::string what = (action.kind == Action::Kind::Press ? "press: " : "type: ") + action.control;
    // For a press, success means that the tap was queued, not that a click fired.
    bool done = onRetainedScreen(action);
    for (const Target& target : state().targets)
        if (!done) done = target(action);
    Log::info(done ? what : what + " not found");
    return done;
}

} // namespace engine
