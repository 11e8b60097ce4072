#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/engine.hpp"
#include "engine/gui/gui_event.hpp"
#include "engine/gui/gui_skin.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace engine {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// One draw of a repaint pass, kept for tests (Gui::setRecording).
struct GuiDraw {
    enum class Kind { Texture, Label, Box, Button, Slider, Thumb };
    Kind kind = Kind::Texture;
    Rect rect;            // in the caller's frame, group offsets included
    glm::mat3 matrix{1.0f};
    std::string text;
    std::string texture;  // name of the drawn picture (content or background)
    const Texture* picture = nullptr; // that picture, while its owner keeps it
    glm::vec4 color{1.0f}; // the tint of the content: text colour for text, picture tint for images
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool active = false;  // drawn pressed
    bool hasClip = false; // inside a group: clip is its screen box
    Rect clip;
};

// The immediate-mode GUI of the race HUD. Components draw it from onGUI(); the frame runs one
// pass per queued input event and then one repaint (install()). Only the repaint pass draws;
// the other passes hand the event to the first control, in call order, that takes it.
class Gui {
public:
    // Adds the pass loop to FramePhase::Gui. Call after Engine::resetForTests as well.
    static void install();
    // One pass per event of the frame's device input (engine/input: the mouse, and the first
    // finger of a touch screen as the pointer), then per queued event, then a repaint.
    static void runPasses();
    // Queues an input event for the next passes (the input bridge and the test drivers).
    static void queueEvent(const Event& event);
    static std::size_t queuedEvents();

    // The event of the current pass (a Repaint outside passes).
    static Event& currentEvent();
    static long long passCount();

    // Screen pixels from the caller's frame: p' = matrix * p. Groups translate on top.
    static const glm::mat3& matrix();
    static void setMatrix(const glm::mat3& m);
    // Turns the GUI by degrees (clockwise on the screen) about a point of the caller's frame.
    static void rotateAroundPivot(float degrees, glm::vec2 pivot);

    // Tints everything drawn.
    static const glm::vec4& color();
    static void setColor(const glm::vec4& c);
    // Tints text and the pictures of buttons and labels, on top of color().
    static const glm::vec4& contentColor();
    static void setContentColor(const glm::vec4& c);
    // A disabled GUI draws faded and takes no input.
    static bool enabled();
    static void setEnabled(bool on);

    static GuiSkin& skin();
    static void setSkin(std::shared_ptr<GuiSkin> skin); // nullptr: the default skin

    // The font settings a style's text is drawn with, and the rectangle it is laid out in.
    static TextSettings textSettings(const GuiStyle& style);
    static Rect textRect(const Rect& rect, const GuiStyle& style);

    static void drawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
    static void label(const Rect& rect, std::string_view text);
    static void label(const Rect& rect, std::string_view text, const GuiStyle& style);
    static void label(const Rect& rect, const std::shared_ptr<Texture>& image);
    static void box(const Rect& rect, std::string_view text);
    static void box(const Rect& rect, std::string_view text, const GuiStyle& style);
    // True in the pass of a mouse-up inside the button that took the mouse-down.
    static bool button(const Rect& rect, std::string_view text);
    static bool button(const Rect& rect, std::string_view text, const GuiStyle& style);
    static bool button(const Rect& rect, const std::shared_ptr<Texture>& image);
    static bool button(const Rect& rect, const std::shared_ptr<Texture>& image, const GuiStyle& style);
    // The value after this pass: a press on the track jumps the thumb there, dragging moves it.
    static float horizontalSlider(const Rect& rect, float value, float left, float right);
    static float horizontalSlider(const Rect& rect, float value, float left, float right, const GuiStyle& slider,
                                  const GuiStyle& thumb);
    // Translates by rect's corner and clips drawing and input to it; a non-positive size clips all.
    static void beginGroup(const Rect& rect);
    static void endGroup();

    // The pointer of the current event in the caller's frame.
    static glm::vec2 mousePosition();
    // The control holding the pointer (0: none).
    static int hotControl();

    // Keeps the draws of each repaint pass (the last one stays readable).
    static void setRecording(bool on);
    static const std::vector<GuiDraw>& recordedDraws();
    // One line per draw, for comparing a HUD picture as text.
    static std::string recordedText();
    static std::string describe(const GuiDraw& draw);

    // Clears the queue, the hot control, the skin and the recording.
    static void resetForTests();
};

} // namespace engine
