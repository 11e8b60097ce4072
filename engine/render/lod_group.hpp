#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

class Camera;

// One level: shown while the object's height on the screen, as a fraction of the screen
// height, is at least the threshold.
struct LOD {
    float screenRelativeTransitionHeight = 0.0f;
    std::vector<RenderComponent*> renderers;
};

// Shows one level of detail at a time, chosen per camera by the group's size on the screen,
// or the level forced by forceLOD. Below the last threshold nothing is drawn.
class LODGroup : public Component {
public:
    ~LODGroup() override;

    // Levels from the most detailed; thresholds should fall from level to level.
    void setLODs(std::vector<LOD> lods);
    int lodCount() const { return static_cast<int>(levels_.size()); }
    // A level to use whatever the distance; a negative index goes back to automatic choice.
    void forceLOD(int index) { forced_ = index; }
    int forcedLOD() const { return forced_; }

    // The level a camera sees (-1: none), and the one chosen for the camera being drawn.
    int selectLevel(const Camera& camera) const;
    int activeLevel() const { return active_; }
    void setActiveLevel(int level) { active_ = level; }

    static const std::vector<LODGroup*>& all();

private:
    struct Level {
        float threshold;
        std::vector<Ref<RenderComponent>> renderers;
    };
    void detachAll();
    std::vector<Level> levels_;
    int forced_ = -1;
    int active_ = 0;
    bool registered_ = false;
    void registerSelf();
};

} // namespace engine
