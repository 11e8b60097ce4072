#pragma once

namespace engine {
class GameObject;
}

namespace vantorel {

class LightBlastController;
class NitroController;
class OrderNumberController;
class PlayerAvatarController;
class PoliceLightEffectController;
class ShadowController;
class SmokeController;

// The effect components of one car, for the vehicle model to hold.
struct CarEffects {
    NitroController* nitro = nullptr;
    LightBlastController* lightBlast = nullptr;
    SmokeController* smoke = nullptr;
    OrderNumberController* orderNumber = nullptr;
    PlayerAvatarController* playerAvatar = nullptr;
    ShadowController* shadow = nullptr;
    PoliceLightEffectController* policeLights = nullptr; // police model only
};

// Puts the effect components on a car built by CarTemplates (its CarRig): nitro flames at the
// exhausts, the pick-up flash, tyre smoke, place digits, the name tag, the blob shadow and, on
// the police model, its flashing lights. A car without a CarRig is logged and left alone.
CarEffects attachCarEffects(engine::GameObject& car);

} // namespace vantorel
