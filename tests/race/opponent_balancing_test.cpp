// Opponent speed balancing: the bands of each group, which slot takes which rule, the half-second
// cadence, and the factors staying inside their bands.
#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "engine/core/random.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/opponent_balancing.hpp"
#include "race_fixture.hpp"

using namespace vantorel;

namespace {

// One expected result at one gap. The gap is the opponent's remaining distance minus the player's,
// so a negative gap means the opponent is ahead.
struct Band {
    float gap;
    SpeedRule::Kind kind;
    float factor; // for SCALE
    bool isToSlow;
};

void expectBands(SpeedRule (*rule)(float), std::initializer_list<Band> bands, const char* group) {
    for (const Band& b : bands) {
        const SpeedRule r = rule(b.gap);
        EXPECT_EQ(r.kind, b.kind) << group << " at " << b.gap;
        // For RESET only the kind is compared; the factor and the flag in those rows are fillers.
        if (b.kind != SpeedRule::SCALE) continue;
        EXPECT_EQ(r.low, b.factor) << group << " at " << b.gap;
        EXPECT_EQ(r.high, b.factor) << group << " at " << b.gap;
        EXPECT_EQ(r.isToSlow, b.isToSlow) << group << " at " << b.gap;
    }
}

constexpr auto S = SpeedRule::SCALE;
constexpr auto R = SpeedRule::RESET;

// An edge belongs to the band nearer to zero: -200.0 still gives 0.85 and -200.1 gives 0.80, while
// 50.0 resets and 50.1 already scales.
TEST(OpponentBalancing, GroupBandsWithTheirEdges) {
    expectBands(OpponentBalancing::groupA,
                {{-200.1f, S, 0.80f, false}, {-200.0f, S, 0.85f, false}, {-150.1f, S, 0.85f, false},
                 {-150.0f, S, 0.90f, false}, {-100.0f, S, 0.95f, false}, {-50.1f, S, 0.95f, false},
                 {-50.0f, R, 0, false},      {0.0f, R, 0, false},        {50.0f, R, 0, false},
                 {50.1f, S, 1.05f, true},    {100.0f, S, 1.05f, true},   {100.1f, S, 1.10f, true},
                 {150.0f, S, 1.10f, true},   {200.0f, S, 1.15f, true},   {200.1f, S, 1.20f, true}},
                "A");
    // Behind the player, group B starts at 1.40 and weakens with distance to 1.10, where group A
    // grows from 1.05 to 1.20.
    expectBands(OpponentBalancing::groupB,
                {{-150.1f, S, 0.80f, false}, {-150.0f, S, 0.90f, false}, {-50.1f, S, 0.90f, false},
                 {-50.0f, R, 0, false},      {50.0f, R, 0, false},       {50.1f, S, 1.40f, true},
                 {100.0f, S, 1.40f, true},   {150.0f, S, 1.30f, true},   {200.0f, S, 1.20f, true},
                 {200.1f, S, 1.10f, true}},
                "B");
    // The last slot has a range instead of one factor: 0.7 to 1.0 when ahead, 1.0 to 1.3 when
    // behind. Up to 50 m either way it answers KEEP, not RESET, so the car holds the speed it last
    // got.
    const SpeedRule ahead = OpponentBalancing::lastSlot(-50.1f);
    EXPECT_EQ(ahead.kind, S);
    EXPECT_EQ(ahead.low, 0.7f);
    EXPECT_EQ(ahead.high, 1.0f);
    EXPECT_FALSE(ahead.isToSlow);
    EXPECT_EQ(OpponentBalancing::lastSlot(-50.0f).kind, SpeedRule::KEEP);
    EXPECT_EQ(OpponentBalancing::lastSlot(50.0f).kind, SpeedRule::KEEP);
    const SpeedRule behind = OpponentBalancing::lastSlot(50.1f);
    EXPECT_EQ(behind.low, 1.0f);
    EXPECT_EQ(behind.high, 1.3f);
    EXPECT_TRUE(behind.isToSlow);
}

TEST(OpponentBalancing, EachSlotTakesOneRuleWhateverTheNumberOfCars) {
    // Slot 0 is the player; slot 1 is never balanced unless it is the last.
    const char* expected[] = {"", "L", "0L", "0BL", "0BBL", "0BBAL"}; // slots 1 to n-1
    // Index n - 1 holds the row for n cars. With one car the inner loop doesn't run and the string
    // stays empty.
    for (int n = 1; n <= 6; ++n) {
        std::string got;
        for (int k = 1; k < n; ++k) {
            const char g = OpponentBalancing::groupOf(k, n);
            // groupOf returns 0 for a slot without a rule, shown here as '0' to keep it readable.
            // Six cars give "0BBAL": slot 1 none, 2 and 3 group B, 4 group A, 5 the last.
            got += g ? g : '0';
        }
        EXPECT_EQ(got, expected[n - 1]) << n << " cars";
        EXPECT_EQ(OpponentBalancing::groupOf(0, n), 0) << "the player";
    }
}

class BalancingRaceTest : public vantorel::fixtures::RaceTest {
protected:
    void SetUp() override { GameData::selectedMode = GameData::CLASSIC; }

