#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/log.hpp"
#include "engine/gui/gui_event.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/tween_group.hpp"

namespace engine {

// One screen's controls and tweens, in the 800 x 480 frame. A controller binds what it uses by
// name and kind; a missing or mistyped control is an error of the layout (logged, listed by
// errors()) and the controller gets a detached stand-in, so play goes on.
class UiLayout {
public:
    explicit UiLayout(std::string name);
    ~UiLayout();

    // assets/ui/<scene>.json (UiResources::layoutDirectory). A missing or broken file gives an
    // empty layout with the error listed.
    static std::unique_ptr<UiLayout> load(std::string_view scene);
    static std::unique_ptr<UiLayout> loadFile(const std::string& path, std::string name);
    static std::unique_ptr<UiLayout> parse(std::string_view json, std::string name);

    const std::string& name() const { return name_; }
    // The full-frame container of the top-level controls (never drawn or hit itself).
    Panel& root() { return root_; }

    Control* find(std::string_view name);
    std::vector<Control*> findAll(std::string_view name);
    template <class T>
    T* findAs(std::string_view name) {
        return dynamic_cast<T*>(find(name));
    }
    template <class T>
    T& bind(std::string_view name);
    template <class T>
    T& bindTween(std::string_view name);
    TweenGroup& bindTweenGroup(std::string_view name);

    Tween& addTween(std::unique_ptr<Tween> tween);
    Tween* findTween(std::string_view name);
    TweenGroup* findTweenGroup(std::string_view name);
    const std::vector<std::unique_ptr<Tween>>& tweens() const { return tweens_; }

    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    std::string report() const;
    void addError(std::string message);

    // Advances the tweens, each by the clock it runs on.
    void update(float scaledSeconds, float unscaledSeconds);
    // Draws the shown controls under a frame-to-screen matrix.
    void draw(const glm::mat3& frameToScreen);

    // Pointer and keys, points in the 800 x 480 frame. pointerDown is true when a control took it.
    bool pointerDown(glm::vec2 p);
    bool pointerDrag(glm::vec2 p);
    bool pointerUp(glm::vec2 p);
    bool keyDown(const Event& e);

    // What a press at p would reach (a shown modal control confines it), or nullptr.
    Control* controlAt(glm::vec2 p);
    // The top-most shown modal control, if any.
    Control* activeModal();
    Control* focused() const { return focused_; }
    // The box of a control left uncovered by the clipping of its parents (empty when none is).
    Rect visibleRect(const Control& control) const;

    // The controls whose click fired for the last click, the pressed one first.
    const std::vector<Control*>& lastClick() const { return lastClick_; }
    long long clickCount() const { return clicks_; }

private:
    void bindError(std::string_view name, std::string_view wanted, const Control* found, std::size_t count);
    void setFocus(Control* c);
    Control* placeholder(std::unique_ptr<Control> c);
    Tween* tweenPlaceholder(std::unique_ptr<Tween> t);

    std::string name_;
    Panel root_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<TweenGroup>> groups_;
    std::vector<std::unique_ptr<Control>> placeholders_;
    std::vector<std::unique_ptr<Tween>> tweenPlaceholders_;
    std::vector<std::string> errors_;

    Control* pressed_ = nullptr;
    Control* capture_ = nullptr;
    Control* scroll_ = nullptr;
    bool scrolling_ = false;
    glm::vec2 downPoint_{0.0f};
    glm::vec2 scrollStart_{0.0f};
    Control* focused_ = nullptr;
    std::vector<Control*> lastClick_;
    long long clicks_ = 0;
};

template <class T>
T& UiLayout::bind(std::string_view name) {
    const auto all = findAll(name);
    if (all.size() == 1)
        if (T* t = dynamic_cast<T*>(all.front())) return *t;
    if constexpr (std::is_same_v<T, Control>) {
        bindError(name, "control", all.empty() ? nullptr : all.front(), all.size());
        return *placeholder(std::make_unique<Panel>(std::string(name)));
    } else {
        bindError(name, controlKindName(T::kKind), all.empty() ? nullptr : all.front(), all.size());
        return static_cast<T&>(*placeholder(std::make_unique<T>(std::string(name))));
    }
}

template <class T>
T& UiLayout::bindTween(std::string_view name) {
    Tween* found = findTween(name);
    if (T* t = dynamic_cast<T*>(found)) return *t;
    addError("tween \"" + std::string(name) + "\" " + (found ? "is a " + found->kind() + " tween" : "is missing"));
    return static_cast<T&>(*tweenPlaceholder(std::make_unique<T>(std::string(name), "placeholder", nullptr)));
}

} // namespace engine
