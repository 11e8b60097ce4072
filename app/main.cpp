#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/game_settings.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "scenes/game_scenes.hpp"

namespace {

extern "C" void onTerminate(int) { engine::Engine::requestQuit(); }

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

    const engine::GameSettings settings = engine::GameSettings::load();
    engine::Log::setDebugEnabled(settings.debugLogging);

    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);

    if (!cl->dataDir.empty()) engine::DataFolder::setOverride(cl->dataDir);
    engine::SqlitePreferenceStore store(engine::DataFolder::path() / "prefs.sqlite");
    engine::Preferences::install(&store);

    vantorel::registerGameScenes();
    engine::SceneManager::loadSceneNow(vantorel::kFirstScene);

    long long frame = 0;
    while (!engine::Engine::quitRequested() && (cl->frames < 0 || frame < cl->frames)) {
        engine::Engine::runFrame(1.0f / 30.0f);
        ++frame;
    }
    store.flush();
    engine::Preferences::install(nullptr);
    return 0;
}
