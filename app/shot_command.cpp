/*
 * Turns a command line into one PNG of a scene, in a strict order: parse and check the arguments,
 * open an offscreen display, install the services that screens use, load the scene, then run
 * frames of 1/30 s and capture the last. Bad options and an unknown scene name are refused before
 * a display is opened. Control actions stay plain strings in the options and become actions only
 * when the script is installed. One flag, set by the capture callback, decides between success and
 * failure once everything has been torn down.
 */
#include "app/shot_command.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/audio/sound_bank.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/test_scene.hpp"
#include "engine/ui/ui_action_script.hpp"
#include "shell/save_problem_notice.hpp"

namespace vantorel {

namespace {

// Accepts only text that is a number from end to end: "12" passes, while "12a", "+5", " 5", an
// empty string and a value too big for int fail. On "12a" the 12 has already been stored in out,
// so callers must not use out after a false return.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

const char* kUsage = "usage: vantorel shot --scene NAME --frames N --out F.png [--size WxH]\n"
                     "                     [--press CONTROL[@FRAME]]... [--type CONTROL=TEXT[@FRAME]]...\n";

} // namespace

std::vector<engine::UiActionScript::Action> scriptedActions(const std::vector<std::string>& types,
                                                            const std::vector<std::string>& presses) {
    std::vector<engine::UiActionScript::Action> actions;
    // A string that does not parse is dropped without a message. Options from parseShotOptions
    // have been checked already, so nothing of theirs is lost here.
    for (const auto& t : types)
        if (auto a = engine::UiActionScript::parseType(t)) actions.push_back(*a);
    for (const auto& p : presses)
        if (auto a = engine::UiActionScript::parsePress(p)) actions.push_back(*a);
    return actions;
}

std::optional<ShotOptions> parseShotOptions(const std::vector<std::string>& args, std::string& error) {
    ShotOptions o;
    bool haveFrames = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a != "--scene" && a != "--frames" && a != "--out" && a != "--size" && a != "--press" && a != "--type") {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--out --size" names
        // the picture "--size". Repeated --press and --type options add up; for the others the
        // last one wins.
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--scene") {
            o.scene = v;
        } else if (a == "--press") {
            if (!engine::UiActionScript::parsePress(v)) {
                error = "--press takes CONTROL or CONTROL@FRAME, not '" + v + "'";
                return std::nullopt;
            }
            o.presses.push_back(v);
        } else if (a == "--type") {
            if (!engine::UiActionScript::parseType(v)) {
                error = "--type takes CONTROL=TEXT or CONTROL=TEXT@FRAME, not '" + v + "'";
                return std::nullopt;
            }
            o.types.push_back(v);
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--frames") {
            if (!parseInt(v, o.frames) || o.frames < 1) {
                error = "--frames takes a whole number of at least 1, not '" + v + "'";
                return std::nullopt;
            }
            // frames starts at 1 in ShotOptions, so its value cannot tell whether the option was
            // given.
            haveFrames = true;
        } else {
            // The split is at the first 'x': "800x480" gives "800" and "480". "800x480x2" is
            // refused because its second half, "480x2", is not wholly a number.
            const auto x = v.find('x');
            if (x == std::string::npos || !parseInt(v.substr(0, x), o.width) || !parseInt(v.substr(x + 1), o.height) ||
                o.width < 1 || o.height < 1 || o.width > 8192 || o.height > 8192) {
                error = "--size takes WIDTHxHEIGHT (1 to 8192 each), not '" + v + "'";
                return std::nullopt;
            }
        }
    }
    if (o.scene.empty()) error = "--scene is required";
    else if (o.out.empty()) error = "--out is required";
    else if (!haveFrames) error = "--frames is required";
    // This tests the text itself, so the caller must pass error in empty; text left from an
    // earlier call would turn good options into a failure.
    if (!error.empty()) return std::nullopt;
    return o;
}

int runShotCommand(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    if (!args.empty() && args.front() == "shot") args.erase(args.begin());
    // Help is looked for before parsing and in any position, even where it would be the value of
    // another option.
    if (std::find_if(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    const auto options = parseShotOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "vantorel shot: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    // Registered before the name check, so that the test scene can be asked for like the others.
    engine::TestScene::registerScene();
    if (!engine::SceneManager::hasScene(options->scene)) {
        std::fprintf(stderr, "vantorel shot: no scene named '%s'\n", options->scene.c_str());
        return 2;
    }
    const auto display = engine::Display::offscreen(options->width, options->height);
    auto screen = engine::Display::open(display);
    if (!screen) {
        std::fprintf(stderr, "vantorel shot: no display to draw on (is DISPLAY set?)\n");
        return 1;
    }
    engine::Gui::install(); // screens draw in the GUI passes
    SaveProblemNotice::install();
    engine::SoundBank::registerAll(); // screens start their music (on the null audio device)
    if (!engine::SceneManager::loadSceneNow(options->scene)) {
        std::fprintf(stderr, "vantorel shot: scene '%s' did not load\n", options->scene.c_str());
        return 2;
    }
    engine::UiActionScript::install(scriptedActions(options->types, options->presses));
    bool written = false;
    for (int frame = 0; frame < options->frames && !engine::Engine::quitRequested(); ++frame) {
        // The capture is requested just ahead of the last frame: with --frames 3 that is when
        // frame is 2. If a quit is requested earlier, no capture is made, written stays false and
        // the command returns 1.
        if (frame + 1 == options->frames) {
            // The callback refers to written and options on this stack frame, so it must not run
            // after this function has returned.
            engine::RenderSystem::captureNextFrame([&](const engine::Image& image, bool ok) {
                written = ok && image.savePng(options->out);
            });
        }
        engine::Engine::runFrame(1.0f / 30.0f);
    }
    engine::UiActionScript::uninstall();
    SaveProblemNotice::uninstall();
    // The scene's objects go while the context they drew with is still there.
    engine::Engine::shutdown();
    // The render system is uninstalled while the display still exists; screen is released last.
    engine::RenderSystem::uninstall();
    screen.reset();
    if (!written) {
        std::fprintf(stderr, "vantorel shot: could not write '%s'\n", options->out.c_str());
        return 1;
    }
    engine::Log::info("vantorel shot: wrote " + options->out);
    return 0;
}

} // namespace vantorel
