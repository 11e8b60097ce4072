/*
 * Turns a click on a child into an index, selects it and passes it to the linked container.
 */
#include "engine/ui/tab_strip.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/tab_container.hpp"

namespace engine {

TabStrip::TabStrip(std::string name) : Panel(ControlKind::TabStrip, std::move(name)) {}

void TabStrip::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(children().size())) {
        Log::warning("TabStrip \"" + name() + "\": no tab " + std::to_string(index));
        return;
    }
    const bool changed = index != selected_;
    selected_ = index;
    // Forwarded even when the index is unchanged, which brings the container back in step. Its own
    // signal therefore fires before the strip's.
    if (container_) container_->setSelectedIndex(index);
    if (changed) selectedIndexChanged(*this, index);
}

void TabStrip::clicked(MouseEvent& e) {
    // The first matching child wins; with no match the selection stays.
    for (std::size_t i = 0; i < children().size(); ++i)
        if (children()[i]->contains(e.source)) {
            setSelectedIndex(static_cast<int>(i));
            return;
        }
}

} // namespace engine
