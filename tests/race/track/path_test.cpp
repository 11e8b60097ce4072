/*
 * Checks a closed loop of waypoints: neighbours, distances, reach tests, editing and the drawing
 * in the editor. The frame run by makePath() lets the path's start fill a table of segment
 * lengths, which later edits to the list leave alone. fastGetDistance() sums that table, while
 * getDistance() and getPathLength() follow the current positions. Many tests therefore edit the
 * public list after the start and compare the two views.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "race/track/path.hpp"

using namespace vantorel;

class PathTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::resetForTests(); }
    void TearDown() override { engine::Engine::resetForTests(); }

    // Waypoints along x at the given positions, started as a scene would start it.
    Path* makePath(const std::vector<float>& xs, float defaultRadius = 1.0f) {
        // The waypoints have to be in the list before the frame runs, since the table is built
        // from them at that point. The returned pointer lives until the next engine reset.
        auto* go = engine::GameObject::create("Path");
        Path* p = go->addComponent<Path>();
        p->defaultRadius = defaultRadius;
        for (float x : xs) {
            Waypoint w;
            w.waypointPos = {x, 0, 0};
            p->waypointList.push_back(w);
        }
        engine::Engine::runFrame(0.02f);
        return p;
    }
};

TEST_F(PathTest, NeighboursWrapAroundTheLoop) {
    std::vector<float> xs(10);
    for (int k = 0; k < 10; ++k) xs[k] = static_cast<float>(k);
    Path* p = makePath(xs);
    struct Case {
        int index, offset, expected;
    } previous[] = {{5, 1, 4}, {0, 1, 9}, {0, 2, 8}, {3, 3, 0}, {1, 10, 1}, {4, 23, 1}};
    // Offsets may exceed the size of the loop: from 4 back by 23 is -19, which wraps to 1 with ten
    // waypoints.
    for (const Case& c : previous) EXPECT_EQ(p->getPreviousWaypoint(c.index, c.offset), c.expected) << c.index << "," << c.offset;
    EXPECT_EQ(p->getPreviousWaypoint(0), 9);
    EXPECT_EQ(p->getNextWaypoint(9), 0);
    EXPECT_TRUE(p->isValidWaypointIndex(9));
    EXPECT_FALSE(p->isValidWaypointIndex(10));
    EXPECT_FALSE(p->isValidWaypointIndex(-1));
}

TEST_F(PathTest, DistancesAlongTheLoop) {
    // Segments 1, 2, 3 and the closing one 6: length 12.
    Path* p = makePath({0, 1, 3, 6});
    // Entry i is the length from waypoint i to the next one, and the last entry closes the loop.
    EXPECT_EQ(p->distances(), (std::vector<float>{1, 2, 3, 6}));
    struct Case {
        int start, destination, laps;
        float expected;
    } cases[] = {{2, 2, 0, 0}, {2, 2, 2, 24}, {3, 0, 0, 6}, {1, 0, 0, 11}, {0, 3, 0, 6}, {3, 1, 1, 19}, {2, 1, 0, 10}};
    // Going to a lower index passes through the closing segment: 1 to 0 is 2 + 3 + 6 = 11. Laps
    // add the full length: 3 to 1 with one lap is 6 + 1 + 12 = 19.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(p->fastGetDistance(c.start, c.destination, c.laps), c.expected) << c.start << "->" << c.destination;
        EXPECT_FLOAT_EQ(p->getDistance(c.start, c.destination, c.laps), c.expected) << c.start << "->" << c.destination;
    }
    engine::LogCapture log;
    EXPECT_EQ(p->fastGetDistance(-1, 0, 0), 0.0f);
    // With four waypoints index 4 is just out of range. The result is 0 even though three laps
    // were asked for, and each bad call logs one message.
    EXPECT_EQ(p->getDistance(0, 4, 3), 0.0f);
    EXPECT_EQ(log.count("Invalid waypoint index"), 2u);
}

TEST_F(PathTest, MovedWaypointsChangeLengthButNotTheTable) {
    Path* p = makePath({0, 1, 3, 6});
    // A move by zero shifts nothing, and the table must come through it unchanged.
    p->moveAllWaypoints(0, 0, 0);
    p->waypointList[3].waypointPos.x = 10;
    // With the last waypoint at 10 the segments are 1, 2, 7 and 10.
    EXPECT_FLOAT_EQ(p->getPathLength(), 20.0f);
    EXPECT_FLOAT_EQ(p->getDistance(2, 3, 0), 7.0f);
    EXPECT_FLOAT_EQ(p->fastGetDistance(2, 3, 0), 3.0f);
    EXPECT_FLOAT_EQ(p->fastGetDistance(2, 3, 1), 23.0f); // whole laps use the live length
}

TEST_F(PathTest, LengthFollowsEveryEditAfterBeingRead) {
    // Segments 1, 2, 3 and the closing one 6: length 12, read before each edit.
    struct Case {
        const char* edit;
        void (*apply)(Path&);
        float length;
    } cases[] = {
        {"one waypoint moved", [](Path& p) { p.waypointList[3].waypointPos.x = 10; }, 20.0f},
        {"one added", [](Path& p) { p.waypointList.push_back(Waypoint{true, 1.0f, {10, 0, 0}}); }, 20.0f},
        {"one deleted", [](Path& p) { p.setSelectedWaypoint(3); p.deleteWaypoint(); }, 6.0f},
        {"all cleared", [](Path& p) { p.waypointList.clear(); }, 0.0f},
    };
    for (const Case& c : cases) {
        Path* p = makePath({0, 1, 3, 6});
        // Reading the length before the edit matters: a value cached here and not refreshed would
        // fail the second check.
        EXPECT_FLOAT_EQ(p->getPathLength(), 12.0f) << c.edit;
        c.apply(*p);
        EXPECT_FLOAT_EQ(p->getPathLength(), c.length) << c.edit;
    }
}

TEST_F(PathTest, RunsToTheEndAreSummedInOrderAndFollowTheList) {
    // Left to right, 1 + 1 + 2^24 is exact; any other order loses a 1.
    Path* exact = makePath({0, 1, 2, 16777218});
    // Floats above 2^24 step by 2, so 2^24 + 1 rounds back to 2^24. Adding the two small segments
    // first gives 2, which survives.
    EXPECT_EQ(exact->fastGetDistance(0, 3, 0), 16777218.0f);
    // Table 1, 2, 3, 6 (kept through every edit), length 12: runs read before each edit.
    struct Case {
        const char* edit;
        void (*apply)(Path&);
        float toFinishWithALap, toLast;
    } cases[] = {
        {"one deleted", [](Path& p) { p.setSelectedWaypoint(3); p.deleteWaypoint(); }, 5.0f + 6.0f, 2.0f},
        {"one added", [](Path& p) { p.waypointList.push_back(Waypoint{true, 1.0f, {10, 0, 0}}); }, 11.0f + 20.0f, 11.0f},
        {"one moved", [](Path& p) { p.waypointList[3].waypointPos.x = 10; }, 11.0f + 20.0f, 5.0f},
    };
    for (const Case& c : cases) {
        Path* p = makePath({0, 1, 3, 6});
        // 2 + 3 + 6 for the run plus 12 for the lap. Reading both runs here also exposes sums that
        // are kept and not renewed after the edit.
        EXPECT_FLOAT_EQ(p->fastGetDistance(1, 0, 1), 23.0f) << c.edit;
        EXPECT_FLOAT_EQ(p->fastGetDistance(1, 3, 0), 5.0f) << c.edit;
        c.apply(*p);
        const int last = static_cast<int>(p->waypointList.size()) - 1;
        // The run still uses the old table and the lap uses the new length. After the deletion
        // that is 2 + 3 plus 6; after the addition it is 2 + 3 + 6 plus 20, as the fifth waypoint
        // has no table entry.
        EXPECT_FLOAT_EQ(p->fastGetDistance(1, 0, 1), c.toFinishWithALap) << c.edit;
        EXPECT_FLOAT_EQ(p->fastGetDistance(1, last, 0), c.toLast) << c.edit;
    }
}

TEST_F(PathTest, OneWaypointAndNone) {
    Path* one = makePath({5});
    // A single waypoint closes the loop onto itself, so it has one segment of length 0.
    EXPECT_EQ(one->distances(), std::vector<float>{0});
    EXPECT_EQ(one->getPathLength(), 0.0f);
    EXPECT_EQ(one->getNextWaypoint(0), 0);
    Path* none = makePath({});
    EXPECT_TRUE(none->distances().empty());
    // With no waypoints the neighbour is 0, although that is not a valid index; callers have to
    // check the list before using it.
    EXPECT_EQ(none->getNextWaypoint(0), 0);
    EXPECT_EQ(none->getPreviousWaypoint(0, 2), 0);
    EXPECT_FALSE(none->isReachWaypoint({0, 0, 0}, 0));
}

TEST_F(PathTest, ReachTestsUseTheRightRadius) {
    Path* p = makePath({0, 10, 20}, 2.0f);
    p->waypointList[1].radius = 5.0f; // ignored while useDefault
    EXPECT_TRUE(p->isReachWaypoint({10, 2, 0}, 1));     // exactly at r counts
    EXPECT_FALSE(p->isReachWaypoint({10, 2.01f, 0}, 1));
    // A radius passed in replaces the waypoint's own and the default one.
    EXPECT_TRUE(p->isReachWaypoint({10, 0, 4}, 1, 4.0f));
    EXPECT_FALSE(p->isReachWaypoint({10, 0, 0}, 3));
    // The other test reads each waypoint's own radius.
    EXPECT_TRUE(p->isReachAnyWaypointExcept({14, 0, 0}, 0, 2));
    // The point is 4 m from waypoint 1, inside its own radius of 5. Excluding that waypoint leaves
    // none in reach.
    EXPECT_FALSE(p->isReachAnyWaypointExcept({14, 0, 0}, 1, 2));
    p->waypointList[1].useDefault = false;
    // With useDefault off the radius of 5 applies, and a 3-4-5 offset lies exactly on it.
    EXPECT_TRUE(p->isReachWaypoint({10, 4, 3}, 1));
    EXPECT_TRUE(p->waypointList[0].isReachWaypoint({0, 1, 0}));
    EXPECT_FALSE(p->waypointList[0].isReachWaypoint({0, 1, 0}, 0.5f));
}

TEST_F(PathTest, EditingInsertsDeletesAndFallsBackToZero) {
    Path* p = makePath({});
    p->transform().setPosition({3, 4, 5});
    // An index with nothing behind it is accepted here; insert() deals with it.
    p->setSelectedWaypoint(7);
    p->insert(); // empty: one waypoint at the path's own position
    ASSERT_EQ(p->waypointList.size(), 1u);
    EXPECT_EQ(p->waypointList[0].waypointPos, glm::vec3(3, 4, 5));
    p->setSelectedWaypoint(0);
    p->insert(); // copy of the selected one, one metre back on x and z, now selected
    ASSERT_EQ(p->waypointList.size(), 2u);
    // The copy takes the selected index and pushes the original to index 1.
    EXPECT_EQ(p->waypointList[0].waypointPos, glm::vec3(2, 4, 4));
    EXPECT_EQ(p->getSelectedWaypoint(), 0);
    p->setSelectedWaypoint(5);
    p->insert(); // out of range with waypoints: only the selection resets
    EXPECT_EQ(p->waypointList.size(), 2u);
    p->setSelectedWaypoint(1);
    // Removes the original at index 1, which leaves the selection one past the end, so it drops
    // back to 0.
    p->deleteWaypoint();
    ASSERT_EQ(p->waypointList.size(), 1u);
    EXPECT_EQ(p->waypointList[0].waypointPos, glm::vec3(2, 4, 4));
    EXPECT_EQ(p->getSelectedWaypoint(), 0); // pointed past the end
}

TEST_F(PathTest, EditorDrawingLeavesOutTheClosingSegment) {
    Path* p = makePath({0, 1, 3}, 2.0f);
    p->color = {1, 0, 0, 1};
    p->waypointList[2].useDefault = false;
    p->waypointList[2].radius = 7.0f;
    const auto g = p->drawGizmos();
    // Three spheres and two lines; a closing line from the last waypoint to the first would make
    // six.
    ASSERT_EQ(g.size(), 5u); // sphere, line, sphere, line, sphere
    EXPECT_EQ(g[1].kind, PathGizmo::Line);
    EXPECT_EQ(g[3].to, glm::vec3(3, 0, 0));
    // This waypoint has useDefault off, so its sphere shows its own radius and not the path's 2.
    EXPECT_EQ(g[4].radius, 7.0f);
    // Spheres take the path's colour at half opacity.
    EXPECT_EQ(g[0].color, glm::vec4(1, 0, 0, 0.5f));
    p->isShowWaypoint = false;
    EXPECT_TRUE(p->drawGizmos().empty());
}
