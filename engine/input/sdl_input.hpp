#pragma once

#include <cstdint>
#include <map>

#include "engine/input/input_source.hpp"

namespace engine {

// Input from SDL's event queue: mouse, keyboard, touch screens, and the window's close button
// (or SIGTERM), which arrives as a quit. Needs SDL's video subsystem (the window) to be up.
class SdlInput final : public InputSource {
public:
    void poll(std::vector<RawInputEvent>& out) override;
    void setCursorLocked(bool locked) override;
    glm::vec2 screenSize() const override;

    static KeyCode translateKey(int sdlKeycode);

private:
    int fingerId(std::int64_t sdlFinger);
    std::map<std::int64_t, int> fingers_;
};

} // namespace engine
