/*
 * Builds a screen from flat-coloured art, a loaded layout and a HUD drawn in immediate mode, and
 * lists the pixels it should show. build() registers the art, loads the layout, then creates the
 * UI root and the HUD. probes() gives points with the colours expected there. Art, layout and
 * probes depend on each other, so a colour or position changed in one has to be followed in the
 * others.
 */
#include "tests/engine/ui/test_screen.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"
#include "engine/ui/ui_atlas.hpp"
#include "engine/ui/ui_resources.hpp"

namespace test_screen {

namespace {

std::shared_ptr<engine::Texture> flagTexture() {
    // Red in the top ten rows and white in the bottom ten, so a picture drawn upside down shows at
    // once.
    engine::Image flag(200, 20, {255, 0, 0, 255});
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 200; ++x) flag.setPixel(x, y, {255, 255, 255, 255});
    return engine::Texture::create(std::move(flag), "flag");
}

} // namespace

void registerArt() {
    using engine::Image;
    using engine::Texture;
    Image frame(26, 26, {40, 40, 40, 255});
    // Paints a border three pixels wide: columns and rows 0 to 2 and 23 to 25. The 20 x 20 middle
    // keeps the darker fill.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            if (x < 3 || y < 3 || x >= 23 || y >= 23) frame.setPixel(x, y, {200, 200, 200, 255});
    engine::UiResources::addTexture("frame", Texture::create(std::move(frame), "frame"));
    engine::UiResources::addTexture("button", Texture::create(Image(8, 8, {255, 128, 0, 255}), "button"));
    engine::UiResources::addTexture("white", Texture::create(Image(4, 4, {255, 255, 255, 255}), "white"));
    engine::UiResources::addTexture("flag", flagTexture());
    Image icons(32, 16, {255, 255, 255, 255});
    // Only the left half turns yellow. The two sprites below split the picture there, so a wrong
    // atlas rectangle shows as the wrong colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) icons.setPixel(x, y, {255, 220, 0, 255});
    auto atlas = std::make_shared<engine::UiAtlas>("Icons", Texture::create(std::move(icons), "icons"));
    atlas->addSprite("star", {0, 0, 16, 16});
    atlas->addSprite("bar", {16, 0, 16, 16});
    engine::UiResources::addAtlas(atlas);
}

void TestHud::onGUI() {
    using engine::Gui;
    // Made on the first call and kept, so repeated GUI passes do not create new textures.
    static const auto flag = flagTexture();
    Gui::setMatrix(engine::Canvas::virtualFrameMatrix());
    Gui::box(kBox, "");
    // A reference into the shared skin: changes made through it would reach other labels too,
    // which is why size and style are saved here and put back below.
    engine::GuiStyle& label = Gui::skin().label;
    const int size = label.fontSize;
    const engine::FontStyle style = label.fontStyle;
    label.fontSize = 30;
    label.fontStyle = engine::FontStyle::Italic;
    Gui::setContentColor({1.0f, 0.922f, 0.016f, 1.0f});
    // Turns the label about its own top left corner. The opposite turn afterwards is needed, or
    // the group below would be tilted as well.
    Gui::rotateAroundPivot(10.0f, kText.position());
    Gui::label(kText, "Pos 2/6");
    Gui::rotateAroundPivot(-10.0f, kText.position());
    Gui::setContentColor(glm::vec4(1.0f));
    label.fontSize = size;
    label.fontStyle = style;
    // Positions inside the group count from its corner, so the picture starts at 0, 0. It is 200
    // wide and gets cut at the group's edge: the probe at x 690 sees red, the one at 720 sees
    // background.
    Gui::beginGroup(kClip);
    Gui::drawTexture({0, 0, 200, 20}, flag);
    Gui::endGroup();
}

engine::UiRoot* build() {
    // Comes before the layout, so the picture names are already registered when the UI is built.
    registerArt();
    auto layout = engine::UiLayout::load("TestLayout");
    // ASSERT cannot be used in a function that returns a value, so a broken layout is reported
    // here and the caller gets null.
    EXPECT_TRUE(layout->ok()) << layout->report();
    if (!layout->ok()) return nullptr;
    // The returned root belongs to its game object. The layout is moved into it and must not be
    // used afterwards.
    auto* root = engine::GameObject::create("ui")->addComponent<engine::UiRoot>(std::move(layout));
    engine::GameObject::create("hud")->addComponent<TestHud>();
    return root;
}

// Each entry is a label, a point and the colour expected there. The plain background colour, 26 38
// 77, appears again wherever something must be empty or clipped: scroll row 4 shows at y 205 and
// no longer at 225. The list is static, so the returned reference stays valid.
const std::vector<Probe>& probes() {
    static const std::vector<Probe> list{
        {"background", {100, 400}, {26, 38, 77, 255}},
        {"header frame's fill", {290, 60}, {40, 40, 40, 255}},
        {"header frame's border", {11, 40}, {200, 200, 200, 255}},
        {"atlas sprite", {350, 30}, {255, 220, 0, 255}},
        {"filled half of the fuel sprite", {420, 30}, {0, 255, 0, 255}},
        {"empty half of the fuel sprite", {560, 30}, {26, 38, 77, 255}},
        {"texture sprite, red half", {610, 15}, {255, 0, 0, 255}},
        {"texture sprite, white half", {610, 45}, {255, 255, 255, 255}},
        {"button", {25, 105}, {255, 128, 0, 255}},
        {"progress bar, filled", {40, 318}, {255, 230, 0, 255}},
        {"progress bar, empty", {200, 318}, {26, 28, 36, 255}},
        {"scroll row 1", {260, 110}, {0, 0, 255, 255}},
        {"scroll row 3 where hidden row 2 would be", {260, 150}, {255, 0, 255, 255}},
        {"scroll row 4 inside the window", {260, 205}, {255, 255, 255, 255}},
        {"scroll row 4 clipped below the window", {260, 225}, {26, 38, 77, 255}},
        {"selected tab page", {630, 200}, {26, 179, 51, 255}},
        {"HUD box", {770, 440}, {11, 16, 32, 255}},
        {"HUD picture inside its group", {690, 465}, {255, 0, 0, 255}},
        {"HUD picture clipped by its group", {720, 465}, {26, 38, 77, 255}},
    };
    return list;
}

} // namespace test_screen
