/*
 * Holds a tree of controls with its tweens, draws it, and turns pointer and key events into
 * presses, drags, scrolls, clicks and focus. Drawing goes from parents to children in order, and
 * hit testing walks the same tree backwards, so the control on top answers first. A visible modal
 * control confines hits to its own subtree. pointerDown records the pressed control and either a
 * drag capture or a scroll panel; pointerDrag and pointerUp act on that record. Problems met while
 * building or binding are logged and gathered for report().
 */
#include "engine/ui/ui_layout.hpp"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/canvas.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/text_box.hpp"

namespace engine {

namespace {

constexpr float kDragThreshold = 6.0f; // frame units a press moves before it becomes a scroll

const Rect kEverywhere{-1.0e9f, -1.0e9f, 2.0e9f, 2.0e9f};

// Finds the topmost interactive control at p, or null. Children are tried before their parent,
// last one first, as later ones are drawn on top. clip is the area left by the clipping ancestors:
// a child scrolled out of its panel is not hit, while one that sticks out of a parent that does
// not clip still is. A control that is not interactive lets its children be hit.
Control* hitIn(Control& c, glm::vec2 p, Rect clip, const Control* root) {
    if (!c.visible()) return nullptr;
    // The arranging has to come before the children's frames are read, here as in drawTree.
    c.arrange();
    const Rect frame = c.frameRect();
    const Rect childClip = c.clipsChildren() ? clip.intersect(frame) : clip;
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Control* h = hitIn(**it, p, childClip, root)) return h;
    if (&c != root && c.interactive() && frame.contains(p) && clip.contains(p)) return &c;
    return nullptr;
}

void findModal(Control& c, Control*& found) {
    if (!c.visible()) return;
    if (c.modal()) found = &c; // later in draw order wins: it lies on top
    for (const auto& k : c.children()) findModal(*k, found);
}

// Goes on below a match, so the result holds every control of that name; bindError reports the
// number when a name is not unique.
void findNamed(Control& c, std::string_view name, std::vector<Control*>& out) {
    if (c.name() == name) out.push_back(&c);
    for (const auto& k : c.children()) findNamed(*k, name, out);
}

// What a dialog shows through: the screen under it, dimmed, so its own text reads alone.
constexpr glm::vec4 kDialogDim{0.0f, 0.0f, 0.0f, 0.6f};

void drawTree(Control& c) {
    if (!c.visible()) return;
    c.arrange();
    const Rect frame = c.frameRect();
    const bool coversFrame = frame.width >= Canvas::kVirtualWidth && frame.height >= Canvas::kVirtualHeight;
    // The dim goes over what was drawn so far and under the dialog's own picture. A modal control
    // as large as the frame hides the screen itself and needs none.
    if (c.modal() && !coversFrame) Canvas::drawRect({0.0f, 0.0f, Canvas::kVirtualWidth, Canvas::kVirtualHeight}, kDialogDim);
    c.paint(frame);
    if (c.clipsChildren()) Canvas::pushClip(frame);
    for (const auto& k : c.children()) drawTree(*k);
    if (c.clipsChildren()) Canvas::popClip();
}

} // namespace

UiLayout::UiLayout(std::string name) : name_(std::move(name)), root_("root") {
    root_.setSize({Canvas::kVirtualWidth, Canvas::kVirtualHeight});
    // The root only spans the frame; a press on empty space should hit nothing.
    root_.setInteractive(false);
}

UiLayout::~UiLayout() = default;

Control* UiLayout::find(std::string_view name) {
    // Starts at the root's children, so the name "root" does not find the layout's own root panel.
    for (const auto& c : root_.children())
        if (Control* f = c->find(name)) return f;
    return nullptr;
}

std::vector<Control*> UiLayout::findAll(std::string_view name) {
    std::vector<Control*> out;
    for (const auto& c : root_.children()) findNamed(*c, name, out);
    return out;
}

void UiLayout::bindError(std::string_view name, std::string_view wanted, const Control* found, std::size_t count) {
    std::string what = "control \"" + std::string(name) + "\" ";
    if (!found) what += "is missing";
    else if (count > 1) what += "is ambiguous (" + std::to_string(count) + " controls have that name)";
    else what += "is a " + std::string(found->kind() == ControlKind::Panel ? "panel" : controlKindName(found->kind()));
    addError(what + ", wanted a " + std::string(wanted));
}

// The layout owns the placeholder but keeps it out of the tree, so it is neither drawn nor hit.
// The pointer stays good as the list grows, because the list holds owning pointers and not the
// controls themselves.
Control* UiLayout::placeholder(std::unique_ptr<Control> c) {
    placeholders_.push_back(std::move(c));
    return placeholders_.back().get();
}

