/*
 * Runs an immediate-mode GUI: the interface code is called once for each input event and once more
 * to draw. Each pass makes one event current, resets the matrix, colours, groups and control
 * numbers, and dispatches onGUI; controls react to that event as they are called and draw only in
 * the repaint pass. A single State object carries all of this between calls. The pressed control
 * is remembered by its number, so controls must be called in the same order from pass to pass.
 * Repaint draws can also be recorded as data and printed as text.
 */
#include "engine/gui/gui.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/matrix.hpp>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {

// One open beginGroup, kept on a stack. The pointer is tested against rect in the frame of matrix,
// which stays exact when the group is rotated, while screenClip is an upright box that serves the
// recorded draws.
struct Group {
    Rect rect;          // in the frame of `matrix`, offsets included
    glm::mat3 matrix{1.0f};
    glm::vec2 previousOffset{0.0f};
    Rect screenClip;    // screen box of the group, inside its parents
};

struct State {
    std::vector<Event> queue;
    Event current;
    bool inPass = false;
    long long passes = 0;
    // Where the last mouse event happened; the repaint event and the idle event between passes
    // take their position from it.
    glm::vec2 lastPointer{0.0f};
    glm::mat3 matrix{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 content{1.0f};
    bool enabled = true;
    std::shared_ptr<GuiSkin> skin;
    std::shared_ptr<GuiSkin> defaultSkin;
    std::vector<Group> groups;
    // Sum of the origins of the open groups, in the frame of matrix.
    glm::vec2 offset{0.0f};
    int nextId = 0;
    // Number of the control that took the press, or 0 for none; control numbers start at 1. It
    // outlives the pass, which is how a later drag or release finds its control.
    int hot = 0;
    // Distance from the thumb's left edge to the pointer, held through a drag so the thumb does
    // not jump.
    float dragOffset = 0.0f;
    long long inputFrame = -1; // frame whose device events were taken
    int primaryFinger = -1;    // touch-screen finger acting as the pointer
    bool recording = false;
    // Filled during a repaint and copied to draws at its end, so readers of draws see a finished
    // pass.
    std::vector<GuiDraw> building;
    std::vector<GuiDraw> draws;
};

State& state() {
    static State s;
    return s;
}

bool isRepaint() { return state().current.type == EventType::Repaint; }

glm::mat3 drawMatrix() {
    const State& s = state();
    // The offset applies first and the matrix after it: with a scale of 2 and a group at (100,50),
    // the point (5,5) lands on (210,110).
    return s.matrix * Canvas::translation(s.offset);
}

Rect screenBox(const Rect& r, const glm::mat3& m) {
    // The smallest upright box around the four corners, so for a rotated rectangle it is larger
    // than the rectangle itself.
    glm::vec2 c[4];
    rectCorners(r, m, c);
    const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool insideGroups(glm::vec2 screen) {
    for (const Group& g : state().groups) {
        // Each group is tested in the frame it was opened under, since the matrix may have been
        // changed inside it.
        const glm::vec2 local = glm::vec2(glm::inverse(g.matrix) * glm::vec3(screen, 1.0f));
        if (!g.rect.contains(local)) return false;
    }
    return true;
}

// The control's rectangle under the pointer of the current event, groups clipping.
bool hitTest(const Rect& rect) {
    const State& s = state();
    return insideGroups(s.current.screenPosition) && rect.contains(Gui::mousePosition());
}

bool clippedAway(const Rect& rect) {
    const State& s = state();
    if (s.groups.empty()) return false;
    // The innermost box is enough, because beginGroup has already intersected it with those of its
    // parents.
    const Rect& clip = s.groups.back().screenClip;
    return clip.empty() || clip.intersect(screenBox(rect, drawMatrix())).empty();
}

glm::vec4 faded(glm::vec4 c) {
    if (!state().enabled) c.a *= 0.5f;
    return c;
}

void record(GuiDraw draw) {
    State& s = state();
    if (!s.recording) return;
    // Adding the offset moves the rectangle into the frame of s.matrix, so the recorded matrix
    // alone places it on the screen.
    draw.rect.x += s.offset.x;
    draw.rect.y += s.offset.y;
    draw.matrix = s.matrix;
    if (!s.groups.empty()) {
        draw.hasClip = true;
        draw.clip = s.groups.back().screenClip;
    }
    s.building.push_back(std::move(draw));
}

// uv of a pixel box of the picture (rows from the top) in the Canvas convention.
glm::vec4 uvOf(const Texture& t, float x0, float y0, float x1, float y1) {
    // The floor of 1 keeps a picture without size from dividing by zero. In a 64 by 32 picture the
    // box from (16,0) to (48,8) gives u 0.25 to 0.75 and v 1 to 0.75.
    const float w = static_cast<float>(std::max(t.width(), 1)), h = static_cast<float>(std::max(t.height(), 1));
    return {x0 / w, 1.0f - y0 / h, x1 / w, 1.0f - y1 / h};
}

void drawNineSlice(const Rect& r, const Texture& tex, const RectOffset& border, const glm::vec4& tint) {
    Canvas::setMatrix(drawMatrix());
    if (border.horizontal() == 0 && border.vertical() == 0) {
        Canvas::drawTexture(r, &tex, tint);
        return;
    }
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    // Borders shrink together when the rectangle is smaller than they are.
    const float sx = border.horizontal() > 0 ? std::min(1.0f, r.width / static_cast<float>(border.horizontal())) : 1.0f;
    const float sy = border.vertical() > 0 ? std::min(1.0f, r.height / static_cast<float>(border.vertical())) : 1.0f;
    // Borders of 10 and 10 in a width of 10 give sx 0.5, so both side columns are 5 wide and the
    // middle one has no width and is skipped below.
    const float xs[4] = {r.x, r.x + border.left * sx, r.xMax() - border.right * sx, r.xMax()};
    const float ys[4] = {r.y, r.y + border.top * sy, r.yMax() - border.bottom * sy, r.yMax()};
    // The cuts in the picture are not scaled: a shrunken border still shows its whole strip,
    // squeezed.
    const float us[4] = {0.0f, static_cast<float>(border.left), tw - border.right, tw};
    const float vs[4] = {0.0f, static_cast<float>(border.top), th - border.bottom, th};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (part.empty()) continue;
            Canvas::drawTexture(part, &tex, tint, uvOf(tex, us[i], vs[j], us[i + 1], vs[j + 1]));
        }
}

TextSettings styleTextSettings(const GuiStyle& style) {
    const State& s = state();
    TextSettings t;
    t.size = static_cast<float>(style.fontSize > 0 ? style.fontSize : GuiSkin::kDefaultFontSize);
    // Only the font's face is read here, and a style without a font of its own takes the skin's. A
    // bold face under an italic style comes out as BoldAndItalic.
    const GuiFont* font = style.font ? style.font.get() : (s.skin && s.skin->font ? s.skin->font.get() : nullptr);
    const bool bold = font && (font->face == FontStyle::Bold || font->face == FontStyle::BoldAndItalic);
    const bool italic = style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldAndItalic ||
                        (font && font->face == FontStyle::Italic);
    const bool styleBold = style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
    t.style = (bold || styleBold) ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                                  : (italic ? FontStyle::Italic : FontStyle::Normal);
    t.anchor = style.alignment;
    t.wordWrap = style.wordWrap;
    return t;
}

Rect fitInside(const Rect& area, float w, float h, TextAnchor anchor) {
    if (w <= 0.0f || h <= 0.0f || area.empty()) return area;
    // The smaller ratio lets the whole picture fit: 200 by 100 in a 100 by 100 area gives k 0.5
    // and a size of 100 by 50.
    const float k = std::min(area.width / w, area.height / h);
    const float fw = w * k, fh = h * k;
    const int a = static_cast<int>(anchor);
    // The anchor's number is read as row times 3 plus column. Number 4 gives 0.5 for both, which
    // centres the picture; 0 puts it at the upper left.
    const float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
    return {area.x + (area.width - fw) * fx, area.y + (area.height - fh) * fy, fw, fh};
}

// Background, then a picture or text, of one control in one state.
void drawStyled(GuiDraw::Kind kind, const Rect& rect, std::string_view text, const Texture* image,
                const GuiStyle& style, bool active) {
    State& s = state();
    if (!isRepaint()) return;
    // A style without a pressed picture keeps its normal look while pressed.
    const GuiStyleState& st = active && style.active.background ? style.active : style.normal;
    // This decides only about recording; the canvas gets the draw either way and clips it itself.
    const bool seen = !clippedAway(rect);
    GuiDraw d;
    d.kind = kind;
    d.rect = rect;
    d.active = active;
    const glm::vec4 tint = faded(s.color);
    if (st.background) {
        drawNineSlice(rect, *st.background, style.border, tint);
        d.texture = st.background->name();
        d.picture = st.background.get();
    }
    const Rect inner = style.padding.remove(rect);
    // A picture takes precedence over text. In the record it also replaces the background's name,
    // so the entry names the one drawn on top.
    if (image) {
        const glm::vec4 imageTint = faded(s.color * s.content);
        Canvas::setMatrix(drawMatrix());
        Canvas::drawTexture(fitInside(inner, static_cast<float>(image->width()), static_cast<float>(image->height()),
                                      style.alignment),
                            image, imageTint);
        d.texture = image->name();
        d.picture = image;
        d.color = imageTint;
    } else if (!text.empty()) {
        const TextSettings t = styleTextSettings(style);
        const glm::vec4 textTint = faded(st.textColor * s.content * s.color);
        Canvas::setMatrix(drawMatrix());
        Canvas::drawText(inner, text, t, textTint);
        d.text = std::string(text);
        d.color = textTint;
        d.fontSize = static_cast<int>(t.size);
        d.fontStyle = t.style;
        d.alignment = t.anchor;
        d.wordWrap = t.wordWrap;
    } else {
        d.color = tint;
    }
    if (seen) record(std::move(d));
}

bool doButton(const Rect& rect, std::string_view text, const Texture* image, const GuiStyle& style) {
    State& s = state();
    // The number is taken even when the button is disabled or the event is not for it, otherwise
    // the numbers of later controls would shift between passes.
    const int id = ++s.nextId;
    Event& e = s.current;
    if (s.enabled) {
        switch (e.type) {
        case EventType::MouseDown:
            if (hitTest(rect)) {
                s.hot = id;
                e.use();
            }
            break;
        case EventType::MouseDrag:
            // Once pressed, the button takes the drags wherever the pointer goes, so controls
            // under it do not react.
            if (s.hot == id) e.use();
            break;
        case EventType::MouseUp:
            if (s.hot == id) {
                s.hot = 0;
                // The click counts only if the release is over the button too, so sliding off
                // before letting go cancels it.
                const bool inside = hitTest(rect);
                e.use();
                return inside;
            }
            break;
        default:
            break;
        }
    }
    drawStyled(GuiDraw::Kind::Button, rect, text, image, style, s.hot == id);
    return false;
}

std::string num(float v) {
    float r = std::round(v * 1000.0f) / 1000.0f;
    // A tiny negative such as -0.0001 rounds to minus zero, which compares equal to zero and is
    // replaced by plain zero to keep the sign out of the text.
    if (r == 0.0f) r = 0.0f;
    return Format::shortest(r);
}

const char* kindName(GuiDraw::Kind k) {
    switch (k) {
    case GuiDraw::Kind::Texture: return "texture";
    case GuiDraw::Kind::Label: return "label";
    case GuiDraw::Kind::Box: return "box";
    case GuiDraw::Kind::Button: return "button";
    case GuiDraw::Kind::Slider: return "slider";
    case GuiDraw::Kind::Thumb: return "thumb";
    }
    return "?";
}

const char* styleName(FontStyle f) {
    switch (f) {
    case FontStyle::Normal: return "normal";
    case FontStyle::Bold: return "bold";
    case FontStyle::Italic: return "italic";
    case FontStyle::BoldAndItalic: return "bolditalic";
    }
    return "?";
}

void beginPass(const Event& event) {
    State& s = state();
    s.current = event;
    s.inPass = true;
    // What user code sets through setMatrix, setColor, setContentColor or setEnabled therefore
    // lasts for one pass. The skin, hot and dragOffset are left alone and carry over.
    s.matrix = glm::mat3(1.0f);
    s.color = glm::vec4(1.0f);
    s.content = glm::vec4(1.0f);
    s.enabled = true;
    s.groups.clear();
    s.offset = glm::vec2(0.0f);
    // Numbering restarts so that the same order of calls gives a control the same number as in the
    // pass before.
    s.nextId = 0;
    if (!s.skin) s.skin = GuiSkin::createDefault();
    if (event.type == EventType::Repaint) s.building.clear();
}

void endPass(EventType original) {
    State& s = state();
    // Groups are closed while s.current still holds this pass's event, because endGroup pops the
    // canvas clip only during a repaint.
    if (!s.groups.empty()) {
        Log::warning("Gui: " + std::to_string(s.groups.size()) + " group(s) left open at the end of a pass");
        while (!s.groups.empty()) Gui::endGroup();
    }
    // Nobody released the pointer (its control was not drawn): let go so no button stays stuck.
    if (original == EventType::MouseUp) s.hot = 0;
    if (original == EventType::Repaint && s.recording) s.draws = s.building;
    s.inPass = false;
    s.current = Event{};
    s.current.screenPosition = s.lastPointer;
}

void runPass(const Event& event) {
    State& s = state();
    if (event.isMouse()) s.lastPointer = event.screenPosition;
    beginPass(event);
    Engine::dispatchOnGUI();
    // The type comes from the caller's event, as controls act on the copy in s.current.
    endPass(event.type);
    ++s.passes;
}

Key guiKey(KeyCode k) {
    switch (k) {
    case KeyCode::Backspace: return Key::Backspace;
    case KeyCode::Delete: return Key::Delete;
    case KeyCode::Return: return Key::Return;
    case KeyCode::Escape: return Key::Escape;
    case KeyCode::Tab: return Key::Tab;
    case KeyCode::LeftArrow: return Key::Left;
    case KeyCode::RightArrow: return Key::Right;
    case KeyCode::UpArrow: return Key::Up;
    case KeyCode::DownArrow: return Key::Down;
    default: return Key::None;
    }
}

// The frame's device input as pass events, taken once per frame: the mouse (which is also
// finger 0) by its own events, and the first touch-screen finger as the pointer.
void collectDeviceEvents(std::vector<Event>& out) {
    State& s = state();
    // A second run within one frame handles queued events only, so a click is not delivered twice.
    if (s.inputFrame == Time::frameCount()) return;
    s.inputFrame = Time::frameCount();
    for (const InputEvent& in : Input::events()) {
        Event e;
        e.screenPosition = in.mousePosition;
        e.button = in.button;
        switch (in.type) {
        case InputEvent::Type::MouseDown: e.type = EventType::MouseDown; break;
        case InputEvent::Type::MouseUp: e.type = EventType::MouseUp; break;
        case InputEvent::Type::MouseDrag: e.type = EventType::MouseDrag; break;
        case InputEvent::Type::KeyDown:
            e.type = EventType::KeyDown;
            e.key = guiKey(in.key);
            e.character = in.character;
            // A key with neither a mapping nor a character would tell the controls nothing. One
            // with only a character still passes, with key None.
            if (e.key == Key::None && e.character == 0) continue;
            break;
        default: continue;
        }
        if (e.isMouse() && in.button != 0) continue; // only the main button presses controls
        out.push_back(e);
    }
    const float h = static_cast<float>(Graphics::screenHeight());
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == 0) continue; // the mouse, already taken
        Event e;
        // Touches count y from the bottom and the GUI from the top: on a screen 600 high, y 500
        // becomes 100.
        e.screenPosition = {t.position.x, h - t.position.y};
        // The first finger to land becomes the pointer, and others are ignored until it is lifted
        // or cancelled. A finger already down at that moment does not take over, since only a
        // Began phase claims the role.
        if (t.phase == TouchPhase::Began && s.primaryFinger < 0) {
            s.primaryFinger = t.fingerId;
            e.type = EventType::MouseDown;
        } else if (t.fingerId != s.primaryFinger) {
            continue;
        } else if (t.phase == TouchPhase::Moved) {
            e.type = EventType::MouseDrag;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            s.primaryFinger = -1;
            e.type = EventType::MouseUp;
        } else {
            continue;
        }
        out.push_back(e);
    }
}

} // namespace

