#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/input_source.hpp"
#include "engine/input/key_code.hpp"

namespace vantorel {

// One line of an input script: "FRAME tap X Y", "FRAME down X Y", "FRAME up X Y" (points of the
// 800 x 480 HUD frame) or "FRAME key NAME down|up" (keys as SDL names them: "Escape", "Left").
// Frames count from 1. Blank lines and lines starting with '#' are skipped.
struct InputScriptEvent {
    enum class Kind { Tap, Down, Up, Key };
    long long frame = 0;
    Kind kind = Kind::Tap;
    glm::vec2 point{0.0f};
    engine::KeyCode key = engine::KeyCode::None;
    bool keyDown = false;
};

// The events in frame order, or nothing with the first bad line's number and reason in error.
std::optional<std::vector<InputScriptEvent>> parseInputScript(std::istream& in, std::string& error);
std::optional<std::vector<InputScriptEvent>> loadInputScript(const std::string& path, std::string& error);

// The device's input with a script's events added in their frames, as the device would report
// them: the mouse (which is also finger 0) at the point, keys by code.
class ReplayInput final : public engine::InputSource {
public:
    ReplayInput(std::vector<InputScriptEvent> events, std::unique_ptr<engine::InputSource> device);

    void poll(std::vector<engine::RawInputEvent>& out) override;
    void setCursorLocked(bool locked) override;
    glm::vec2 screenSize() const override;

    bool finished() const { return next_ >= events_.size(); }

private:
    std::vector<InputScriptEvent> events_;
    std::unique_ptr<engine::InputSource> device_;
    std::size_t next_ = 0;
};

// Replaces the installed input with a replay of the script over the device (SDL when withDevice,
// else none). False, with a log line, when the script cannot be read.
bool installInputScript(const std::string& path, bool withDevice);

} // namespace vantorel
