/*
 * Moves cars through trigger boxes on a small test track and checks what shortcut gates, ramps and
 * the fall-out volume do to the race state. SetUp needs the map before the game and the cars
 * before the race start. Most tests move a car with driveOut: it rests, leaves at 20 m/s and,
 * unless told otherwise, is parked far away. Results are read from the cars themselves, their
 * trackers and the static shortcut counters in GameData.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "race/camera/auto_cam.hpp"
#include "race/car/car_info.hpp"
#include "race/track/ground.hpp"
#include "race/track/path_changing_controller.hpp"
#include "race/drivers/player_car_controller.hpp"
#include "race/track/slope_controller.hpp"
#include "track_object_fixture.hpp"

using namespace vantorel;
using vantorel::testing::TrackObjectTest;

namespace {
// The loop reaches only 100 m from the origin and the other triggers lie at z = 200 and z = 400,
// so a car parked here touches none of them.
const glm::vec3 kParking{0, 0, -300};
} // namespace

// A main loop of eight waypoints and one shortcut along +x from the entry gate at the origin to
// the exit gate 38 m further on.
class TrackTriggerTest : public TrackObjectTest {
protected:
    Map* map = nullptr;
    PathChangingController* entry = nullptr;
    PathChangingController* exit = nullptr;
    CarData* player = nullptr;
    CarData* opponent = nullptr;
    CarData* police = nullptr;

    void SetUp() override {
        TrackObjectTest::SetUp();
        map = engine::GameObject::create("Map")->addComponent<Map>();
        std::vector<glm::vec3> loop;
        for (int k = 0; k < 8; ++k) {
            const float a = 6.2831853f * k / 8.0f;
            loop.push_back({100.0f * std::cos(a), 1.0f, 100.0f * std::sin(a)});
        }
        map->path.push_back(makePath("MainPath", loop, 12.0f));
        map->path.push_back(makePath("ShortcutPath", {{0, 1, 0}, {20, 1, 0}, {40, 1, 0}}, 8.0f));
        entry = gate("ShortcutEntry", {0, 1, 0}, 2, 5);
        exit = gate("ShortcutExit", {38, 1, 0}, 5, 5);
        makeGame(map);
        player = makeCar("Player", 0, 11, kParking);
        opponent = makeCar("Opponent", 1, 12, kParking + glm::vec3(50, 0, 0));
        police = makeCar("Police", 10, 14, kParking + glm::vec3(100, 0, 0));
        startRace({&player->gameObject(), &opponent->gameObject()});
        frames(1);
    }

    PathChangingController* gate(const std::string& name, const glm::vec3& at, int in, int out) {
        auto* g = triggerBox(name, at, {4, 4, 4})->addComponent<PathChangingController>();
        g->subPathID = 1;
        g->inWaypointID = in;
        g->outWaypointID = out;
        return g;
    }

    // Looked up by car id and dereferenced unchecked. The tests ask only for 0 and 1, the two cars
    // given to startRace, not for the police car's 10.
    CarInfo& tracker(int id) { return *game->carManager->carInfo[static_cast<std::size_t>(id)]; }

    // Drives the car out of a trigger it stands in, then parks it where nothing is.
    void driveOut(CarData* car, const glm::vec3& from, const glm::vec3& direction, bool park = true) {
        car->transform().setPosition(from);
        bodyOf(car).setVelocity(glm::vec3(0.0f));
        // The car stands still for two frames so that an overlap with a trigger at this spot is
        // noticed before it starts to leave.
        frames(2);
        bodyOf(car).setVelocity(glm::normalize(direction) * 20.0f);
        frames(30);
        bodyOf(car).setVelocity(glm::vec3(0.0f));
        if (park) {
            car->transform().setPosition(kParking);
            frames(2);
        }
    }
};

TEST_F(TrackTriggerTest, GatesReadTheWayThePlayerLeavesThem) {
    EXPECT_NEAR(glm::dot(entry->Direction(), {1, 0, 0}), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(exit->Direction(), {1, 0, 0}), 1.0f, 1e-5f);
    struct Case {
        bool atEntry;
        glm::vec3 velocity;
        // The number alone is ambiguous: 2 is a main-loop waypoint after turning back at the
        // entry, but the last of the three shortcut waypoints after turning back at the exit.
        // onShortcut tells them apart.
        int nextWaypoint;
        bool onShortcut;
        int shortcuts;
    };
    // Makes (-0.05, 0, side) a unit vector, so its x is the cosine with the gates' +x direction.
    // With the -0.2 cases it brackets the point where a leaving car stops counting as heading in.
    const float side = std::sqrt(1.0f - 0.05f * 0.05f);
    const Case cases[] = {
        {true, {1, 0, 0}, 1, true, 1},            // OUT_IN: waypoint 1 of the sub path
        {true, {-0.05f, 0, side}, 1, true, 1},    // just above the threshold still counts as in
        {true, {-0.2f, 0, 0.98f}, 2, false, 0},   // OUT_OUT: back to inWaypointID
        {true, {-1, 0, 0}, 2, false, 0},
        {false, {1, 0, 0}, 5, false, 0},          // IN_OUT: onto the main loop at inWaypointID
        {false, {-0.2f, 0, 0.98f}, 2, true, 0},   // IN_IN: the sub path's last waypoint
    };
    for (const Case& c : cases) {
        // The counters are static and would carry over from the case before. Waypoint 7, set
        // below, is the expected result of no case, so a gate that did nothing cannot pass.
        GameData::numberGoShortCut = 0;
        GameData::isGoShortCut = false;
        tracker(0).nextWaypoint = 7;
        tracker(0).pathChanger = nullptr;
        PathChangingController* g = c.atEntry ? entry : exit;
        driveOut(player, g->transform().position(), c.velocity);
        SCOPED_TRACE(std::string(c.atEntry ? "entry " : "exit ") + std::to_string(c.velocity.x));
        EXPECT_EQ(tracker(0).nextWaypoint, c.nextWaypoint);
        EXPECT_EQ(tracker(0).pathChanger, c.onShortcut ? g : nullptr);
        EXPECT_EQ(GameData::numberGoShortCut, c.shortcuts);
        EXPECT_EQ(GameData::isGoShortCut, c.shortcuts > 0);
    }
}

TEST_F(TrackTriggerTest, EachCrossingOfTheEntryCountsOnceHoweverManyCollidersTheCarHas) {
    for (int pass = 1; pass <= 2; ++pass) {
        // Starts 8 m before the gate's centre, so a pass includes going in as well as coming out.
        // The count is not reset between passes: 1, then 2.
        driveOut(player, {-8, 1, 0}, {1, 0, 0});
        EXPECT_EQ(GameData::numberGoShortCut, pass);
    }
}

TEST_F(TrackTriggerTest, AnOpponentThroughAGateIsPutBackOnTheMainLoopTwoSecondsLater) {
    driveOut(opponent, entry->transform().position(), {1, 0, 0}, false);
    // Noted before the wait, as the place where the opponent must end up. With the 30 moving
    // frames inside driveOut, the two checks fall 88 and 148 frames after it set off, one on each
    // side of the delay.
    const glm::vec3 expected = tracker(1).getCurrentWaypointPos();
    frames(58);
    EXPECT_GT(glm::length(opponent->transform().position() - expected), 10.0f);
    frames(60);
    EXPECT_LT(glm::length(opponent->transform().position() - expected), 0.01f);
    EXPECT_EQ(GameData::numberGoShortCut, 0);
}

TEST_F(TrackTriggerTest, ThePoliceCarIsIgnoredByGates) {
    tracker(0).nextWaypoint = 7;
    driveOut(police, entry->transform().position(), {1, 0, 0}, false);
    const glm::vec3 stopped = police->transform().position();
    // Longer than the 118 frames the opponent's test waits, so a delayed put-back would show here
    // too.
    frames(150);
    EXPECT_EQ(police->transform().position(), stopped);
    EXPECT_EQ(tracker(0).nextWaypoint, 7);
    EXPECT_EQ(GameData::numberGoShortCut, 0);
}

TEST_F(TrackTriggerTest, ARampSendsEveryCarFlyingAndGivesThePlayerItsBonusOncePerPass) {
    triggerBox("SlopeTrigger", {0, 1, 200}, {6, 2, 3})->addComponent<SlopeController>();
    engine::GameObject* rig = engine::GameObject::create("AutoCam");
    rig->setActive(false);
    game->autoCam = rig->addComponent<AutoCam>();
    engine::GameObject* pivot = engine::GameObject::create("Pivot");
    pivot->transform().setParent(&rig->transform(), false);
    game->autoCam->pivot = &pivot->transform();
    player->carController = std::make_unique<PlayerCarController>(player);
    // Switched on beforehand, so that finding it off afterwards shows that the jump ended it.
    player->carController->handlingInfo.isNitroUsing = true;

    driveOut(player, {0, 1, 194}, {0, 0, 1});
    // Read after driveOut has parked the car, so the flag must outlast the move away from the
    // ramp. A bar of exactly 3 means the pass was paid once.
    EXPECT_TRUE(player->IsFly());
    EXPECT_FLOAT_EQ(player->WantedBar(), 3.0f);
    EXPECT_FALSE(player->carController->handlingInfo.isNitroUsing);
    EXPECT_EQ(pivot->transform().localPosition(), glm::vec3(0, 2, -1));
    // A second jump off the same ramp pays again.
    driveOut(player, {0, 1, 194}, {0, 0, 1});
    EXPECT_FLOAT_EQ(player->WantedBar(), 6.0f);

    for (CarData* other : {opponent, police}) {
        driveOut(other, {0, 1, 194}, {0, 0, 1});
        EXPECT_TRUE(other->IsFly()) << other->gameObject().name();
        EXPECT_FLOAT_EQ(other->WantedBar(), 0.0f) << other->gameObject().name();
    }
}

TEST_F(TrackTriggerTest, FallingOutRespawnsThePlayerAndOpponentsButNotThePolice) {
    triggerBox("FallOut", {0, -20, 400}, {200, 4, 200})->addComponent<Ground>();
    float parking = 0.0f;
    for (CarData* car : {player, opponent, police}) {
        const int id = car->id;
        const std::string name = car->gameObject().name();
        car->transform().setPosition({0, -10, 400});
        bodyOf(car).setVelocity({0, -15, 0});
        // No tracker is asked for the police car. The origin is a place it cannot reach by falling
        // from (0, -10, 400), so its loop runs all 40 frames.
        const glm::vec3 back = id == 10 ? glm::vec3(0.0f) : tracker(id).getCurrentWaypointPos();
        bool respawned = false;
        // Checked after every frame, because an opponent keeps falling at 15 m/s after its respawn
        // and would leave the 0.5 m radius in about 0.03 s.
        for (int i = 0; i < 40 && !respawned; ++i) {
            frames(1);
            respawned = glm::length(car->transform().position() - back) < 0.5f;
        }
        if (id == 10) {
            EXPECT_LT(car->transform().position().y, -20.0f) << "the police car falls on";
            continue;
        }
        ASSERT_TRUE(respawned) << name;
        if (id == 0) EXPECT_EQ(bodyOf(car).velocity(), glm::vec3(0.0f)) << "the player stops";
        else EXPECT_NEAR(bodyOf(car).velocity().y, -15.0f, 1e-3f) << "an opponent keeps its speed";
        // Out of the next car's way.
        bodyOf(car).setVelocity(glm::vec3(0.0f));
        // The offset grows inside the expression: the player goes to (30, 0, 200), the opponent to
        // (60, 0, 200).
        car->transform().setPosition(kParking + glm::vec3(parking += 30.0f, 0, 500));
    }
}
