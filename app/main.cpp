#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.hpp"
#include "app/input_script.hpp"
#include "app/race_command.hpp"
#include "app/shot_command.hpp"
#include "data/game_data.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/gui/gui.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/data_folder_lock.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/game_settings.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_action_script.hpp"
#include "frontend/setting_scripts.hpp"
#include "hud/hud_controls.hpp"
#include "scenes/game_scenes.hpp"
#include "shell/save_problem_notice.hpp"
#include "shell/splash.hpp"
#include "shell/sponsor_card_overlay.hpp"

namespace {

// Only asks for a quit; the frame loops test that request between frames, so the current frame
// completes and the normal shutdown still flushes the preferences.
extern "C" void onTerminate(int) { engine::Engine::requestQuit(); }

// The shot runner reads argv as "vantorel shot OPTIONS...".
int runShot(const std::vector<std::string>& options) {
    std::vector<std::string> args{"vantorel", "shot"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in args, so args must not grow or go away until
    // runShotCommand returns. The closing null is left out of the count, which is taken from args.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return vantorel::runShotCommand(static_cast<int>(args.size()), argv.data());
}

// The screen size the game sees follows the window, so touches map into the 800 x 480 frame.
void followWindowSize(engine::Display& display) {
    const int width = display.window().drawableWidth(), height = display.window().drawableHeight();
    // Runs before every windowed frame, so the two setters are reached only when the size differs
    // from the one Device holds.
    if (width == engine::Device::screenWidth() && height == engine::Device::screenHeight()) return;
    engine::Device::setScreenSize(width, height);
    vantorel::GameData::setScreenSize(width, height);
}

// Real frame times, paced to the device's frame-rate target; or, for a scripted race, frames of a
// fixed 1/30 s as fast as they draw.
void runWindowed(engine::Display& display, long long maxFrames, const vantorel::WindowPlay* race = nullptr) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const bool fixedStep = race && race->fixedStep;
    for (long long frame = 0; !engine::Engine::quitRequested() && (maxFrames < 0 || frame < maxFrames); ++frame) {
        followWindowSize(display);
        if (race && race->beforeFrame) race->beforeFrame();
        const auto now = Clock::now();
        engine::Engine::runFrame(fixedStep ? 1.0f / 30.0f : std::chrono::duration<float>(now - last).count());
        last = now;
        if (race && race->afterFrame) race->afterFrame();
        if (fixedStep) continue;
        if (const int target = engine::Device::targetFrameRate(); target > 0) {
            const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }
}

void runHeadless(long long maxFrames, const vantorel::WindowPlay* race = nullptr) {
    for (long long frame = 0; !engine::Engine::quitRequested() && (maxFrames < 0 || frame < maxFrames); ++frame) {
        if (race && race->beforeFrame) race->beforeFrame();
        engine::Engine::runFrame(1.0f / 30.0f);
        if (race && race->afterFrame) race->afterFrame();
    }
}

} // namespace

int main(int argc, char** argv) {
    using vantorel::CommandLine;
    std::string error;
    auto cl = vantorel::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "vantorel: %s\n%s", error.c_str(), vantorel::usageText().c_str());
        return 2;
    }
    if (cl->command == CommandLine::Command::Help) {
        std::fputs(vantorel::usageText().c_str(), stdout);
        return 0;
    }
    if (cl->command == CommandLine::Command::Version) {
        std::printf("vantorel %s\n", VANTOREL_VERSION);
        return 0;
    }
    if (!cl->inputScript.empty() && !vantorel::loadInputScript(cl->inputScript, error)) {
        std::fprintf(stderr, "vantorel: --input: %s\n", error.c_str());
        return 2;
    }
    // Every run its own quests, events, offers and loading screens; a reproducible command
    // seeds again once the profile is up.
    engine::Random::seedFromEntropy();
    const engine::GameSettings settings = engine::GameSettings::load();
    engine::Log::setDebugEnabled(settings.debugLogging);
    vantorel::SettingScripts::feedbackAddress = settings.feedbackAddress;

    if (!cl->dataDir.empty()) engine::DataFolder::setOverride(cl->dataDir);
    // Two games on one profile would overwrite each other's progress; the store is opened (and
    // made, the first time) only under the lock.
    const engine::DataFolderLock folderLock(engine::DataFolder::path());
    if (folderLock.state() == engine::DataFolderLock::State::HeldElsewhere) {
        const auto holder = folderLock.holder();
        std::fprintf(stderr, "vantorel: the profile in %s is in use by %s; quit that game first\n",
                     engine::DataFolder::path().c_str(),
                     holder ? ("process " + std::to_string(*holder)).c_str() : "another process");
        return 3;
    }
    if (!folderLock.reason().empty()) engine::Log::warning("Data folder: " + folderLock.reason());
    std::optional<engine::SqlitePreferenceStore> store(std::in_place, engine::DataFolder::path() / "prefs.sqlite");
    engine::Preferences::install(&*store);
    vantorel::registerGameScenes();

    int status = 0;
    std::unique_ptr<engine::Display> display;
    // Opens the window (or runs headless without one) and plays from firstScene.
    auto play = [&](const std::string& firstScene, bool headless, const vantorel::WindowPlay* race) {
        if (!headless) {
            engine::Display::Options options;
            options.window.width = settings.windowWidth;
            options.window.height = settings.windowHeight;
            options.window.fullscreen = settings.fullScreen;
            display = engine::Display::open(options);
            if (!display) engine::Log::warning("no display: running without a window");
        }
        if (display) {
            engine::Audio::openDefaultDevice();
        } else {
            engine::RenderSystem::install();
            std::signal(SIGTERM, onTerminate);
            std::signal(SIGINT, onTerminate);
        }
        // Scripted input goes in through the device's own layer, on top of the device.
        if (!cl->inputScript.empty()) vantorel::installInputScript(cl->inputScript, display != nullptr);
        engine::SoundBank::registerAll();
        engine::Gui::install();
        vantorel::SponsorCardOverlay::install();
        vantorel::SaveProblemNotice::install();

        vantorel::Splash::startScene = cl->scene;
        engine::UiActionScript::install(vantorel::scriptedActions(cl->types, cl->presses));
        // The race HUD's buttons answer presses too ("continueButton", "pauseMenu.continueButton").
        engine::UiActionScript::addTarget([](const engine::UiActionScript::Action& action) {
            if (action.kind != engine::UiActionScript::Action::Kind::Press) return false;
            const vantorel::HudControls::Entry* entry = vantorel::HudControls::find(action.control);
            return entry && (!entry->shown || entry->shown()) && vantorel::HudControls::press(action.control);
        });
        engine::SceneManager::loadSceneNow(firstScene);
        if (display)
            runWindowed(*display, race ? race->frames : cl->frames, race);
        else
            runHeadless(race ? race->frames : cl->frames, race);
        return 0;
    };
    if (cl->command != CommandLine::Command::Play && !cl->inputScript.empty())
        vantorel::installInputScript(cl->inputScript, false);
    if (cl->command == CommandLine::Command::Shot) {
        status = runShot(cl->rest);
    } else if (cl->command == CommandLine::Command::Race) {
        status = vantorel::runRaceCommand(cl->rest, [&](const vantorel::WindowPlay& race) {
            vantorel::WindowPlay run = race;
            run.fixedStep = run.fixedStep || !cl->inputScript.empty();
            play(race.firstScene, false, &run);
        });
    } else {
        status = play(vantorel::kFirstScene, cl->headless, nullptr);
    }
    // Quitting, or closing the window, keeps everything the player did.
    if (!display) {
        // With no window and no sound device the objects hold nothing but memory: the OS takes
        // it back faster than their destructors would.
        store->flush();
        engine::Preferences::install(nullptr);
        store.reset();
        std::fflush(nullptr);
        std::_Exit(status);
    }
    // The objects go while the devices they use are still there.
    engine::Engine::shutdown();
    display.reset();
    store->flush();
    engine::Preferences::install(nullptr);
    return status;
}
