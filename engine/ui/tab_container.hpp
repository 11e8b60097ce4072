#pragma once

#include "engine/ui/panel.hpp"

namespace engine {

// Pages (its children) of which only the selected one is shown.
class TabContainer : public Panel {
public:
    static constexpr ControlKind kKind = ControlKind::TabContainer;
    explicit TabContainer(std::string name = "TabContainer");

    int selectedIndex() const { return selected_; }
    // Shows page index and hides the others; an index outside the pages is logged and ignored.
    void setSelectedIndex(int index);
    int pageCount() const { return static_cast<int>(children().size()); }
    Signal<Control&, int> selectedIndexChanged;

    std::string text() const override { return std::to_string(selected_); }

private:
    int selected_ = -1;
};

} // namespace engine
