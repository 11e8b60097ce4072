#pragma once

namespace engine {
class GameObject;
}

namespace vantorel {

// Puts the effect components on a car built by CarTemplates (its CarRig): nitro flames at the
// exhausts, the pick-up flash, tyre smoke, place digits, the name tag, the blob shadow and, on
// the police model, its flashing lights. A car without a CarRig is logged and left alone.
void attachCarEffects(engine::GameObject& car);

} // namespace vantorel
