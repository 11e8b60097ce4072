#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace vantorel {

// Scene loader of the lobby's race path; kept for the loading screen's multiplayer branch.
class NetworkLevelLoader : public engine::Component {
public:
    static NetworkLevelLoader* Instance();
    // Loads levelName at once; the routine doing it ends two frames later. prefix is unused.
    void LoadLevel(const std::string& levelName, int prefix);
    static void resetForTests();

private:
    engine::Routine loadLevel(std::string levelName);
};

} // namespace vantorel
