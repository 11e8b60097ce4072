#pragma once

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine {

// A container with an optional background picture; with none it fills its rectangle with its
// colour (transparent by default).
class Panel : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Panel;
    explicit Panel(std::string name = "Panel");

    const UiImage& background() const { return background_; }
    void setBackground(UiImage image) { background_ = std::move(image); }

    void paint(const Rect& frame) const override;

protected:
    Panel(ControlKind kind, std::string name);

private:
    UiImage background_;
};

} // namespace engine