void Gui::install() {
    Engine::addHook(FramePhase::Gui, [] { Gui::runPasses(); });
}

void Gui::runPasses() {
    State& s = state();
    std::vector<Event> events;
    collectDeviceEvents(events);
    events.insert(events.end(), s.queue.begin(), s.queue.end());
    // Emptied before the first pass, so an event queued from inside onGUI waits for the next call.
    s.queue.clear();
    for (const Event& e : events) runPass(e);
    Event repaint;
    repaint.type = EventType::Repaint;
    repaint.screenPosition = s.lastPointer;
    // The repaint comes last and so shows what this frame's input changed.
    runPass(repaint);
}

void Gui::queueEvent(const Event& event) { state().queue.push_back(event); }
std::size_t Gui::queuedEvents() { return state().queue.size(); }
Event& Gui::currentEvent() { return state().current; }
long long Gui::passCount() { return state().passes; }

const glm::mat3& Gui::matrix() { return state().matrix; }
// Groups already open keep the matrix they were opened under; later rectangles and pointer
// positions use the new one. The offset is untouched.
void Gui::setMatrix(const glm::mat3& m) { state().matrix = m; }

void Gui::rotateAroundPivot(float degrees, glm::vec2 pivot) {
    State& s = state();
    // The pivot is turned into screen pixels so the turn happens on the screen, after any scale.
    const glm::vec2 screenPivot = glm::vec2(drawMatrix() * glm::vec3(pivot, 1.0f));
    s.matrix = Canvas::rotationAbout(degrees, screenPivot) * s.matrix;
}

