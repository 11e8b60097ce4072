#pragma once

#include "engine/gui/gui_style.hpp"
#include "engine/ui/panel.hpp"

namespace engine {

// A clipping window over its children, moved by its scroll position. With a flow it lays its
// shown children out one after another; hidden ones take no room.
class ScrollPanel : public Panel {
public:
    enum class Flow { None, Horizontal, Vertical };
    static constexpr ControlKind kKind = ControlKind::ScrollPanel;
    explicit ScrollPanel(std::string name = "ScrollPanel");

    glm::vec2 scrollPosition() const { return scroll_; }
    void setScrollPosition(glm::vec2 p) { scroll_ = p; }
    Flow flow() const { return flow_; }
    void setFlow(Flow f) { flow_ = f; }
    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    const RectOffset& padding() const { return padding_; }
    void setPadding(const RectOffset& p) { padding_ = p; }
    // Whether dragging inside the panel scrolls it.
    bool dragScroll() const { return dragScroll_; }
    void setDragScroll(bool on) { dragScroll_ = on; }

    // Extent of the shown children, padding included (0 when there are none).
    glm::vec2 contentSize() const;
    // Largest scroll position that still shows content (never below 0).
    glm::vec2 maxScroll() const;

    glm::vec2 childOffset() const override { return -scroll_; }
    bool clipsChildren() const override { return true; }
    void arrange() override;
    bool setFloat(std::string_view property, float value) override;
    std::optional<float> getFloat(std::string_view property) const override;
    bool setVec2(std::string_view property, glm::vec2 value) override;
    std::optional<glm::vec2> getVec2(std::string_view property) const override;

private:
    glm::vec2 scroll_{0.0f};
    Flow flow_ = Flow::None;
    float spacing_ = 0.0f;
    RectOffset padding_;
    bool dragScroll_ = true;
};

} // namespace engine