    CarData& data(int id) { return *car(id)->getComponent<CarData>(); }
    SinglePlayerCarManger& single() { return manager(); }
    // Gaps to the player, one per opponent.
    void gaps(const std::vector<float>& g) {
        // The base of 1000 cancels out, as only the difference counts. g[0] belongs to slot 1,
        // because slot 0 is the player.
        tracker(0).remainingDistance = 1000.0f;
        for (std::size_t k = 0; k < g.size(); ++k) tracker(static_cast<int>(k) + 1).remainingDistance = 1000.0f + g[k];
    }
};

TEST_F(BalancingRaceTest, EveryHalfSecondEachOpponentGetsItsBandAndTheFactorsStayInside) {
    GameData::numberPlayers = 6;
    engine::Random::seed(11);
    startRace();
    // Initial and current speed start out equal at 200, so a later speed divided by 200 is the
    // factor that was applied.
    for (int k = 1; k < 6; ++k) data(k).initialTopSpeed = data(k).currentTopSpeed = 200.0f;
    // Differs from 200 on purpose: a reset of slot 1 would show up as well as a scaling.
    data(1).currentTopSpeed = 123.0f;

    // Slot 1 none, 2 and 3 group B, 4 group A, 5 the last slot.
    gaps({-500.0f, 75.0f, -100.0f, 220.0f, 120.0f});
    // Moves the last check 0.51 s into the past, so the call below gets past the half-second limit
    // without any frames being run.
    single().lastDistanceAICheck = Game::sceneTime() - 0.51f;
    single().updateCarAI();
    EXPECT_EQ(data(1).currentTopSpeed, 123.0f) << "slot 1 is never balanced";
    EXPECT_FLOAT_EQ(data(2).currentTopSpeed, 200.0f * 1.40f);
    EXPECT_TRUE(data(2).needSlower());
    EXPECT_FLOAT_EQ(data(3).currentTopSpeed, 200.0f * 0.90f);
    EXPECT_FALSE(data(3).needSlower());
    EXPECT_FLOAT_EQ(data(4).currentTopSpeed, 200.0f * 1.20f);
    // The factor is picked from a range, so only its limits can be checked: 200 * 1.0 to 200 *
    // 1.3.
    EXPECT_GE(data(5).currentTopSpeed, 200.0f);
    EXPECT_LE(data(5).currentTopSpeed, 260.0f);
    EXPECT_TRUE(data(5).needSlower());

    // Within half a second nothing changes; the last slot within its band keeps its speed.
    gaps({0.0f, 0.0f, 0.0f, 0.0f, 30.0f});
    const float last = data(5).currentTopSpeed;
    // Follows a check at the same scene time, so it changes nothing and slot 2 keeps its 280.
    single().updateCarAI();
    EXPECT_FLOAT_EQ(data(2).currentTopSpeed, 280.0f);
    single().lastDistanceAICheck = Game::sceneTime() - 0.51f;
    single().updateCarAI();
    EXPECT_EQ(data(2).currentTopSpeed, 200.0f) << "reset";
    EXPECT_FALSE(data(2).needSlower());
    EXPECT_EQ(data(4).currentTopSpeed, 200.0f);
    EXPECT_EQ(data(5).currentTopSpeed, last);

    // A long run of checks: every factor inside its band.
    for (int i = 0; i < 200; ++i) {
        // Runs from -300 to 300 in steps of 30 and starts over every 21 checks, so each car passes
        // through all its bands again and again.
        const float g = static_cast<float>(i % 21) * 30.0f - 300.0f;
        gaps({g, g, g, g, g});
        single().lastDistanceAICheck = Game::sceneTime() - 0.51f;
        single().updateCarAI();
        for (int k = 2; k < 6; ++k) {
            const float f = data(k).currentTopSpeed / 200.0f;
            // Factors apply to the initial speed, not to the last result; multiplied up, two steps
            // of 1.4 would already give 1.96 and leave the band. The small margin covers rounding
            // in the division.
            EXPECT_GE(f, k == 5 ? 0.7f : 0.8f - 1e-6f) << k;
            EXPECT_LE(f, k == 5 ? 1.3f : (k == 4 ? 1.2f : 1.4f) + 1e-6f) << k;
        }
    }
}

} // namespace
