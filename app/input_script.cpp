/*
 * Reads a script of touches and keys into events sorted by frame and feeds them to the engine as
 * raw device events. installInputScript loads the file and installs a ReplayInput, whose poll
 * first lets the real device report, if there is one, and then adds the events that are due.
 * Points stay in HUD units until they are played, so they are scaled to the screen size of that
 * moment. Key names are looked up during parsing, so the SDL entry points must be available by
 * then.
 */
#include "app/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/input/sdl_library.hpp"
#include "engine/render/graphics.hpp"

namespace vantorel {

namespace {

using engine::RawInputEvent;

// None stands for an unknown name and for missing SDL alike, and the parser refuses both. Without
// SDL a script of points still loads, but one with a key line does not.
engine::KeyCode keyNamed(const std::string& name) {
    const engine::SdlEntryPoints* sdl = engine::sdl();
    if (!sdl) return engine::KeyCode::None;
    const SDL_Keycode code = sdl->SDL_GetKeyFromName(name.c_str());
    return code == SDLK_UNKNOWN ? engine::KeyCode::None : engine::SdlInput::translateKey(code);
}

// A HUD point in screen pixels with the origin at the bottom-left, as devices report them.
glm::vec2 devicePoint(glm::vec2 hud) {
    const float w = static_cast<float>(engine::Graphics::screenWidth());
    const float h = static_cast<float>(engine::Graphics::screenHeight());
    // HUD y grows downwards and device y upwards, hence the subtraction. On a 1600 x 960 screen
    // the HUD point (200, 120) becomes (400, 720).
    return {hud.x * w / 800.0f, h - hud.y * h / 480.0f};
}

RawInputEvent event(RawInputEvent::Type type, glm::vec2 position) {
    RawInputEvent e;
    e.type = type;
    e.position = position;
    return e;
}

} // namespace

std::optional<std::vector<InputScriptEvent>> parseInputScript(std::istream& in, std::string& error) {
    std::vector<InputScriptEvent> events;
    std::string line;
    // Skipped lines are counted too, so the number in an error is the line's place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string frameText, kind;
        if (!(words >> frameText) || frameText[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + " (\"" + line + "\")";
            return std::nullopt;
        };
        const auto frame = engine::Format::parseInt64(frameText);
        if (!frame || *frame < 1) return fail("a frame is a whole number from 1");
        if (!(words >> kind)) return fail("no event after the frame");
        InputScriptEvent e;
        e.frame = *frame;
        if (kind == "tap" || kind == "down" || kind == "up") {
            std::string xs, ys;
            if (!(words >> xs >> ys)) return fail("a point needs X and Y");
            const auto x = engine::Format::parseFloat(xs), y = engine::Format::parseFloat(ys);
            // Just the numbers' form is tested: a point outside the frame, such as X 900, is
            // accepted and scaled like the others.
            if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
                return fail("X and Y are numbers of the 800 x 480 frame");
            if (std::string extra; words >> extra) return fail("words left over after the point");
            e.kind = kind == "tap" ? InputScriptEvent::Kind::Tap
                     : kind == "down" ? InputScriptEvent::Kind::Down
                                      : InputScriptEvent::Kind::Up;
            e.point = {*x, *y};
        } else if (kind == "key") {
            // SDL names may hold spaces ("Left Shift"): the last word is down or up.
            std::vector<std::string> rest;
            for (std::string w; words >> w;) rest.push_back(w);
            if (rest.size() < 2 || (rest.back() != "down" && rest.back() != "up"))
                return fail("a key line is FRAME key NAME down|up");
            std::string name = rest[0];
            // "Left", "Shift", "down" gives "Left Shift"; the loop stops before the last word.
            // Several spaces inside a name become one.
            for (std::size_t k = 1; k + 1 < rest.size(); ++k) name += " " + rest[k];
            e.kind = InputScriptEvent::Kind::Key;
            e.key = keyNamed(name);
            if (e.key == engine::KeyCode::None) return fail("no key named \"" + name + "\"");
            e.keyDown = rest.back() == "down";
        } else {
            return fail("unknown event \"" + kind + "\"");
        }
        events.push_back(e);
    }
    // poll stops at the first event not yet due, so it needs this order. The stable sort keeps the
    // file's order within a frame, so a down and an up in the same frame do not swap.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return events;
}

std::optional<std::vector<InputScriptEvent>> loadInputScript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto events = parseInputScript(in, error);
    if (!events) error = path + ": " + error;
    return events;
}

// events must already be in frame order, as parseInputScript returns them. device may be null; the
// other methods test for it.
ReplayInput::ReplayInput(std::vector<InputScriptEvent> events, std::unique_ptr<engine::InputSource> device)
    : events_(std::move(events)), device_(std::move(device)) {}

void ReplayInput::poll(std::vector<RawInputEvent>& out) {
    if (device_) device_->poll(out);
    const long long frame = engine::Time::frameCount();
    // The test is <=, not ==, so an event whose frame passed without a poll is sent late instead
    // of being lost. next_ just moves forward, so an event is sent once.
    for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
        const InputScriptEvent& e = events_[next_];
        if (e.kind == InputScriptEvent::Kind::Key) {
            RawInputEvent k;
            k.type = e.keyDown ? RawInputEvent::Type::KeyDown : RawInputEvent::Type::KeyUp;
            k.key = e.key;
            out.push_back(k);
            continue;
        }
        const glm::vec2 p = devicePoint(e.point);
        // The move comes first so that the pointer is already at the point when the button
        // changes.
        out.push_back(event(RawInputEvent::Type::MouseMove, p));
        // A tap passes this test and the next, so it presses and releases within one poll; a down
        // passes just this one, an up just the next.
        if (e.kind != InputScriptEvent::Kind::Up) out.push_back(event(RawInputEvent::Type::MouseDown, p));
        if (e.kind != InputScriptEvent::Kind::Down) out.push_back(event(RawInputEvent::Type::MouseUp, p));
    }
}

void ReplayInput::setCursorLocked(bool locked) {
    if (device_) device_->setCursorLocked(locked);
}

glm::vec2 ReplayInput::screenSize() const {
    const glm::vec2 size = device_ ? device_->screenSize() : glm::vec2(0.0f);
    if (size.x > 0.0f && size.y > 0.0f) return size;
    // Without a device the picture being drawn is the screen the points are scaled to.
    return {static_cast<float>(engine::Graphics::screenWidth()), static_cast<float>(engine::Graphics::screenHeight())};
}

// The script is loaded before anything is replaced, so on false the input installed earlier stays
// in place.
bool installInputScript(const std::string& path, bool withDevice) {
    std::string error;
    auto events = loadInputScript(path, error);
    if (!events) {
        engine::Log::error("--input: " + error);
        return false;
    }
    engine::Log::info("--input: " + std::to_string(events->size()) + " events from " + path);
    std::unique_ptr<engine::InputSource> device;
    if (withDevice) device = std::make_unique<engine::SdlInput>();
    engine::Input::install(std::make_unique<ReplayInput>(std::move(*events), std::move(device)));
    return true;
}

} // namespace vantorel
