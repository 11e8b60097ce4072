#pragma once

#include <glm/vec3.hpp>

#include "engine/core/game_object.hpp"
#include "race/track/body_tally.hpp"

namespace vantorel {

class Game;

// The trigger at a jump ramp's lip: the car that passes it is airborne; the player's car also
// drops its nitro, gains wanted and gets the jump camera and sound.
class SlopeController : public engine::Component {
public:
    static constexpr float WANTED_BONUS = 3.0f;
    static constexpr glm::vec3 JUMP_PIVOT{0.0f, 2.0f, -1.0f};

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    Game* game = nullptr;
    BodyTally tally;
};

} // namespace vantorel
