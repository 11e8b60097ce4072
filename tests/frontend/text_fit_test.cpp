// Every label and button of every screen, with the longest content a player can have in the
// header (a 20-letter name of wide letters, the largest balances), fits its rectangle at the
// real font's metrics, and no two texts shown together run into each other.
#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "tests/frontend/menu_fixture.hpp"
#include "tests/support/text_ink.hpp"

namespace vantorel::menutest {
namespace {

struct PlacedText {
    engine::Control* control = nullptr;
    std::string text;
    engine::Rect ink; // the laid-out glyphs in the 800 x 480 frame
};

const engine::UiTextStyle* styleOf(engine::Control& c) {
    if (auto* label = dynamic_cast<engine::Label*>(&c)) return &label->textStyle();
    if (auto* button = dynamic_cast<engine::Button*>(&c)) return &button->textStyle();
    return nullptr;
}

std::string path(const engine::Control& c) {
    std::string p = c.name();
    for (const engine::Control* up = c.parent(); up && up->parent(); up = up->parent()) p = up->name() + "/" + p;
    return p;
}

bool related(const engine::Control* a, const engine::Control* b) { return a->contains(b) || b->contains(a); }

// Texts that do not fit their control, and the shown texts with where their glyphs land.
void walk(engine::Control& c, const std::string& scene, std::vector<std::string>& faults, std::vector<PlacedText>& shown) {
    for (const auto& child : c.children()) walk(*child, scene, faults, shown);
    const engine::UiTextStyle* style = styleOf(c);
    const std::string text = c.text();
    if (!style || text.empty()) return;
    const engine::Rect frame = c.frameRect();
    const std::string drawn = style->fittedText(text, frame.width);
    engine::TextLayout layout;
    engine::Font::layout(drawn, style->wordWrap ? glm::vec2(frame.width, frame.height) : glm::vec2(frame.width, frame.height),
                         style->fittedSettings(text, frame.width), layout);
    const float widest = layout.lineWidths.empty() ? 0.0f : *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    if (widest > frame.width + 0.5f || layout.size.y > frame.height + 2.0f) {
        std::ostringstream s;
        s << scene << " " << path(c) << " \"" << text << "\": " << widest << " x " << layout.size.y << " in " << frame.width
          << " x " << frame.height;
        faults.push_back(s.str());
    }
    if (!c.isVisible() || layout.glyphs.empty()) return;
    engine::Rect ink = engine::testing::inkBox(layout, frame.x, frame.y);
    // What a scrolling list clips away is not seen.
    for (const engine::Control* up = c.parent(); up; up = up->parent())
        if (up->clipsChildren()) ink = ink.intersect(up->frameRect());
    if (ink.width > 0.0f && ink.height > 0.0f) shown.push_back({&c, text, ink});
}

// Labels the service, other players or a later state fill, each with the longest it can hold:
// names of 20 wide letters (the rename allows 20), scores as large as a balance, the career
// panel's lock notice.
const std::vector<std::pair<std::string, std::string>>& longestSent() {
    static const std::vector<std::pair<std::string, std::string>> table{
        {"nameLabel", "WWWWWWWWWWWWWWWWWWWW"}, {"scoreLabel", "2,147,483,647"},
        {"unlockText", "Finish  previous  level  to  unlock"}};
    return table;
}

void fillLongest(engine::Control& c) {
    for (const auto& child : c.children()) fillLongest(*child);
    auto* label = dynamic_cast<engine::Label*>(&c);
    if (!label) return;
    const std::string base = c.name().substr(0, c.name().find('_'));
    for (const auto& [name, text] : longestSent())
        if (base == name) label->setText(text);
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class TextFitTest : public MenuTest {};

} // namespace

TEST_F(TextFitTest, EveryScreensTextsFitTheirControlsAndKeepApartWithTheLongestHeader) {
    std::vector<std::string> faults;
    for (const std::string& scene : engine::SceneManager::sceneNames()) {
        resetStatics();
        ProfileManager::init();
        profile().PlayerName("WWWWWWWWWWWWWWWWWWWW");
        profile().Money(INT_MAX);
        profile().Diamond(INT_MAX);
        driver.reset();
        if (!engine::SceneManager::loadSceneNow(scene)) continue;
        frames(3);
        auto* root = engine::GameObject::findObjectOfType<engine::UiRoot>();
        if (!root) continue; // the race and loading scenes draw no layout
        fillLongest(root->layout().root());
        std::vector<PlacedText> shown;
        walk(root->layout().root(), engine::SceneManager::activeSceneName(), faults, shown);
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                if (!related(shown[i].control, shown[j].control) && overlap(shown[i].ink, shown[j].ink))
                    faults.push_back(engine::SceneManager::activeSceneName() + " " + path(*shown[i].control) + " \"" + shown[i].text +
                                     "\" runs into " + path(*shown[j].control) + " \"" + shown[j].text + "\"");
    }
    std::ostringstream all;
    for (const auto& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit:" << all.str();
}

} // namespace vantorel::menutest
