#pragma once

#include "engine/ui/panel.hpp"

namespace engine {

class TabContainer;

// A row of tab buttons (its children); a click on one selects its index, and the linked
// tab container shows the page of that index.
class TabStrip : public Panel {
public:
    static constexpr ControlKind kKind = ControlKind::TabStrip;
    explicit TabStrip(std::string name = "TabStrip");

    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    TabContainer* tabContainer() const { return container_; }
    void setTabContainer(TabContainer* container) { container_ = container; }
    Signal<Control&, int> selectedIndexChanged;

    std::string text() const override { return std::to_string(selected_); }
    void clicked(MouseEvent& e) override;

private:
    int selected_ = -1;
    TabContainer* container_ = nullptr;
};

} // namespace engine