const glm::vec4& Gui::color() { return state().color; }
void Gui::setColor(const glm::vec4& c) { state().color = c; }
const glm::vec4& Gui::contentColor() { return state().content; }
void Gui::setContentColor(const glm::vec4& c) { state().content = c; }
bool Gui::enabled() { return state().enabled; }
void Gui::setEnabled(bool on) { state().enabled = on; }

GuiSkin& Gui::skin() {
    State& s = state();
    if (!s.skin) {
        if (!s.defaultSkin) s.defaultSkin = GuiSkin::createDefault();
        s.skin = s.defaultSkin;
    }
    return *s.skin;
}

void Gui::setSkin(std::shared_ptr<GuiSkin> skin) {
    State& s = state();
    // Null selects the default skin, created at the first need. The choice outlasts the pass,
    // since beginPass supplies a skin only when there is none.
    if (!skin) {
        if (!s.defaultSkin) s.defaultSkin = GuiSkin::createDefault();
        skin = s.defaultSkin;
    }
    s.skin = std::move(skin);
}

TextSettings Gui::textSettings(const GuiStyle& style) { return styleTextSettings(style); }

Rect Gui::textRect(const Rect& rect, const GuiStyle& style) { return style.padding.remove(rect); }

void Gui::drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture, ScaleMode mode) {
    State& s = state();
    if (!isRepaint() || !texture) return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    Rect target = rect;
    // Left, top, right and bottom of the whole picture, with v 1 at its top row.
    glm::vec4 uv{0.0f, 1.0f, 1.0f, 0.0f};
    if (mode == ScaleMode::ScaleToFit) {
        target = fitInside(rect, tw, th, TextAnchor::MiddleCenter);
    } else if (mode == ScaleMode::ScaleAndCrop && tw > 0.0f && th > 0.0f && !rect.empty()) {
        // Fill the rectangle and cut the picture's overhang evenly on both sides.
        const float rectAspect = rect.width / rect.height, texAspect = tw / th;
        if (texAspect > rectAspect) {
            // A 200 by 100 picture in a square has aspect 2 against 1: keep is 0.5, cut is 0.25,
            // and u runs from 0.25 to 0.75.
            const float keep = rectAspect / texAspect, cut = (1.0f - keep) * 0.5f;
            uv = {cut, 1.0f, 1.0f - cut, 0.0f};
        } else {
            // The picture is relatively taller, so top and bottom are cut: 100 by 200 in a square
            // keeps v from 0.75 to 0.25.
            const float keep = texAspect / rectAspect, cut = (1.0f - keep) * 0.5f;
            uv = {0.0f, 1.0f - cut, 1.0f, cut};
        }
    }
    const glm::vec4 tint = faded(s.color);
    Canvas::setMatrix(drawMatrix());
    Canvas::drawTexture(target, texture.get(), tint, uv);
    if (!clippedAway(target)) {
        GuiDraw d;
        d.kind = GuiDraw::Kind::Texture;
        d.rect = target;
        d.texture = texture->name();
        d.picture = texture.get();
        d.color = tint;
        record(std::move(d));
    }
}

