#pragma once

#include "engine/core/game_object.hpp"
#include "race/track/body_tally.hpp"

namespace vantorel {

class Game;

// A fall-out zone (a trigger under gaps, water and the world's edge): a car that falls in is
// respawned by the car manager; the police car is left to the police logic.
class Ground : public engine::Component {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    Game* game = nullptr;
    BodyTally tally;
};

} // namespace vantorel