Tween* UiLayout::tweenPlaceholder(std::unique_ptr<Tween> t) {
    tweenPlaceholders_.push_back(std::move(t));
    return tweenPlaceholders_.back().get();
}

TweenGroup& UiLayout::bindTweenGroup(std::string_view name) {
    if (TweenGroup* g = findTweenGroup(name)) return *g;
    addError("tween group \"" + std::string(name) + "\" is missing");
    // The changed name keeps later lookups of the wanted name from finding this empty group, so
    // each further bind reports the error again.
    groups_.push_back(std::make_unique<TweenGroup>(std::string(name) + " (missing)"));
    return *groups_.back();
}

Tween& UiLayout::addTween(std::unique_ptr<Tween> tween) {
    // A second tween of the same name is reported but still added and advanced; findTween returns
    // the first.
    if (findTween(tween->name())) addError("tween \"" + tween->name() + "\" is defined twice");
    Tween& t = *tween;
    tweens_.push_back(std::move(tween));
    for (const std::string& g : t.groups()) {
        TweenGroup* group = findTweenGroup(g);
        if (!group) {
            // A group comes into being with the first tween that names it.
            groups_.push_back(std::make_unique<TweenGroup>(g));
            group = groups_.back().get();
        }
        group->add(&t);
    }
    return t;
}

Tween* UiLayout::findTween(std::string_view name) {
    for (const auto& t : tweens_)
        if (t->name() == name) return t.get();
    return nullptr;
}