void Gui::label(const Rect& rect, std::string_view text) { label(rect, text, skin().label); }
void Gui::label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    drawStyled(GuiDraw::Kind::Label, rect, text, nullptr, style, false);
}
void Gui::label(const Rect& rect, const std::shared_ptr<Texture>& image) {
    drawStyled(GuiDraw::Kind::Label, rect, {}, image.get(), skin().label, false);
}
void Gui::box(const Rect& rect, std::string_view text) { box(rect, text, skin().box); }
void Gui::box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    drawStyled(GuiDraw::Kind::Box, rect, text, nullptr, style, false);
}

bool Gui::button(const Rect& rect, std::string_view text) { return button(rect, text, skin().button); }
bool Gui::button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    return doButton(rect, text, nullptr, style);
}
bool Gui::button(const Rect& rect, const std::shared_ptr<Texture>& image) { return button(rect, image, skin().button); }
bool Gui::button(const Rect& rect, const std::shared_ptr<Texture>& image, const GuiStyle& style) {
    return doButton(rect, {}, image.get(), style);
}

float Gui::horizontalSlider(const Rect& rect, float value, float left, float right) {
    return horizontalSlider(rect, value, left, right, skin().horizontalSlider, skin().horizontalSliderThumb);
}

float Gui::horizontalSlider(const Rect& rect, float value, float left, float right, const GuiStyle& slider,
                            const GuiStyle& thumb) {
    State& s = state();
    const int id = ++s.nextId;
    // left may be the larger end, which reverses the slider's direction. lo and hi serve only for
    // clamping, which needs its bounds in order.
    const float lo = std::min(left, right), hi = std::max(left, right);
    // Clamping would let a NaN through, as every comparison with it is false.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);

    // The width comes from the style, else from the thumb's picture, else the thumb is as wide as
    // the control is high.
    const float thumbW = thumb.fixedWidth > 0.0f ? thumb.fixedWidth
                         : thumb.normal.background ? static_cast<float>(thumb.normal.background->width())
                                                   : rect.height;
    const float thumbH = thumb.fixedHeight > 0.0f ? thumb.fixedHeight : rect.height;
    const Rect track = slider.padding.remove(rect);
    // The range of the thumb's left edge, which is zero when the thumb fills the track.
    const float travel = std::max(track.width - thumbW, 0.0f);
    auto thumbRect = [&](float v) {
        // Equal ends would divide zero by zero, so the thumb rests at the start. With track.x 10,
        // travel 80 and ends 0 and 100, a value of 25 puts the thumb at x 30.
        const float t = right == left ? 0.0f : (v - left) / (right - left);
        return Rect{track.x + t * travel, rect.y + (rect.height - thumbH) * 0.5f, thumbW, thumbH};
    };
    auto valueAt = [&](float thumbX) {
        // The inverse of thumbRect: with the same numbers x 30 gives t 0.25 and the value 25, or
        // 75 when the ends are 100 and 0. Positions past the track stop at its ends.
        const float t = travel > 0.0f ? std::clamp((thumbX - track.x) / travel, 0.0f, 1.0f) : 0.0f;
        return std::clamp(left + t * (right - left), lo, hi);
    };

    Event& e = s.current;
    if (s.enabled) {
        switch (e.type) {
        case EventType::MouseDown:
            if (hitTest(rect)) {
                s.hot = id;
                const glm::vec2 p = mousePosition();
                const Rect tr = thumbRect(value);
                if (tr.contains(p)) {
                    // Grabbing the thumb keeps the value; only the grip point is noted.
                    s.dragOffset = p.x - tr.x;
                } else {
                    s.dragOffset = thumbW * 0.5f; // a press on the track jumps the thumb under the pointer
                    value = valueAt(p.x - s.dragOffset);
                }
                e.use();
            }
            break;
        case EventType::MouseDrag:
            if (s.hot == id) {
                // There is no hit test, so the slider follows the pointer even after it leaves the
                // rectangle.
                value = valueAt(mousePosition().x - s.dragOffset);
                e.use();
            }
            break;
        case EventType::MouseUp:
            if (s.hot == id) {
                s.hot = 0;
                e.use();
            }
            break;
        default:
            break;
        }
    }
    if (isRepaint()) {
        Rect bar = rect;
        // The bar may be thinner than the control and is centred in it; presses still count on the
        // whole rectangle.
        if (slider.fixedHeight > 0.0f) bar = {rect.x, rect.y + (rect.height - slider.fixedHeight) * 0.5f, rect.width, slider.fixedHeight};
        drawStyled(GuiDraw::Kind::Slider, bar, {}, nullptr, slider, s.hot == id);
        // Drawn after the bar so that the thumb lies on top.
        drawStyled(GuiDraw::Kind::Thumb, thumbRect(value), {}, nullptr, thumb, s.hot == id);
    }
    // No value is kept between passes: the caller must store the result and hand it in again, or a
    // drag has no lasting effect.
    return value;
}

