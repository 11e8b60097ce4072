/*
 * Switches pages by changing the visibility of the children.
 */
#include "engine/ui/tab_container.hpp"

#include "engine/core/log.hpp"

namespace engine {

TabContainer::TabContainer(std::string name) : Panel(ControlKind::TabContainer, std::move(name)) {}

void TabContainer::setSelectedIndex(int index) {
    if (index < 0 || index >= pageCount()) {
        Log::warning("TabContainer \"" + name() + "\": no page " + std::to_string(index) + " of " +
                     std::to_string(pageCount()));
        return;
    }
    // Runs for an unchanged index too, which hides pages added or shown since the last selection.
    for (int i = 0; i < pageCount(); ++i) children()[static_cast<std::size_t>(i)]->setVisible(i == index);
    const bool changed = index != selected_;
    // Stored before the signal, so handlers read the new index.
    selected_ = index;
    if (changed) selectedIndexChanged(*this, index);
}

} // namespace engine
