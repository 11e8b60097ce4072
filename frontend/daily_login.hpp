#pragma once

#include "engine/core/component.hpp"
#include "frontend/daily_strip.hpp"

namespace engine {
class AudioSource;
class Button;
class UiLayout;
} // namespace engine

namespace vantorel {

// The daily-login screen: decides the streak day from the hours since the last reward, grants
// that day's reward at once and shows the strip; the collect button only leaves.
class DailyLogin : public engine::Component {
public:
    static constexpr const char* kScene = "DailyLogin";

    DailyStrip strip;
    engine::Button* collectButton = nullptr;
    engine::AudioSource* click = nullptr;

    // Binds the strip and the collect button, then makes the streak decision, which has to come
    // before any object of the scene starts.
    void bindControls(engine::UiLayout& layout);

    // Grants the reward of the stored streak day; a day outside 1 to 7 grants nothing.
    static void receiveReward();
    void updateLabel() { strip.updateLabel(); }
    void receiveDailyLoginReward();

    void start() override;
    // The back key does what the collect button does.
    void update() override;

private:
    void decideStreak();
};

} // namespace vantorel
