#pragma once

#include <string>

#include "data/game_data.hpp"
#include "engine/core/routine.hpp"
#include "race/caching_component.hpp"

namespace engine {
class Collider;
}

namespace vantorel {

class Game;

// A pick-up: nitro or coins, its kind taken from the object's name. A car that drives through it
// takes it (only the player's car is credited) and it is gone for a second.
class ItemController : public CachingComponent {
public:
    static constexpr float HIDDEN_SECONDS = 1.0f;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Waits a second and shows the pick-up again.
    engine::Routine resetItem();

    GameData::ITEM_TYPE ItemType() const { return itemType; }
    // "BlueNitro", "RedNitro", "GreenDollar", "GoldDollar"; any other name is blue nitro.
    static GameData::ITEM_TYPE typeFromName(const std::string& name);
    // What the player's car gets for a kind, with the booster of that kind on or off.
    static int amountOf(GameData::ITEM_TYPE type, bool doubled);
    static bool isNitro(GameData::ITEM_TYPE type) { return type == GameData::BLUE_NITRO || type == GameData::RED_NITRO; }

private:
    void setShown(bool shown);

    GameData::ITEM_TYPE itemType = GameData::BLUE_NITRO;
    Game* game = nullptr;
};

} // namespace vantorel