void Gui::beginGroup(const Rect& rect) {
    State& s = state();
    Group g;
    g.matrix = s.matrix;
    g.rect = {rect.x + s.offset.x, rect.y + s.offset.y, rect.width, rect.height};
    g.previousOffset = s.offset;
    Rect box = screenBox(g.rect, g.matrix);
    // A group without area gets an empty box at its corner, so nothing inside it is recorded.
    if (rect.width <= 0.0f || rect.height <= 0.0f) box = {box.x, box.y, 0.0f, 0.0f};
    if (!s.groups.empty()) box = s.groups.back().screenClip.intersect(box);
    g.screenClip = box;
    if (isRepaint()) {
        // The clip is pushed before the offset changes, because rect is given in the coordinates
        // of the enclosing group.
        Canvas::setMatrix(drawMatrix());
        Canvas::pushClip(rect);
    }
    s.groups.push_back(g);
    // From here (0,0) is the group's corner: a group at (10,10) inside one at (100,50) gives an
    // offset of (110,60).
    s.offset = glm::vec2(g.rect.x, g.rect.y);
}

void Gui::endGroup() {
    State& s = state();
    // An unmatched call leaves the canvas alone too; popping there would remove a clip that this
    // code did not push.
    if (s.groups.empty()) {
        Log::warning("Gui: endGroup without beginGroup");
        return;
    }
    // Only the offset goes back; a matrix set inside the group stays in force.
    s.offset = s.groups.back().previousOffset;
    s.groups.pop_back();
    if (isRepaint()) Canvas::popClip();
}

