#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gui/gui_event.hpp"
#include "engine/render/rect.hpp"
#include "engine/ui/ui_signal.hpp"

namespace engine {

enum class ControlKind {
    Panel, Label, AtlasSprite, TextureSprite, Button, CheckBox, TextBox, Slider, ProgressBar, ScrollPanel,
    TabStrip, TabContainer
};
const char* controlKindName(ControlKind kind);

class Control;

// The pointer event handed to click handlers: the control first under the pointer and the
// point in the 800 x 480 frame. A handler that uses it stops the click going further up.
struct MouseEvent {
    Control* source = nullptr;
    glm::vec2 position{0.0f};
    bool used = false;
    void use() { used = true; }
};

// A retained control: a rectangle in its parent's frame, drawn and hit-tested with its
// children in draw order. Visible and enabled are hierarchical: a control counts as shown
// (or enabled) only when it and all its parents are.
class Control {
public:
    Control(ControlKind kind, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isVisible() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const;

    // A non-interactive control lets the pointer through to what lies under it.
    bool interactive() const { return interactive_; }
    void setInteractive(bool on) { interactive_ = on; }
    // While shown, a modal control takes every pointer event; what lies outside it gets none.
    bool modal() const { return modal_; }
    void setModal(bool on) { modal_ = on; }

    glm::vec2 position() const { return position_; }
    void setPosition(glm::vec2 p) { position_ = p; }
    glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 s) { size_ = s; }
    Rect rect() const { return {position_.x, position_.y, size_.x, size_.y}; }
    // In the 800 x 480 frame, parents' positions and scroll offsets applied.
    Rect frameRect() const;

    const glm::vec4& color() const { return color_; }
    void setColor(const glm::vec4& c) { color_ = c; }
    float opacity() const { return color_.a; }
    void setOpacity(float a) { color_.a = a; }
    // Each control draws in its own colour: a panel's colour is its background, and a
    // transparent row background must not hide the labels on it.
    const glm::vec4& drawColor() const { return color_; }

    // Order among siblings: lower draws first (under), higher on top. Ties keep insertion order.
    int zOrder() const { return zOrder_; }
    void setZOrder(int z);

    Control* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
    template <class T>
    T& add(std::unique_ptr<T> child) {
        T& ref = *child;
        adopt(std::move(child));
        return ref;
    }
    // This control or the first of its descendants with the name (depth first, draw order).
    Control* find(std::string_view name);
    bool contains(const Control* other) const; // self or a descendant

    // Fired on a click of this control or one below it; the handler gets this control.
    Signal<Control&, MouseEvent&> click;

    // Tweenable properties by name. False when the control has no such property.
    virtual bool setFloat(std::string_view property, float value);
    virtual std::optional<float> getFloat(std::string_view property) const;
    virtual bool setVec2(std::string_view property, glm::vec2 value);
    virtual std::optional<glm::vec2> getVec2(std::string_view property) const;
    bool setVec3(std::string_view property, glm::vec3 value);
    std::optional<glm::vec3> getVec3(std::string_view property) const;
    bool setColorProperty(std::string_view property, const glm::vec4& value);
    std::optional<glm::vec4> getColorProperty(std::string_view property) const;

    // Read-back for tests and drivers.
    virtual std::string text() const { return {}; }
    virtual std::optional<float> fill() const { return std::nullopt; }

    // Drawing in the 800 x 480 frame; the Canvas matrix is set by the root.
    virtual void paint(const Rect& frame) const;
    // Offset added to the children's positions (scrolling).
    virtual glm::vec2 childOffset() const { return {0.0f, 0.0f}; }
    virtual bool clipsChildren() const { return false; }
    // Places children before drawing and hit testing (flow layouts).
    virtual void arrange() {}

    // Pointer and keyboard reactions, called by the root on enabled, shown controls.
    virtual void pointerDown(MouseEvent&) {}
    virtual void pointerDrag(MouseEvent&) {}
    virtual void pointerUp(MouseEvent&) {}
    // The control's own reaction to a click of it or a control below it, before `click` fires.
    virtual void clicked(MouseEvent&) {}
    virtual bool takesFocus() const { return false; }
    virtual void focusChanged(bool) {}
    virtual void keyDown(const Event&) {}
    // Drags of the pointer that this control turns into its own movement (sliders, scrolling).
    virtual bool capturesDrag() const { return false; }

private:
    void adopt(std::unique_ptr<Control> child);
    void sortChildren();

    ControlKind kind_;
    std::string name_;
    bool visible_ = true;
    bool enabled_ = true;
    bool interactive_ = true;
    bool modal_ = false;
    glm::vec2 position_{0.0f};
    glm::vec2 size_{0.0f};
    glm::vec4 color_{1.0f};
    int zOrder_ = 0;
    long long insertion_ = 0;
    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
};

} // namespace engine