TweenGroup* UiLayout::findTweenGroup(std::string_view name) {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

std::string UiLayout::report() const {
    std::string out;
    for (const std::string& e : errors_) out += e + "\n";
    return out;
}

void UiLayout::addError(std::string message) {
    message = "Layout \"" + name_ + "\": " + message;
    Log::error(message);
    errors_.push_back(std::move(message));
}

// The size is read again on each turn, so a tween added by a handler is advanced in the same
// update.
void UiLayout::update(float scaledSeconds, float unscaledSeconds) {
    // By index: a tween's completion handler may add tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->advance(scaledSeconds, unscaledSeconds);
}

void UiLayout::draw(const glm::mat3& frameToScreen) {
    // The caller's matrix is put back at the end, so drawing a layout does not shift what is drawn
    // after it.
    const glm::mat3 previous = Canvas::matrix();
    Canvas::setMatrix(frameToScreen);
    for (const auto& c : root_.children()) drawTree(*c);
    Canvas::setMatrix(previous);
}

Control* UiLayout::activeModal() {
    Control* found = nullptr;
    for (const auto& c : root_.children()) findModal(*c, found);
    return found;
}

// Cuts the frame by each clipping ancestor: a control at y 90 to 130 in a panel that ends at y 100
// keeps 90 to 100. The result is empty when nothing is left. Controls lying on top are not taken
// into account.
Rect UiLayout::visibleRect(const Control& control) const {
    Rect r = control.frameRect();
    for (const Control* p = control.parent(); p; p = p->parent())
        if (p->clipsChildren()) r = r.intersect(p->frameRect());
    return r;
}

Control* UiLayout::controlAt(glm::vec2 p) {
    if (Control* modal = activeModal()) {
        if (!modal->isVisible()) return nullptr;
        // The search starts at the modal control, so the clipping of its ancestors has to be
        // gathered here first.
        Rect clip = kEverywhere;
        for (const Control* a = modal->parent(); a; a = a->parent())
            if (a->clipsChildren()) clip = clip.intersect(a->frameRect());
        return hitIn(*modal, p, clip, &root_);
    }
    return hitIn(root_, p, kEverywhere, &root_);
}

void UiLayout::setFocus(Control* c) {
    // Focusing the focused control again does nothing, so a second click leaves a text box's
    // cursor where it is.
    if (focused_ == c) return;
    if (focused_) focused_->focusChanged(false);
    focused_ = c;
    if (c) c->focusChanged(true);
}

// Starts a new press and returns true when the layout takes it, which includes a hit on a control
// that is disabled all the way up.
bool UiLayout::pointerDown(glm::vec2 p) {
    pressed_ = capture_ = scroll_ = nullptr;
    scrolling_ = false;
    Control* hit = controlAt(p);
    // A disabled control takes no click but still covers what lies under it; the press goes to
    // the nearest enabled control it lies on (a disabled badge does not swallow its tile's click).
    Control* target = hit;
    while (target && target != &root_ && !target->isEnabled()) target = target->parent();
    if (target == &root_) target = nullptr;
    // Only the control hit directly can take focus. A press anywhere else, even on empty space,
    // takes it from the current one.
    setFocus(target && target == hit && hit->takesFocus() ? hit : nullptr);
    // A shown modal control blocks what is outside it.
    if (!target) return hit != nullptr || activeModal() != nullptr;
    pressed_ = target;
    downPoint_ = p;
    MouseEvent e{hit, p};
    target->pointerDown(e);
    // A control that wants drags, such as a slider, keeps them even inside a scroll panel.
    // Otherwise the nearest enclosing panel with drag scrolling is remembered, though it moves
    // only once the threshold is passed.
    if (target->capturesDrag()) {
        capture_ = target;
    } else {
        for (Control* c = target; c && c != &root_; c = c->parent())
            if (auto* s = dynamic_cast<ScrollPanel*>(c); s && s->dragScroll()) {
                scroll_ = s;
                scrollStart_ = s->scrollPosition();
                break;
            }
    }
    return true;
}

bool UiLayout::pointerDrag(glm::vec2 p) {
    if (capture_) {
        // A control hidden or disabled during the drag gets no more events, but the drag still
        // counts as taken and does not reach anything else.
        if (capture_->isVisible() && capture_->isEnabled()) {
            MouseEvent e{capture_, p};
            capture_->pointerDrag(e);
        }
        return true;
    }
    // The cast holds because pointerDown stores nothing but a ScrollPanel here.
    auto* s = static_cast<ScrollPanel*>(scroll_);
    if (!s) return pressed_ != nullptr;
    const glm::vec2 delta = p - downPoint_;
    if (!scrolling_ && glm::length(delta) > kDragThreshold) {
        scrolling_ = true;
        // The press becomes a scroll: the pressed control gets no click.
        if (pressed_) {
            MouseEvent e{pressed_, p};
            // The control was told of the press, so it is told of the release too before it is
            // dropped.
            pressed_->pointerUp(e);
            pressed_ = nullptr;
        }
    }
    // Measured from the press and not from the last event, so clamping at an end loses no
    // distance. With a start of 50 and the finger moved 30 up, delta is -30 and the position
    // becomes 80.
    if (scrolling_) s->setScrollPosition(glm::clamp(scrollStart_ - delta, glm::vec2(0.0f), s->maxScroll()));
    return true;
}

// Ends the press and fires a click when the pointer is released over the pressed control or
// something inside it.
bool UiLayout::pointerUp(glm::vec2 p) {
    Control* pressed = pressed_;
    const bool wasScrolling = scrolling_;
    // Cleared before any handler runs, so a handler finds no press in progress.
    pressed_ = capture_ = scroll_ = nullptr;
    scrolling_ = false;
    if (!pressed) return wasScrolling;
    MouseEvent e{pressed, p};
    pressed->pointerUp(e);
    // Hidden or disabled since the press (by a handler earlier in the frame): no click.
    if (!pressed->isVisible() || !pressed->isEnabled()) return true;
    Control* under = controlAt(p);
    if (!under || !pressed->contains(under)) return true;
    lastClick_.clear();
    // UiDriver::press reads this count and the chain in lastClick_ to tell whether its tap clicked
    // the control.
    ++clicks_;
    e.source = under;
    e.used = false;
    // Up from the pressed control through its parents, so a badge never swallows its tile's click.
    for (Control* c = pressed; c && c != &root_; c = c->parent()) {
        // A disabled parent ends the climb: neither it nor the controls above it get the click.
        if (!c->isEnabled()) break;
        lastClick_.push_back(c);
        c->clicked(e);
        c->click(*c, e);
        // Tested after both calls, so a control that uses the event up in clicked() still fires
        // its own click signal; only its parents are skipped.
        if (e.used) break;
    }
    return true;
}

bool UiLayout::keyDown(const Event& e) {
    Control* f = focused_;
    if (!f) return false;
    // Keys go nowhere while the box is hidden, disabled or under a modal control.
    Control* modal = activeModal();
    if (!f->isVisible() || !f->isEnabled() || (modal && !modal->contains(f))) {
        setFocus(nullptr);
        return false;
    }
    f->keyDown(e);
    // The box cannot give up the focus by itself, since focused_ is kept here. The request is
    // cleared first, or the next key after refocusing would end the editing again.
    if (auto* box = dynamic_cast<TextBox*>(f); box && box->wantsBlur()) {
        box->clearBlurRequest();
        setFocus(nullptr);
    }
    return true;
}

} // namespace engine