glm::vec2 Gui::mousePosition() {
    const State& s = state();
    // Undoes drawMatrix in reverse order: with a scale of 2 and an offset of (100,50), the screen
    // point (210,110) becomes (105,55) and then (5,5).
    const glm::vec2 local = glm::vec2(glm::inverse(s.matrix) * glm::vec3(s.current.screenPosition, 1.0f));
    return local - s.offset;
}

int Gui::hotControl() { return state().hot; }

void Gui::setRecording(bool on) {
    State& s = state();
    s.recording = on;
    // Switching off drops the finished list; switching on yields a list at the end of the next
    // repaint.
    if (!on) s.draws.clear();
}

const std::vector<GuiDraw>& Gui::recordedDraws() { return state().draws; }

std::string Gui::describe(const GuiDraw& d) {
    std::ostringstream o;
    o << kindName(d.kind) << " (" << num(d.rect.x) << "," << num(d.rect.y) << "," << num(d.rect.width) << ","
      << num(d.rect.height) << ")";
    if (!d.text.empty()) {
        o << " \"" << d.text << "\" size=" << d.fontSize << " " << styleName(d.fontStyle);
        if (d.wordWrap) o << " wrap";
    }
    if (!d.texture.empty()) o << " tex=" << d.texture;
    o << " color=(" << num(d.color.r) << "," << num(d.color.g) << "," << num(d.color.b) << "," << num(d.color.a)
      << ")";
    if (d.active) o << " active";
    // The matrix is printed only when it differs from identity by 1e-4 or more in some element, so
    // rounding left over from turning there and back does not show in the text.
    bool identity = true;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) identity = identity && std::fabs(d.matrix[c][r] - (c == r ? 1.0f : 0.0f)) < 1e-4f;
    if (!identity) {
        const glm::mat3& m = d.matrix;
        // Printed column by column, the two axes and then the translation, without the bottom row.
        o << " matrix=(" << num(m[0][0]) << "," << num(m[0][1]) << "," << num(m[1][0]) << "," << num(m[1][1]) << ","
          << num(m[2][0]) << "," << num(m[2][1]) << ")";
    }
    if (d.hasClip)
        o << " clip=(" << num(d.clip.x) << "," << num(d.clip.y) << "," << num(d.clip.width) << ","
          << num(d.clip.height) << ")";
    return o.str();
}

std::string Gui::recordedText() {
    std::string out;
    for (const GuiDraw& d : state().draws) out += describe(d) + "\n";
    return out;
}

void Gui::resetForTests() {
    State& s = state();
    // Everything goes back to its initial value, including queued events, the pressed control,
    // both skins and the recording switch.
    s = State{};
}

} // namespace engine
