/*
 * Checks the JSON layout loader, from raw text to bound controls. Faulty documents go through
 * UiLayout::parse, or through UiLayout::load for a file, and a layout object still comes back
 * whose report names the fault. Binding then looks up controls and tweens by name and type on a
 * shown screen. Messages are compared as fragments, so the wording around a fragment may change
 * without touching these tests. Tests that read from disk set the layout directory first, because
 * both load and includes resolve names against it.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/temp_folder.hpp"

using engine::UiLayout;

// Each row pairs a faulty document with a fragment of the message it must produce. The rows work
// inward: the outer shape of the document first, then members and kinds, then references to
// textures, sprites and other controls, and last the tweens.
TEST_F(UiTest, BrokenLayoutsNameTheirFault) {
    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {"[1, 2", "not a JSON object"},
        {R"({"controls": 5})", "must be an array"},
        {R"({"controls": [5, null]})", "a control must be an object"},
        {R"({"controls": [{"kind": 3, "name": []}]})", "\"kind\" must be text"},
        {R"({"controls": [{"kind": "panel", "name": "P", "children": {"a": 1}}]})", "must be an array"},
        {R"({"tweens": [null]})", "a tween must be an object"},
        {R"({"screens": []})", "unknown member \"screens\""},
        {R"({"controls": [{"kind": "dial", "name": "D"}]})", "unknown kind \"dial\""},
        {R"({"controls": [{"kind": "label", "text": "x"}]})", "has no \"name\""},
        {R"({"controls": [{"kind": "label", "name": "L", "colour": [1, 0, 0]}]})", "unknown member \"colour\" for a label"},
        {R"({"controls": [{"kind": "label", "name": "L", "size": "big"}]})", "\"size\" must be [x, y]"},
        {R"({"controls": [{"kind": "label", "name": "L", "color": "red"}]})", "\"color\" must be"},
        {R"({"controls": [{"kind": "label", "name": "L", "align": "centre"}]})", "\"align\" has no value \"centre\""},
        {R"({"controls": [{"kind": "panel", "name": "P", "background": "nowhere"}]})", "no texture \"nowhere\""},
        {R"({"controls": [{"kind": "atlasSprite", "name": "S", "sprite": "star"}]})", "no sprite \"star\""},
        {R"({"controls": [{"kind": "tabStrip", "name": "T", "tabContainer": "Pages"}]})", "no tab container \"Pages\""},
        {R"({"tweens": [{"name": "t", "kind": "float", "target": "Gone", "property": "x"}]})", "no control \"Gone\""},
        {R"({"controls": [{"kind": "label", "name": "L"}],
             "tweens": [{"name": "t", "kind": "float", "target": "L", "property": "fillAmount"}]})",
         "has no float property \"fillAmount\""},
        {R"({"controls": [{"kind": "label", "name": "L"}],
             "tweens": [{"name": "t", "kind": "vec2", "target": "L", "property": "position", "to": 3}]})",
         "\"to\" does not fit a vec2 tween"},
        {R"({"controls": [{"kind": "label", "name": "L"}],
             "tweens": [{"name": "t", "kind": "float", "target": "L", "property": "x"},
                        {"name": "t", "kind": "float", "target": "L", "property": "y"}]})",
         "tween \"t\" is defined twice"},
    };
    for (const auto& c : cases) {
        // A new capture for each row, opened before the parse, keeps a message from an earlier row
        // from satisfying the log check of a later one.
        engine::LogCapture log;
        // The result is used without a null check, so parse has to return a layout even for text
        // that is not valid JSON.
        const auto layout = UiLayout::parse(c.json, "Broken");
        EXPECT_FALSE(layout->ok()) << c.json;
        EXPECT_NE(layout->report().find(c.fault), std::string::npos) << c.json << "\n" << layout->report();
        EXPECT_TRUE(log.contains(c.fault)) << c.json;
    }
}

TEST_F(UiTest, MissingLayoutFileGivesAnEmptyLayoutWithTheError) {
    // The reported path is built as directory, slash, layout name and ".json", which is why the
    // report below names /nonexistent/MainMenu.json.
    engine::UiResources::setLayoutDirectory("/nonexistent");
    engine::LogCapture log;
    const auto layout = UiLayout::load("MainMenu");
    EXPECT_TRUE(log.contains("cannot read"));
    EXPECT_FALSE(layout->ok());
    EXPECT_NE(layout->report().find("cannot read /nonexistent/MainMenu.json"), std::string::npos);
    // The root exists even when nothing was read, so code that walks the children of a failed
    // layout finds none instead of a null.
    EXPECT_TRUE(layout->root().children().empty());
}

TEST_F(UiTest, BindingChecksNameAndKindAndHandsOutAStandInOnError) {
    show(R"({"controls": [
      {"kind": "label", "name": "starLabel", "size": [100, 20]},
      {"kind": "button", "name": "Twin", "size": [10, 10]},
      {"kind": "button", "name": "Twin", "size": [10, 10]}]})");
    // The capture opens after the screen is shown, so the count of four lines further down covers
    // the binding messages alone.
    engine::LogCapture log;
    // A successful bind returns the live control: text set through the reference is what the
    // driver then reads from the screen.
    auto& star = layout().bind<engine::Label>("starLabel");
    EXPECT_TRUE(layout().ok());
    star.setText("12");
    EXPECT_EQ(driver->text("starLabel"), "12");

    // These four lookups fail in a fixed order, and errors() is indexed in that order below. A
    // failing bind added between them would shift the indices and the counts.
    auto& wrongKind = layout().bind<engine::Button>("starLabel");
    auto& missing = layout().bind<engine::Label>("moneyLabel");
    // Both controls named "Twin" are buttons, so the kind matches and only the duplicate name can
    // cause the error.
    layout().bind<engine::Button>("Twin");
    layout().bindTween<engine::TweenFloat>("fly");
    // A fatal check, because the lines after it index the first four entries.
    ASSERT_EQ(layout().errors().size(), 4u);
    EXPECT_NE(layout().errors()[0].find("control \"starLabel\" is a label, wanted a button"), std::string::npos);
    EXPECT_NE(layout().errors()[1].find("control \"moneyLabel\" is missing, wanted a label"), std::string::npos);
    EXPECT_NE(layout().errors()[2].find("is ambiguous (2 controls"), std::string::npos);
    EXPECT_NE(layout().errors()[3].find("tween \"fly\" is missing"), std::string::npos);
    EXPECT_EQ(log.lines().size(), 4u);

    // The stand-ins work but are no part of the screen.
    missing.setText("1,000");
    wrongKind.click.connect([](engine::Control&, engine::MouseEvent&) {});
    // This binds the missing tween a second time, after the error and log counts were checked, so
    // it cannot disturb them.
    layout().bindTween<engine::TweenFloat>("fly").play();
    screen().beginFrame();
    engine::UiDriver::frame();
    EXPECT_TRUE(screen().findText("1,000").empty());
    EXPECT_EQ(layout().find("moneyLabel"), nullptr);
}

TEST_F(UiTest, AnIncludedFileAddsItsControlsInPlaceAndItsTweens) {
    engine::testing::TempFolder folder;
    // An output stream does not create missing directories, so the subfolder has to exist before
    // the files are written.
    std::filesystem::create_directories(folder / "parts");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before any layout includes it.
    std::ofstream(folder / "parts/Strip.json") << R"({
        "controls": [{"kind": "label", "name": "stripLabel", "position": [10, 0], "size": [100, 20]}],
        "tweens": [{"name": "stripSlide", "kind": "float", "target": "stripLabel", "property": "x", "to": 50}]})";
    // This layout includes itself. Expansion would have no natural end, so it must stop with the
    // "nests too deep" message.
    std::ofstream(folder / "parts/Loop.json") << R"({"controls": [{"kind": "include", "layout": "parts/Loop"}]})";
    engine::UiResources::setLayoutDirectory(folder.path().string());

    const auto layout = UiLayout::parse(R"({"controls": [
        {"kind": "panel", "name": "Window", "size": [800, 480], "children": [{"kind": "include", "layout": "parts/Strip"}]},
        {"kind": "label", "name": "after"}]})", "Screen");
    EXPECT_TRUE(layout->ok()) << layout->report();
    engine::Control* label = layout->find("stripLabel");
    ASSERT_NE(label, nullptr);
    // The included label hangs directly under "Window", so the include entry adds no level of its
    // own to the tree.
    EXPECT_EQ(label->parent(), layout->find("Window"));
    EXPECT_NE(layout->findTween("stripSlide"), nullptr);

    const struct {
        const char* json;
        const char* fault;
    } cases[] = {
        {R"({"controls": [{"kind": "include", "layout": "parts/Gone"}]})", "cannot read"},
        {R"({"controls": [{"kind": "include"}]})", "needs \"layout\""},
        {R"({"controls": [{"kind": "include", "layout": "parts/Strip", "size": [1, 1]}]})", "unknown member \"size\""},
        {R"({"controls": [{"kind": "include", "layout": "parts/Loop"}]})", "nests too deep"},
    };
    // Strip parses well when included alone, as shown above, so the row that adds "size" can fail
    // only on that extra member.
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_NE(UiLayout::parse(c.json, "Broken")->report().find(c.fault), std::string::npos) << c.json;
    }
}
