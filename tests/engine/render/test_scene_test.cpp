/*
 * Loads the engine's test scene, runs it for a few frames and checks the draw records by object
 * name or by text. The 3D objects come first, then the 2D layer, then the order between the two. A
 * second test feeds argument lists to the screenshot command, good ones and bad ones, and needs no
 * world.
 */
#include "app/shot_command.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/test_scene.hpp"
#include "render_fixture.hpp"

using namespace engine;

// The engine's test scene on the null backend: what it must draw, where.
TEST_F(RenderFixture, TheTestSceneDrawsItsGroundShapesEffectsAndTextLayer) {
    GameObject::destroy(cameraObject); // the scene brings its own camera
    frame();
    TestScene::registerScene();
    // Stops the test on failure, since all the lookups below would come back empty.
    ASSERT_TRUE(SceneManager::loadSceneNow(TestScene::kName));
    // A third of a second, which gives the particles and the trail time to build up something to
    // draw.
    for (int i = 0; i < 10; ++i) frame();

    const auto ground = null().findObject("Ground");
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].material, "Ground");
    EXPECT_EQ(ground[0].color, glm::vec4(TestScene::kGroundColor[0], TestScene::kGroundColor[1], TestScene::kGroundColor[2], 1));
    // The ground fills the bottom of the screen.
    EXPECT_TRUE(ground[0].screenBounds.contains({400, 470}));
    // Both points lie 10 pixels above the bottom edge of the 480 pixel screen, one in the middle
    // and one near the left side.
    EXPECT_TRUE(ground[0].screenBounds.contains({10, 470}));
    EXPECT_EQ(null().lighting().fog, true);

    for (const char* shape : {"Red Box", "Blue Sphere", "Yellow Cylinder"}) {
        const auto d = null().findObject(shape);
        // Has to stop here when the count is wrong, because the next line reads the first record.
        ASSERT_EQ(d.size(), 1u) << shape;
        EXPECT_GT(d[0].screenBounds.width, 20.0f) << shape;
        // The shadow is looked up as an object of its own, named after its shape.
        EXPECT_EQ(null().findObject(std::string(shape) + " Shadow").size(), 1u);
    }
    ASSERT_EQ(null().findObject("Sparks").size(), 1u);
    EXPECT_EQ(null().findObject("Sparks")[0].kind, DrawKind::Particles);
    // At two triangles per particle, more than 20 means at least 11 live particles.
    EXPECT_GT(null().findObject("Sparks")[0].triangles, 20u);
    ASSERT_EQ(null().findObject("Trail").size(), 1u);
    EXPECT_EQ(null().findObject("Trail")[0].kind, DrawKind::Trail);
    ASSERT_EQ(null().findObject("Sign").size(), 1u);
    EXPECT_EQ(null().findObject("Sign")[0].kind, DrawKind::Text3D);

    // The 2D layer: the title inside its panel, and text in several sizes and styles.
    const auto title = null().findText(TestScene::kTitle);
    ASSERT_EQ(title.size(), 1u);
    // Screen pixels per unit of the 800 wide layout. It is 1 at the fixture's width; a wider
    // fixture would need its width in the numerator.
    const float sx = 800.0f / 800.0f;
    EXPECT_TRUE(TestScene::kTextPanel.contains(title[0].screenBounds.position() / sx));
    const struct {
        const char* text;
        FontStyle style;
        float size;
    } labels[] = {{TestScene::kTitle, FontStyle::Normal, 34},
                  {TestScene::kItalic, FontStyle::Italic, 18},
                  {TestScene::kSmall, FontStyle::Normal, 12},
                  {TestScene::kBold, FontStyle::Bold, 28}};
    for (const auto& l : labels) {
        const auto t = null().findText(l.text);
        ASSERT_EQ(t.size(), 1u) << l.text;
        EXPECT_EQ(t[0].fontStyle, l.style) << l.text;
        EXPECT_EQ(t[0].fontSize, l.size) << l.text;
        // Shows that the text produced glyphs and not just an empty record with the right style.
        EXPECT_GT(t[0].glyphs, 5u) << l.text;
    }
    // The clipped white quad is cut to its 120 x 40 clip.
    bool clipped = false;
    for (const auto& s : null().find(DrawRecord::Type::Sprite))
        if (s.clip.enabled) clipped = s.clip.rect == Rect{560, 110, 120, 40};
    // Stays false when no sprite was clipped at all.
    EXPECT_TRUE(clipped);
    // 2D comes after every 3D draw.
    const auto all = null().records();
    // Finds the last mesh draw and the first draw of any other type. With meshes at 0 to 8 and a
    // sprite at 9 the check is 8 < 9; a mesh at 10 would make it fail.
    std::size_t last3d = 0, first2d = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].type == DrawRecord::Type::Mesh) last3d = i;
        else first2d = std::min(first2d, i);
    }
    EXPECT_LT(last3d, first2d);
}

TEST(ShotOptions, ParsesTheCommandLineAndRejectsBadValues) {
    std::string error;
    auto o = vantorel::parseShotOptions({"--scene", "EngineTestScene", "--frames", "5", "--out", "a.png", "--size", "640x360"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->scene, "EngineTestScene");
    EXPECT_EQ(o->frames, 5);
    EXPECT_EQ(o->out, "a.png");
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    // Without --size the picture falls back to 800 x 480.
    o = vantorel::parseShotOptions({"--scene", "S", "--frames", "1", "--out", "b.png"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 480);
    // The later entries are a size with one number, a size of width 0 and height 10 (0x10 is not
    // read as hexadecimal), an unknown option, and an option without its value.
    const std::vector<std::vector<std::string>> bad = {
        {"--scene", "S", "--out", "x.png"},                       // no frame count
        {"--scene", "S", "--frames", "0", "--out", "x.png"},      // not at least one
        {"--scene", "S", "--frames", "2x", "--out", "x.png"},     // not a number
        {"--frames", "2", "--out", "x.png"},                      // no scene
        {"--scene", "S", "--frames", "2"},                        // no output
        {"--scene", "S", "--frames", "2", "--out", "x.png", "--size", "800"},
        {"--scene", "S", "--frames", "2", "--out", "x.png", "--size", "0x10"},
        {"--scene", "S", "--frames", "2", "--out", "x.png", "--colour", "red"},
        {"--scene"},
    };
    for (const auto& args : bad) {
        // Emptied for each case, so a message left by the one before cannot pass for a new one.
        error.clear();
        EXPECT_FALSE(vantorel::parseShotOptions(args, error));
        EXPECT_FALSE(error.empty());
    }
    // An unknown scene is refused before any window opens.
    const char* argv[] = {"vantorel", "shot", "--scene", "NoSuchScene", "--frames", "1", "--out", "/tmp/x.png"};
    // The 8 is the length of argv. The options themselves are well formed, so the exit code 2
    // comes from the scene name.
    EXPECT_EQ(vantorel::runShotCommand(8, const_cast<char**>(argv)), 2);
}
