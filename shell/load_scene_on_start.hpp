#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace vantorel {

// Loads its scene as soon as the scene holding it starts.
class LoadSceneOnStart : public engine::Component {
public:
    explicit LoadSceneOnStart(std::string scene = {}) : sceneName(std::move(scene)) {}
    std::string sceneName;
    void start() override;
};

} // namespace vantorel
