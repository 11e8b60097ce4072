/*
 * Places the shown children along the flow axis and works out how far the panel can scroll.
 * arrange() writes the child positions that contentSize() reads, and maxScroll() builds on that,
 * so arrange first after a change of flow, spacing or padding. The scroll itself is stored as
 * given and does not enter the layout.
 */
#include "engine/ui/scroll_panel.hpp"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

ScrollPanel::ScrollPanel(std::string name) : Panel(ControlKind::ScrollPanel, std::move(name)) {}

void ScrollPanel::arrange() {
    // Without a flow the children keep the positions they were given.
    if (flow_ == Flow::None) return;
    float at = flow_ == Flow::Horizontal ? static_cast<float>(padding_.left) : static_cast<float>(padding_.top);
    for (const auto& c : children()) {
        if (!c->visible()) continue; // hidden children collapse
        if (flow_ == Flow::Horizontal) {
            c->setPosition({at, static_cast<float>(padding_.top)});
            // With top padding 10, spacing 5 and heights 20 and 30, a vertical flow puts children
            // at y 10 and 35.
            at += c->size().x + spacing_;
        } else {
            c->setPosition({static_cast<float>(padding_.left), at});
            at += c->size().y + spacing_;
        }
    }
}

glm::vec2 ScrollPanel::contentSize() const {
    glm::vec2 extent{0.0f};
    bool any = false;
    for (const auto& c : children()) {
        if (!c->visible()) continue;
        any = true;
        extent = glm::max(extent, c->position() + c->size());
    }
    // Without this, the right and bottom padding would give an empty panel a size.
    if (!any) return {0.0f, 0.0f};
    return extent + glm::vec2(static_cast<float>(padding_.right), static_cast<float>(padding_.bottom));
}

// Works per axis: 300 of content in a panel of 200 scrolls by up to 100, and smaller content by 0.
glm::vec2 ScrollPanel::maxScroll() const { return glm::max(contentSize() - size(), glm::vec2(0.0f)); }

bool ScrollPanel::setFloat(std::string_view p, float v) {
    if (p == "scrollX") scroll_.x = v;
    else if (p == "scrollY") scroll_.y = v;
    else return Panel::setFloat(p, v);
    return true;
}

std::optional<float> ScrollPanel::getFloat(std::string_view p) const {
    if (p == "scrollX") return scroll_.x;
    if (p == "scrollY") return scroll_.y;
    return Panel::getFloat(p);
}

bool ScrollPanel::setVec2(std::string_view p, glm::vec2 v) {
    if (p == "scrollPosition") {
        scroll_ = v;
        return true;
    }
    return Panel::setVec2(p, v);
}

std::optional<glm::vec2> ScrollPanel::getVec2(std::string_view p) const {
    if (p == "scrollPosition") return scroll_;
    return Panel::getVec2(p);
}

} // namespace engine
