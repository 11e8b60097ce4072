/*
 * Runs a pick-up on the track: its type comes from the object's name at start, and a car entering
 * its trigger hides it until a timed routine shows it again. Only the main player's car gains
 * nitro or dollars; other cars just take the item away.
 */
#include "race/power_ups/item_controller.hpp"

#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/render_component.hpp"
#include "race/car/base_car_data.hpp"
#include "race/game.hpp"
#include "race/effects/light_blast_controller.hpp"
#include "race/sound_manager.hpp"
#include "race/track/track_object.hpp"

namespace vantorel {

// The match is exact, so any other name, even "RedNitro" with a suffix, becomes a blue nitro.
GameData::ITEM_TYPE ItemController::typeFromName(const std::string& name) {
    if (name == "RedNitro") return GameData::RED_NITRO;
    if (name == "GreenDollar") return GameData::GREEN_DOLLAR;
    if (name == "GoldDollar") return GameData::GOLD_DOLLAR;
    return GameData::BLUE_NITRO;
}

// A doubled red nitro gives 80, a doubled gold dollar 200.
int ItemController::amountOf(GameData::ITEM_TYPE type, bool doubled) {
    int amount = 20;
    switch (type) {
    case GameData::BLUE_NITRO: amount = 20; break;
    case GameData::RED_NITRO: amount = 40; break;
    case GameData::GREEN_DOLLAR: amount = 50; break;
    case GameData::GOLD_DOLLAR: amount = 100; break;
    }
    return doubled ? amount * 2 : amount;
}

void ItemController::start() {
    itemType = typeFromName(gameObject().name());
    game = track_object::findGame();
}

// Switches renderers and colliders rather than the object itself, which stays there to run
// resetItem.
void ItemController::setShown(bool shown) {
    for (engine::RenderComponent* r : gameObject().getComponents<engine::RenderComponent>()) r->setEnabled(shown);
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) c->setEnabled(shown);
}

void ItemController::onTriggerEnter(engine::Collider& other) {
    if (Game::gameState != Game::GAME_STATE::RUNNING) return;
    // A car of several colliders enters once per collider, all in the same step: the first one
    // takes the pick-up and switches its trigger off, and the others find it gone.
    const engine::Collider* own = getComponent<engine::Collider>();
    if (own && !own->enabled()) return;
    const int layer = track_object::carObjectOf(other).layer();
    // Cars on other layers, such as the police layer, pass through without taking the item.
    if (layer != BaseCarData::PLAYER_CAR_LAYER && layer != BaseCarData::ENEMY_CAR_LAYER) return;
    BaseCarData* car = track_object::carDataOf(other);
    if (!car) return;

    if (track_object::isMainPlayer(*car)) {
        if (car->lightBlastController) car->lightBlastController->activateLightBlast();
        if (game && game->soundManager) game->soundManager->playItem();
        const float now = Game::sceneTime();
        // Nitro and dollars double under separate flags, and each branch stamps its own amount and
        // time.
        if (isNitro(itemType)) {
            const int amount = amountOf(itemType, GameData::IsDoubleNitro());
            car->LastNitroEarned(amount);
            car->NitroBar(car->NitroBar() + static_cast<float>(amount));
            car->NitroEarned(car->NitroEarned() + static_cast<float>(amount));
            car->LastNitroEarnedTime(now);
        } else {
            const int amount = amountOf(itemType, GameData::IsDoubleReward());
            car->LastDollarEarned(amount);
            car->TotalDollarEarned(addMoneyClamped(car->TotalDollarEarned(), amount));
            car->LastDollarEarnedTime(now);
        }
    } else {
        const Settings* settings = ProfileManager::setttings.get();
        // For other cars the blast is only an effect: it is skipped at quality 0 or when no
        // settings are loaded.
        if (settings && settings->Quality() > 0 && car->lightBlastController) car->lightBlastController->activateLightBlast();
    }
    // Hiding comes before the routine starts, so the trigger is already off for the car's
    // remaining colliders.
    setShown(false);
    startCoroutine(resetItem());
}

engine::Routine ItemController::resetItem() {
    co_await engine::WaitForSeconds{HIDDEN_SECONDS};
    setShown(true);
}

} // namespace vantorel
