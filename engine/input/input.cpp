/*
 * Turns the raw events of an input source into state that holds for one frame: touches, key and
 * mouse button edges, a pointer, a simulated tilt, smoothed axes and a list of events for the GUI.
 * Once installed, poll() runs in the input phase of the frame: it clears what lasted one frame,
 * drains the source, feeds finger events through a queue that may hold some back, then moves tilt
 * and axes on from the keys now held. The getters answer from the single State that poll() leaves
 * behind. With mouse-as-touch on, the left button feeds the same finger queue as finger 0.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {

constexpr int kMouseButtons = 3;
// An arrow key tilts the phone as a hand would: a press leans it at once just past a phone's
// dead zone, so a tap is felt; held, it leans on to full in half a second; released (or both
// keys held), it comes back level in a quarter of one.
constexpr float kTiltTarget = 0.5f;  // g reached by holding an arrow key
constexpr float kTiltStart = 0.12f;  // g at once on a press
// The start jump is left out of the ramp: (0.5 - 0.12) / 0.5 s = 0.76 g per second.
constexpr float kTiltInRate = (kTiltTarget - kTiltStart) / 0.5f; // g per second, leaning away from level
constexpr float kTiltOutRate = kTiltTarget / 0.25f;              // g per second, back towards level

// Moves one tilt axis a frame towards target (0 or plus or minus kTiltTarget). Level is the exact
// value 0, which is what lets the next press take the jump. Going from right to left runs 0.5 down
// to 0, then -0.12, then on to -0.5.
float keyTilt(float tilt, float target, float dt) {
    if (target != 0.0f && tilt == 0.0f) return std::copysign(kTiltStart, target);
    // Reversed, it comes back level before it leans the other way.
    const float goal = tilt * target < 0.0f ? 0.0f : target;
    const float step = (std::fabs(goal) > std::fabs(tilt) ? kTiltInRate : kTiltOutRate) * dt;
    // Lands exactly on the goal when it is within one step, so the tilt neither overshoots nor
    // jitters around it.
    return std::fabs(goal - tilt) <= step ? goal : tilt + std::copysign(step, goal - tilt);
}

// A touch on the screen, with a mark that an event has already altered it in this poll.
struct Finger {
    Touch touch;
    bool changedThisFrame = false;
};

struct State {
    std::unique_ptr<InputSource> source;
    HookId hook;
    std::vector<RawInputEvent> raw;
    // Outlives a poll: what a finger could not take this frame stays here in arrival order.
    std::deque<RawInputEvent> pendingFingers; // finger events waiting for their frame
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::vector<InputEvent> events;
    // held lasts from press to release; down and up are edges that the next poll clears.
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> held{}, down{}, up{};
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    glm::vec2 mouse{0.0f}, mouseDelta{0.0f}, scroll{0.0f};
    glm::vec3 baseAcceleration{0.0f, 0.0f, -1.0f};
    glm::vec2 tilt{0.0f};
    float horizontal = 0.0f, vertical = 0.0f;
    bool cursorLocked = false;
    bool mouseActsAsTouch = true;
    float screenHeight = 0.0f;
    // Axis names already warned about, so that a lookup made every frame logs once.
    std::set<std::string, std::less<>> unknownAxes;
};

State& state() {
    static State s;
    return s;
}

std::size_t index(KeyCode k) { return static_cast<std::size_t>(k); }

// Flips a bottom-up y to the GUI's top-down one: at height 480, 100 becomes 380. A height set by
// setScreenHeight wins over the source's; with neither known, y passes through unchanged.
float guiY(float bottomUpY) {
    State& s = state();
    float h = s.screenHeight;
    if (h <= 0.0f && s.source) h = s.source->screenSize().y;
    return h > 0.0f ? h - bottomUpY : bottomUpY;
}

Finger* findFinger(int id) {
    for (Finger& f : state().fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

// Applies what a finger may take this frame; returns false to keep the event for later.
bool applyFinger(const RawInputEvent& e, std::set<int>& locked) {
    State& s = state();
    if (locked.count(e.id)) return false;
    Finger* f = findFinger(e.id);
    switch (e.type) {
    case RawInputEvent::Type::FingerDown:
        if (f) {
            // A second down for a finger already on the screen: it moved there.
            if (f->changedThisFrame && f->touch.phase == TouchPhase::Began) return false;
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
            f->touch.phase = TouchPhase::Moved;
            f->changedThisFrame = true;
            return true;
        }
        // A new finger is locked at once, so its Began phase is seen for a whole frame before a
        // move or lift can replace it.
        s.fingers.push_back({Touch{e.id, e.position, {0, 0}, TouchPhase::Began, 1}, true});
        locked.insert(e.id);
        return true;
    case RawInputEvent::Type::FingerMove:
        if (!f) return true; // a move of a finger that is not down: nothing to show
        if (f->changedThisFrame && f->touch.phase == TouchPhase::Began) return false;
        // Deltas add up over the frame: moves from 10 to 14 to 20 leave a delta of 10.
        f->touch.deltaPosition += e.position - f->touch.position;
        f->touch.position = e.position;
        f->touch.phase = TouchPhase::Moved;
        f->changedThisFrame = true;
        return true;
    case RawInputEvent::Type::FingerUp:
    case RawInputEvent::Type::FingerCancel:
        if (!f) return true;
        if (f->changedThisFrame && f->touch.phase == TouchPhase::Began) return false;
        // A cancelled finger keeps its last position and delta; only a real lift carries a final
        // move.
        if (e.type == RawInputEvent::Type::FingerUp) {
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
        }
        f->touch.phase = e.type == RawInputEvent::Type::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        f->changedThisFrame = true;
        // The lift closes this finger for the frame. A new press with the same id waits until the
        // next poll has removed the ended touch.
        locked.insert(e.id);
        return true;
    default: return true;
    }
}

// Takes the position from the shared pointer, not from the event, so mouse cases must update the
// pointer before calling this. Key events carry the pointer's position too.
void pushGuiEvent(InputEvent::Type type, const RawInputEvent& e) {
    InputEvent g;
    g.type = type;
    g.mousePosition = {state().mouse.x, guiY(state().mouse.y)};
    g.delta = e.delta;
    g.button = e.id;
    g.key = e.key;
    g.character = e.character;
    state().events.push_back(g);
}

float smoothAxis(float value, float target, float dt) {
    constexpr float sensitivity = 3.0f, gravity = 3.0f;
    // Snap: a reversed key starts from zero.
    if (target != 0.0f && value != 0.0f && (target > 0.0f) != (value > 0.0f)) value = 0.0f;
    if (target == 0.0f) {
        const float step = gravity * dt;
        return std::fabs(value) <= step ? 0.0f : value - step * (value > 0.0f ? 1.0f : -1.0f);
    }
    return std::clamp(value + target * sensitivity * dt, -1.0f, 1.0f);
}

} // namespace

// Takes ownership of the source and may be called again: the old hook goes first, so poll() still
// runs once a frame. A new source is told the cursor lock already asked for.
void Input::install(std::unique_ptr<InputSource> source) {
    State& s = state();
    s.source = std::move(source);
    if (s.source) s.source->setCursorLocked(s.cursorLocked);
    if (s.hook) Engine::removeHook(s.hook);
    s.hook = Engine::addHook(FramePhase::Input, [] { poll(); }, -1000);
}

InputSource* Input::source() { return state().source.get(); }

void Input::resetForTests() {
    State& s = state();
    // The hook must go before the state is overwritten, since its id is kept there. The source is
    // dropped as well, so install() is needed again.
    if (s.hook) Engine::removeHook(s.hook);
    s = State{};
}

void Input::poll() {
    State& s = state();
    // Last frame's ended touches leave; the others stand still unless an event moves them.
    std::erase_if(s.fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {0, 0};
        f.changedThisFrame = false;
    }
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.mouseDelta = {0, 0};
    s.scroll = {0, 0};
    s.events.clear();

    s.raw.clear();
    // Without a source the rest still runs: waiting finger events are applied, and tilt and axes
    // move on.
    if (s.source) s.source->poll(s.raw);
    for (const RawInputEvent& e : s.raw) {
        switch (e.type) {
        case RawInputEvent::Type::FingerDown:
        case RawInputEvent::Type::FingerMove:
        case RawInputEvent::Type::FingerUp:
        case RawInputEvent::Type::FingerCancel: s.pendingFingers.push_back(e); break;
        case RawInputEvent::Type::MouseMove:
            // An event without a delta gets one from the two positions, so this must come before
            // the pointer is overwritten.
            s.mouseDelta += e.delta == glm::vec2(0.0f) ? e.position - s.mouse : e.delta;
            // With the cursor locked, a move that brings a delta leaves the pointer where it is
            // and only feeds mouseDelta.
            if (!s.cursorLocked || e.delta == glm::vec2(0.0f)) s.mouse = e.position;
            pushGuiEvent(s.mouseHeld[0] ? InputEvent::Type::MouseDrag : InputEvent::Type::MouseMove, e);
            if (s.mouseActsAsTouch && s.mouseHeld[0]) {
                RawInputEvent f = e;
                f.type = RawInputEvent::Type::FingerMove;
                f.id = 0;
                // Uses the pointer rather than the event's position, so under a locked cursor the
                // finger stays put as well.
                f.position = s.mouse;
                s.pendingFingers.push_back(f);
            }
            break;
        case RawInputEvent::Type::MouseDown:
        case RawInputEvent::Type::MouseUp: {
            const bool isDown = e.type == RawInputEvent::Type::MouseDown;
            s.mouse = e.position;
            // Other button numbers reach the GUI events but not the arrays, which have room for
            // three.
            if (e.id >= 0 && e.id < kMouseButtons) {
                if (isDown) s.mouseDown[e.id] = true;
                else s.mouseUp[e.id] = true;
                s.mouseHeld[e.id] = isDown;
            }
            pushGuiEvent(isDown ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp, e);
            if (s.mouseActsAsTouch && e.id == 0) {
                RawInputEvent f = e;
                f.type = isDown ? RawInputEvent::Type::FingerDown : RawInputEvent::Type::FingerUp;
                f.id = 0;
                s.pendingFingers.push_back(f);
            }
            break;
        }
        case RawInputEvent::Type::MouseWheel:
            s.scroll += e.delta;
            pushGuiEvent(InputEvent::Type::ScrollWheel, e);
            break;
        case RawInputEvent::Type::KeyDown:
            if (e.key != KeyCode::None && e.key < KeyCode::Count) {
                // Repeated key-downs while a key is held set no new edge, though each one still
                // becomes a GUI event.
                if (!s.held[index(e.key)]) s.down[index(e.key)] = true;
                s.held[index(e.key)] = true;
            }
            pushGuiEvent(InputEvent::Type::KeyDown, e);
            break;
        case RawInputEvent::Type::KeyUp:
            if (e.key != KeyCode::None && e.key < KeyCode::Count) {
                s.up[index(e.key)] = true;
                s.held[index(e.key)] = false;
            }
            pushGuiEvent(InputEvent::Type::KeyUp, e);
            break;
        // Typed text reaches the GUI as a key-down with its character and leaves the held keys
        // alone.
        case RawInputEvent::Type::Text: pushGuiEvent(InputEvent::Type::KeyDown, e); break;
        // The last reading stays in force until another arrives.
        case RawInputEvent::Type::Acceleration: s.baseAcceleration = e.acceleration; break;
        case RawInputEvent::Type::Quit:
            Log::info("Input: quit requested");
            Engine::requestQuit();
            break;
        }
    }

    // Finger events in order; a finger that has already changed phase this frame keeps the
    // rest of its events (and so their order) for later frames.
    std::set<int> locked;
    // Each finger passes through at most one begin or end per frame, while other fingers go ahead.
    // Down, up, down of one finger in a single batch shows as Began, Ended, Began over three
    // frames.
    for (auto it = s.pendingFingers.begin(); it != s.pendingFingers.end();) {
        if (applyFinger(*it, locked)) {
            it = s.pendingFingers.erase(it);
        } else {
            // Once one event is held back, later ones of that finger must wait too, or they would
            // overtake it.
            locked.insert(it->id);
            ++it;
        }
    }
    s.touches.clear();
    for (const Finger& f : s.fingers) s.touches.push_back(f.touch);

    // Arrow keys tilt the phone and drive the named axes.
    const float dt = Time::unscaledDeltaTime();
    // Reads the held keys, so it must follow the event loop. Opposite arrows cancel to 0, which
    // brings the tilt back level.
    const float tx = (getKey(KeyCode::RightArrow) ? kTiltTarget : 0.0f) - (getKey(KeyCode::LeftArrow) ? kTiltTarget : 0.0f);
    const float ty = (getKey(KeyCode::UpArrow) ? kTiltTarget : 0.0f) - (getKey(KeyCode::DownArrow) ? kTiltTarget : 0.0f);
    s.tilt = {keyTilt(s.tilt.x, tx, dt), keyTilt(s.tilt.y, ty, dt)};
    s.horizontal = smoothAxis(s.horizontal, getAxisRaw("Horizontal"), dt);
    s.vertical = smoothAxis(s.vertical, getAxisRaw("Vertical"), dt);
}

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

// An index outside the list logs a warning and gives a default Touch. Indices can shift between
// frames as touches end; fingerId identifies a finger.
Touch Input::getTouch(int i) {
    const auto& t = state().touches;
    if (i < 0 || i >= static_cast<int>(t.size())) {
        Log::warning("Input: touch index " + std::to_string(i) + " out of range");
        return {};
    }
    return t[i];
}

const std::vector<Touch>& Input::touches() { return state().touches; }

// Adds the key tilt to the device reading on x and y: with the starting reading and the right
// arrow fully leaned in, (0.5, 0, -1).
glm::vec3 Input::acceleration() {
    const State& s = state();
    return s.baseAcceleration + glm::vec3(s.tilt, 0.0f);
}

// The range check comes first because the key is used directly as an array index.
bool Input::getKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && state().held[index(k)]; }
bool Input::getKeyDown(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && state().down[index(k)]; }
bool Input::getKeyUp(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count && state().up[index(k)]; }
// Counts new presses of keys and mouse buttons, not ones still held from earlier frames.
bool Input::anyKeyDown() {
    const State& s = state();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

bool Input::getMouseButton(int b) { return b >= 0 && b < kMouseButtons && state().mouseHeld[b]; }
bool Input::getMouseButtonDown(int b) { return b >= 0 && b < kMouseButtons && state().mouseDown[b]; }
bool Input::getMouseButtonUp(int b) { return b >= 0 && b < kMouseButtons && state().mouseUp[b]; }
glm::vec2 Input::mousePosition() { return state().mouse; }
glm::vec2 Input::mouseScrollDelta() { return state().scroll; }

// Key axes give -1, 0 or 1 from the keys held now, with opposite keys cancelling. Mouse axes give
// a tenth of the frame's summed movement, so 30 becomes 3.
float Input::getAxisRaw(std::string_view name) {
    State& s = state();
    if (name == "Horizontal")
        return (getKey(KeyCode::RightArrow) || getKey(KeyCode::D) ? 1.0f : 0.0f) -
               (getKey(KeyCode::LeftArrow) || getKey(KeyCode::A) ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (getKey(KeyCode::UpArrow) || getKey(KeyCode::W) ? 1.0f : 0.0f) -
               (getKey(KeyCode::DownArrow) || getKey(KeyCode::S) ? 1.0f : 0.0f);
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
    if (s.unknownAxes.insert(std::string(name)).second) Log::warning("Input: unknown axis '" + std::string(name) + "'");
    return 0.0f;
}

// The two key axes return the values smoothed in the last poll; other names fall through to the
// raw lookup.
float Input::getAxis(std::string_view name) {
    if (name == "Horizontal") return state().horizontal;
    if (name == "Vertical") return state().vertical;
    return getAxisRaw(name);
}

void Input::setCursorLocked(bool locked) {
    State& s = state();
    // Remembered even without a source, so that install() can pass it on.
    s.cursorLocked = locked;
    if (s.source) s.source->setCursorLocked(locked);
}

bool Input::cursorLocked() { return state().cursorLocked; }
void Input::setMouseActsAsTouch(bool on) { state().mouseActsAsTouch = on; }
// The list is refilled by each poll, so copy what must outlast the frame.
const std::vector<InputEvent>& Input::events() { return state().events; }
void Input::setScreenHeight(float pixels) { state().screenHeight = pixels; }

} // namespace engine
