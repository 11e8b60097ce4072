/*
 * Turns the bare parts that a CarRig points to into working effects by adding a controller to each
 * part and wiring it to the object, material or component it drives. Parts missing from the rig
 * leave their pointer null in the returned CarEffects. The rig has to be filled before the call,
 * since it is read once here.
 */
#include "scenes/car_effects_builder.hpp"

#include "engine/core/log.hpp"
#include "engine/render/blob_shadow.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "race/effects/light_blast_controller.hpp"
#include "race/effects/nitro_controller.hpp"
#include "race/effects/order_number_controller.hpp"
#include "race/drivers/player_avatar_controller.hpp"
#include "race/effects/police_light_effect_controller.hpp"
#include "race/effects/shadow_controller.hpp"
#include "race/effects/smoke_controller.hpp"
#include "scenes/car_templates.hpp"

namespace vantorel {

using engine::GameObject;

CarEffects attachCarEffects(GameObject& car) {
    CarEffects fx;
    CarRig* rig = car.getComponent<CarRig>();
    if (!rig) {
        // The result here still has every pointer null, so callers must cope with that.
        engine::Log::error("car effects: " + car.name() + " has no car rig; no effects attached");
        return fx;
    }

    // The flames get a holder of their own, so that the controller finds them and nothing else.
    GameObject* flames = GameObject::create("Nitro");
    flames->setLayer(car.layer());
    flames->transform().setParent(&car.transform(), false);
    for (GameObject* exhaust : rig->nitro) {
        // Only the parent changes; the rig's list still points at the same exhaust objects.
        exhaust->transform().setParent(&flames->transform(), false);
        if (auto* ps = exhaust->getComponent<engine::ParticleSystem>()) {
            // Carried with the car, so that the flame stays a flame at speed.
            ps->simulationSpace = engine::ParticleSpace::Local;
            // These replace the template's general particle values. A particle covers at most 5.0
            // * 0.22 = 1.1 units, which keeps the flame short.
            ps->startSpeed = {3.0f, 5.0f};
            ps->startLifetime = {0.12f, 0.22f};
            ps->startSize = {0.35f, 0.6f};
            ps->sizeOverLifetimeEnd = 0.3f;
            ps->shapeAngle = 8.0f;
            ps->shapeRadius = 0.05f;
            ps->rateOverTime = 90.0f;
            ps->colorOverLifetimeEnd = {1.0f, 0.5f, 0.2f, 0.0f};
        }
    }
    fx.nitro = flames->addComponent<NitroController>();

    if (rig->lightBlast) {
        auto* flash = rig->lightBlast->getComponent<engine::ParticleSystem>();
        if (flash) {
            // The template gives this system a zero rate and one burst of 20, so without looping a
            // play yields a single flash.
            flash->loop = false;
            flash->duration = 1.0f;
        }
        fx.lightBlast = rig->lightBlast->addComponent<LightBlastController>();
        fx.lightBlast->lightBlast = flash;
    }
    if (rig->smoke) fx.smoke = rig->smoke->addComponent<SmokeController>();

    fx.orderNumber = car.addComponent<OrderNumberController>();
    fx.orderNumber->orderNumber = rig->orderNumber;
    fx.playerAvatar = car.addComponent<PlayerAvatarController>();
    if (rig->playerName) fx.playerAvatar->playerName = rig->playerName->getComponent<engine::TextMesh>();
    fx.shadow = car.addComponent<ShadowController>();
    if (rig->shadow) fx.shadow->shadowProjector = rig->shadow->getComponent<engine::BlobShadow>();
    // The size is multiplied, not set: a template patch of 2.28 by 4.95 becomes about 4.10 by
    // 7.18. A second call on the same car would enlarge it again.
    if (engine::BlobShadow* blob = fx.shadow->shadowProjector) {
        // A soft patch reaching past the body, so that the chase view sees it round the car.
        blob->size *= glm::vec2(1.8f, 1.45f);
        blob->opacity = 0.8f;
    }

    // Both materials are required, while the halos are passed on even if null. Other cars keep
    // policeLights null.
    if (rig->redLight && rig->blueLight) {
        fx.policeLights = car.addComponent<PoliceLightEffectController>();
        fx.policeLights->redLight = rig->redLight;
        fx.policeLights->blueLight = rig->blueLight;
        fx.policeLights->redHalo = rig->redHalo;
        fx.policeLights->blueHalo = rig->blueHalo;
    }
    return fx;
}

} // namespace vantorel
