/*
 * Keeps the tree of controls and answers questions that depend on it. A parent owns its children
 * in a vector held in draw order, while each child points back at its parent; visibility, enabled
 * state and frame position are worked out by walking those pointers upwards on every call, so
 * nothing cached can go stale. The named properties at the end read and write the same fields as
 * the plain setters.
 */
#include "engine/ui/control.hpp"

#include <algorithm>

namespace engine {

const char* controlKindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Panel: return "panel";
    case ControlKind::Label: return "label";
    case ControlKind::AtlasSprite: return "atlasSprite";
    case ControlKind::TextureSprite: return "textureSprite";
    case ControlKind::Button: return "button";
    case ControlKind::CheckBox: return "checkBox";
    case ControlKind::TextBox: return "textBox";
    case ControlKind::Slider: return "slider";
    case ControlKind::ProgressBar: return "progressBar";
    case ControlKind::ScrollPanel: return "scrollPanel";
    case ControlKind::TabStrip: return "tabStrip";
    case ControlKind::TabContainer: return "tabContainer";
    }
    return "control";
}

Control::Control(ControlKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
Control::~Control() = default;

// Hiding a parent leaves the children's own flags alone, so showing it again restores what each
// had.
bool Control::isVisible() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

bool Control::isEnabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

Rect Control::frameRect() const {
    glm::vec2 p = position_;
    // A child at (10, 5) in a parent at (100, 50) with childOffset (0, -20) lands at (110, 35).
    // The control's own childOffset moves only its children.
    for (const Control* c = parent_; c; c = c->parent_) p += c->position_ + c->childOffset();
    return {p.x, p.y, size_.x, size_.y};
}

void Control::setZOrder(int z) {
    zOrder_ = z;
    // Reorders the parent's vector, so iterators into children() may then refer to other siblings.
    // Without a parent, adopt() sorts later.
    if (parent_) parent_->sortChildren();
}

// Takes ownership; child must not be null, as it is dereferenced at once.
void Control::adopt(std::unique_ptr<Control> child) {
    // One counter serves all parents, since only the relative order of siblings matters.
    static long long counter = 0;
    child->parent_ = this;
    child->insertion_ = ++counter;
    children_.push_back(std::move(child));
    sortChildren();
}

void Control::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->insertion_ < b->insertion_;
    });
}

Control* Control::find(std::string_view name) {
    if (name_ == name) return this;
    for (const auto& c : children_)
        if (Control* f = c->find(name)) return f;
    return nullptr;
}

// Climbs from other instead of searching the subtree; null gives false.
bool Control::contains(const Control* other) const {
    for (const Control* c = other; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

bool Control::setFloat(std::string_view p, float v) {
    if (p == "x") position_.x = v;
    else if (p == "y") position_.y = v;
    else if (p == "width") size_.x = v;
    else if (p == "height") size_.y = v;
    else if (p == "opacity") color_.a = v;
    else return false;
    return true;
}

std::optional<float> Control::getFloat(std::string_view p) const {
    if (p == "x") return position_.x;
    if (p == "y") return position_.y;
    if (p == "width") return size_.x;
    if (p == "height") return size_.y;
    if (p == "opacity") return color_.a;
    return std::nullopt;
}

bool Control::setVec2(std::string_view p, glm::vec2 v) {
    if (p == "position") position_ = v;
    else if (p == "size") size_ = v;
    else return false;
    return true;
}

std::optional<glm::vec2> Control::getVec2(std::string_view p) const {
    if (p == "position") return position_;
    if (p == "size") return size_;
    return std::nullopt;
}

// 3D values drive the same 2D properties; z is dropped.
bool Control::setVec3(std::string_view p, glm::vec3 v) { return setVec2(p, glm::vec2(v)); }
std::optional<glm::vec3> Control::getVec3(std::string_view p) const {
    if (auto v = getVec2(p)) return glm::vec3(*v, 0.0f);
    return std::nullopt;
}

bool Control::setColorProperty(std::string_view p, const glm::vec4& v) {
    if (p != "color") return false;
    color_ = v;
    return true;
}

std::optional<glm::vec4> Control::getColorProperty(std::string_view p) const {
    if (p != "color") return std::nullopt;
    return color_;
}

void Control::paint(const Rect&) const {}

} // namespace engine
