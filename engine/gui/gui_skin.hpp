#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui_style.hpp"

namespace engine {

// A set of named styles. The built-in styles are "label", "button", "box", "horizontalslider"
// and "horizontalsliderthumb"; others are added as custom styles.
class GuiSkin {
public:
    static constexpr int kDefaultFontSize = 14;

    GuiSkin();
    // The engine's look: a dark, partly transparent box, grey buttons, a thin slider track.
    static std::shared_ptr<GuiSkin> createDefault();

    std::shared_ptr<const GuiFont> font = std::make_shared<GuiFont>();
    GuiStyle label{"label"}, button{"button"}, box{"box"};
    GuiStyle horizontalSlider{"horizontalslider"}, horizontalSliderThumb{"horizontalsliderthumb"};
    std::vector<GuiStyle> customStyles;

    // Case-insensitive lookup of a built-in or custom style; nullptr when unknown.
    GuiStyle* findStyle(std::string_view name);
    // As findStyle, but an unknown name is logged once and gives an empty style.
    GuiStyle& getStyle(std::string_view name);

private:
    GuiStyle missing_{"missing"};
    std::vector<std::string> loggedMissing_;
};

} // namespace engine
