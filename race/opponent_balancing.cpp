// The opponents' speed balancing of the single-player car manager: every half second each
// balanced opponent's top speed follows its gap to the player.
#include "race/opponent_balancing.hpp"

#include <algorithm>

#include "data/game_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"

namespace vantorel {

namespace {
constexpr float AHEAD = SinglePlayerCarManger::AI_DISTANCE_CHECK_DELTA_B;
constexpr float BEHIND = SinglePlayerCarManger::AI_DISTANCE_CHECK_DELTA;
constexpr float CHECK_INTERVAL = 0.5f;

// Equal bounds mark a fixed factor, which updateCarAI applies without a random draw.
SpeedRule scale(float factor, bool isToSlow) { return {SpeedRule::SCALE, factor, factor, isToSlow}; }
} // namespace

// The first match wins, so the bands must stay in rising order of gap. An opponent exactly AHEAD
// in front or BEHIND to the rear still falls in the RESET band.
SpeedRule OpponentBalancing::groupA(float g) {
    if (g < -4.0f * AHEAD) return scale(0.80f, false);
    if (g < -3.0f * AHEAD) return scale(0.85f, false);
    if (g < -2.0f * AHEAD) return scale(0.90f, false);
    if (g < -AHEAD) return scale(0.95f, false);
    if (g <= BEHIND) return {SpeedRule::RESET};
    if (g <= 2.0f * BEHIND) return scale(1.05f, true);
    if (g <= 3.0f * BEHIND) return scale(1.10f, true);
    if (g <= 4.0f * BEHIND) return scale(1.15f, true);
    return scale(1.20f, true);
}

// Unlike group A, the boost shrinks as the opponent falls back: 1.40 just past BEHIND, 1.10 beyond
// four times that distance.
SpeedRule OpponentBalancing::groupB(float g) {
    if (g < -3.0f * AHEAD) return scale(0.80f, false);
    if (g < -AHEAD) return scale(0.90f, false);
    if (g <= BEHIND) return {SpeedRule::RESET};
    if (g <= 2.0f * BEHIND) return scale(1.40f, true);
    if (g <= 3.0f * BEHIND) return scale(1.30f, true);
    if (g <= 4.0f * BEHIND) return scale(1.20f, true);
    return scale(1.10f, true);
}

// The middle band is KEEP, not RESET, so the last speed change stays in force there.
SpeedRule OpponentBalancing::lastSlot(float g) {
    if (g < -AHEAD) return {SpeedRule::SCALE, 0.7f, 1.0f, false};
    if (g <= BEHIND) return {SpeedRule::KEEP};
    return {SpeedRule::SCALE, 1.0f, 1.3f, true};
}

// With 6 cars, slots 2 and 3 give 'B', 4 gives 'A', 5 gives 'L', and 1 gives none. With 4 cars,
// slot 3 is 'L' instead of 'B'.
char OpponentBalancing::groupOf(int slot, int n) {
    if (slot < 1 || slot >= n) return 0;
    // With few cars a slot would fall in two groups; the last slot's own rule comes first.
    if (slot == n - 1) return 'L';
    if (slot == 2 || slot == 3) return 'B';
    if (slot >= 4) return 'A';
    return 0;
}

void SinglePlayerCarManger::updateCarAI() {
    const float now = Game::sceneTime();
    if (!(now - lastDistanceAICheck > CHECK_INTERVAL)) return;
    // Stored before the checks below, so a pass that finds no player also waits for the next
    // interval. Taking the current time means a long frame causes one check, not several to catch
    // up.
    lastDistanceAICheck = now;
    // The smaller count keeps each slot index inside carInfo.
    const int n = std::min(GameData::numberPlayers, static_cast<int>(carInfo.size()));
    const int me = mainPlayerID;
    if (me < 0 || me >= n || !carInfo[static_cast<std::size_t>(me)]) return;
    const float mine = carInfo[static_cast<std::size_t>(me)]->remainingDistance;
    // Treated in the order group A, group B, last slot.
    for (const char group : {'A', 'B', 'L'}) {
        for (int k = 1; k < n; ++k) {
            if (OpponentBalancing::groupOf(k, n) != group) continue;
            CarData* car = carDataOf(k);
            const CarInfo* info = carInfo[static_cast<std::size_t>(k)].get();
            if (!car || !info) continue;
            const float gap = info->remainingDistance - mine;
            const SpeedRule rule = group == 'A'   ? OpponentBalancing::groupA(gap)
                                   : group == 'B' ? OpponentBalancing::groupB(gap)
                                                  : OpponentBalancing::lastSlot(gap);
            switch (rule.kind) {
            case SpeedRule::KEEP: break;
            case SpeedRule::RESET: car->resetAISpeed(); break;
            case SpeedRule::SCALE: {
                const float factor = rule.low == rule.high ? rule.low : engine::Random::range(rule.low, rule.high);
                // Scaling starts from initialTopSpeed, so repeated checks do not compound: two
                // passes at 0.90 leave 0.90 of it, not 0.81.
                car->changeAISpeed(car->initialTopSpeed * factor, rule.isToSlow);
                break;
            }
            }
        }
    }
}

} // namespace vantorel
