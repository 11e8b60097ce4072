/*
 * Builds the default skin from small generated textures and finds styles by name. Lookup tries the
 * built-in styles, then the custom ones, ignoring case. A name that matches nothing gets a blank
 * fallback style and a logged error, so the caller can still draw.
 */
#include "engine/gui/gui_skin.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"

namespace engine {

namespace {

// The size check comes first because std::equal reads as many characters from b as a has. The
// unsigned char casts matter since std::tolower is undefined for negative values.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A small framed square for nine-slicing: a border ring of `edge` colour around `fill`.
std::shared_ptr<Texture> framed(const std::string& name, int size, int borderWidth, glm::u8vec4 fill, glm::u8vec4 edge) {
    // The image starts as solid fill, so the loop writes only the ring: with size 8 and border 1,
    // that is where x or y is 0 or 7, leaving a 6 x 6 centre.
    Image image(size, size, fill);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (x < borderWidth || y < borderWidth || x >= size - borderWidth || y >= size - borderWidth)
                image.setPixel(x, y, edge);
    auto texture = Texture::create(std::move(image), name);
    // Point filtering keeps the thin ring from blending into the fill when stretched.
    texture->setFilterMode(FilterMode::Point);
    return texture;
}

} // namespace

GuiSkin::GuiSkin() = default;

std::shared_ptr<GuiSkin> GuiSkin::createDefault() {
    auto skin = std::make_shared<GuiSkin>();
    const RectOffset three{3, 3, 3, 3};

    skin->label.normal.textColor = glm::vec4(1.0f);
    skin->label.wordWrap = true;

    skin->box.normal.background = framed("gui-box", 8, 1, {0, 0, 0, 150}, {40, 40, 40, 190});
    skin->box.border = three;
    skin->box.padding = {4, 4, 4, 4};
    skin->box.alignment = TextAnchor::UpperCenter;

    skin->button.normal.background = framed("gui-button", 8, 1, {90, 90, 90, 255}, {30, 30, 30, 255});
    skin->button.active.background = framed("gui-button-active", 8, 1, {50, 50, 50, 255}, {20, 20, 20, 255});
    skin->button.active.textColor = glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);
    skin->button.border = three;
    skin->button.padding = {6, 6, 3, 3};
    skin->button.alignment = TextAnchor::MiddleCenter;

    skin->horizontalSlider.normal.background = framed("gui-slider", 8, 1, {60, 60, 60, 220}, {20, 20, 20, 255});
    skin->horizontalSlider.border = three;
    skin->horizontalSlider.fixedHeight = 12.0f;

    skin->horizontalSliderThumb.normal.background = framed("gui-thumb", 8, 1, {210, 210, 210, 255}, {40, 40, 40, 255});
    skin->horizontalSliderThumb.active.background = framed("gui-thumb-active", 8, 1, {250, 250, 250, 255}, {40, 40, 40, 255});
    skin->horizontalSliderThumb.border = three;
    skin->horizontalSliderThumb.fixedWidth = 12.0f;
    return skin;
}

// The first match wins, so a custom style sharing a built-in's name is not reached. The pointer
// refers into this skin and must not outlive it.
GuiStyle* GuiSkin::findStyle(std::string_view name) {
    for (GuiStyle* s : {&label, &button, &box, &horizontalSlider, &horizontalSliderThumb})
        if (sameName(s->name, name)) return s;
    for (GuiStyle& s : customStyles)
        if (sameName(s.name, name)) return &s;
    return nullptr;
}

GuiStyle& GuiSkin::getStyle(std::string_view name) {
    if (GuiStyle* s = findStyle(name)) return *s;
    // This comparison is case-sensitive, so "Foo" and "foo" are each logged once.
    if (std::find(loggedMissing_.begin(), loggedMissing_.end(), name) == loggedMissing_.end()) {
        loggedMissing_.emplace_back(name);
        Log::error("GuiSkin: no style named \"" + std::string(name) + "\"; drawing with an empty style");
    }
    // Resetting on each miss discards changes made through an earlier reference; all misses share
    // this one object.
    missing_ = GuiStyle("missing");
    return missing_;
}

} // namespace engine
