/*
 * Drains SDL's event queue into RawInputEvents, turning SDL's key codes, button numbers and
 * top-left coordinates into the engine's own. Each poll appends to the caller's vector in queue
 * order and drops events that have no counterpart here. The one state kept between polls is the
 * table of finger ids, filled when a finger is first seen and cleared when it lifts. Nothing here
 * opens SDL: until something else has, polling appends nothing and the screen size reads zero.
 */
#include "engine/input/sdl_input.hpp"

#include "engine/input/sdl_library.hpp"

namespace engine {

namespace {

// Falls back from the window under the pointer to the one with the keyboard, then to the one
// current for GL. The result can still be null, which callers check.
SDL_Window* focusedWindow(const SdlEntryPoints& sdl) {
    if (SDL_Window* w = sdl.SDL_GetMouseFocus()) return w;
    if (SDL_Window* w = sdl.SDL_GetKeyboardFocus()) return w;
    return sdl.SDL_GL_GetCurrentWindow();
}

// Height used to flip y. An id of 0 or of a window that is gone falls back to the focused window;
// with no window at all it is 0, so a y of 30 flips to -30.
float windowHeight(const SdlEntryPoints& sdl, Uint32 windowId) {
    SDL_Window* w = windowId ? sdl.SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = focusedWindow(sdl);
    int width = 0, height = 0;
    if (w) sdl.SDL_GetWindowSize(w, &width, &height);
    return static_cast<float>(height);
}

// SDL numbers the middle button 2 and the right one 3, so the values are mapped one by one. Extra
// buttons give -1, which poll() drops.
int mouseButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

} // namespace

// The three ranges need KeyCode's letters, digits and function keys to be consecutive: SDLK_c lies
// 2 past SDLK_a and becomes A + 2. Keys not listed give None, and poll() then reports no key
// event.
KeyCode SdlInput::translateKey(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
    }
}

// With fingers 1, 2 and 3 down, lifting 2 frees that id for the next finger while 1 and 3 keep
// theirs.
int SdlInput::fingerId(std::int64_t f) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    // Finger 0 is the mouse; touch-screen fingers take the lowest free id from 1.
    int id = 1;
    auto taken = [&](int candidate) {
        for (const auto& kv : fingers_)
            if (kv.second == candidate) return true;
        return false;
    };
    while (taken(id)) ++id;
    fingers_[f] = id;
    return id;
}

void SdlInput::poll(std::vector<RawInputEvent>& out) {
    const SdlEntryPoints* opened = sdlIfOpened();
    if (!opened || !opened->SDL_WasInit(SDL_INIT_EVENTS)) return;
    const SdlEntryPoints& sdl = *opened;
    SDL_Event ev;
    while (sdl.SDL_PollEvent(&ev)) {
        RawInputEvent e;
        switch (ev.type) {
        case SDL_QUIT:
            e.type = RawInputEvent::Type::Quit;
            out.push_back(e);
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break; // touch screens report as fingers
            e.type = RawInputEvent::Type::MouseMove;
            // In a window 720 high, SDL's y of 100 becomes 620.
            e.position = {static_cast<float>(ev.motion.x), windowHeight(sdl, ev.motion.windowID) - ev.motion.y};
            // SDL counts downward motion as positive, so y is negated to agree with the flipped
            // position.
            e.delta = {static_cast<float>(ev.motion.xrel), static_cast<float>(-ev.motion.yrel)};
            out.push_back(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            e.id = mouseButton(ev.button.button);
            if (e.id < 0) break;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::Type::MouseDown : RawInputEvent::Type::MouseUp;
            e.position = {static_cast<float>(ev.button.x), windowHeight(sdl, ev.button.windowID) - ev.button.y};
            out.push_back(e);
            break;
        case SDL_MOUSEWHEEL:
            e.type = RawInputEvent::Type::MouseWheel;
            e.delta = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
            out.push_back(e);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats SDL_KEYDOWN; dropping the repeats leaves one KeyDown per press.
            // Text events are not affected.
            if (ev.key.repeat) break;
            e.key = translateKey(ev.key.keysym.sym);
            if (e.key == KeyCode::None) break;
            e.type = ev.type == SDL_KEYDOWN ? RawInputEvent::Type::KeyDown : RawInputEvent::Type::KeyUp;
            out.push_back(e);
            break;
        case SDL_TEXTINPUT: {
            // UTF-8 text; one event per code point.
            const unsigned char* t = reinterpret_cast<const unsigned char*>(ev.text.text);
            for (std::size_t i = 0; t[i];) {
                char32_t cp = t[i];
                int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
                // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
                // three following bytes. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 gives E9.
                if (extra) cp &= (0x3F >> extra);
                ++i;
                // Testing t[i] stops a cut-off sequence at the terminator instead of reading past
                // it.
                for (int k = 0; k < extra && t[i]; ++k, ++i) cp = (cp << 6) | (t[i] & 0x3F);
                e.type = RawInputEvent::Type::Text;
                e.character = cp;
                out.push_back(e);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const glm::vec2 size = screenSize();
            e.id = fingerId(ev.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window from the top-left: (0.5, 0.25)
            // in 1280 x 720 becomes (640, 540).
            e.position = {ev.tfinger.x * size.x, (1.0f - ev.tfinger.y) * size.y};
            e.type = ev.type == SDL_FINGERDOWN ? RawInputEvent::Type::FingerDown
                     : ev.type == SDL_FINGERUP ? RawInputEvent::Type::FingerUp
                                               : RawInputEvent::Type::FingerMove;
            // Erased only after e.id was looked up, so the release still carries the finger's id.
            if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
            out.push_back(e);
            break;
        }
        default: break;
        }
    }
}

// Takes effect only while the video subsystem is up; an earlier request is not remembered here.
void SdlInput::setCursorLocked(bool locked) {
    const SdlEntryPoints* sdl = sdlIfOpened();
    if (sdl && sdl->SDL_WasInit(SDL_INIT_VIDEO)) sdl->SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

glm::vec2 SdlInput::screenSize() const {
    const SdlEntryPoints* sdl = sdlIfOpened();
    SDL_Window* w = sdl ? focusedWindow(*sdl) : nullptr;
    int width = 0, height = 0;
    if (w) sdl->SDL_GetWindowSize(w, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace engine
