/*
 * Checks how a Map shows and hides its check points and finish letters over a race. build() fills
 * the map's two lists with real objects, one frame lets the map's start hide what the mode does
 * not need, and shown() counts what is left active. The race mode is read from static game data,
 * so it has to be set before that frame.
 */
#include "race/track/map.hpp"

#include "engine/physics/rigidbody.hpp"
#include "race/track/finish_text_controller.hpp"
#include "track_object_fixture.hpp"

using namespace vantorel;
using vantorel::testing::TrackObjectTest;

class MapTest : public TrackObjectTest {
protected:
    Map* map = nullptr;
    std::vector<engine::GameObject*> checkPoints, letters;

    void build() {
        map = engine::GameObject::create("Map")->addComponent<Map>();
        checkPoints.clear();
        letters.clear();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* c = triggerBox("CheckPoint" + std::to_string(i), {0, 0, i * 20.0f}, {10, 5, 4});
            c->setLayer(17);
            map->checkPointList.push_back(c);
            checkPoints.push_back(c);
        }
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* l = staticBox("Letter" + std::to_string(i), 0, {i * 3.0f, 50, 0}, {1, 2, 0.5f});
            // Without gravity the letters keep their place while frames run.
            l->addComponent<engine::Rigidbody>()->setUseGravity(false);
            map->finishTextController.push_back(l->addComponent<FinishTextController>());
            letters.push_back(l);
        }
    }
    // Counts the objects whose own active flag is set; each true adds 1.
    static int shown(const std::vector<engine::GameObject*>& objects) {
        int n = 0;
        for (engine::GameObject* o : objects) n += o->activeSelf();
        return n;
    }
};

TEST_F(MapTest, CheckPointsStayOnlyInACheckPointRaceAndComeBackEachLap) {
    for (GameData::GAME_MODE mode : {GameData::CLASSIC, GameData::TIME_TRIAL, GameData::CHECK_POINT, GameData::ELIMINATION}) {
        reset();
        // Comes after reset(), which puts the game data back and would undo the choice.
        GameData::selectedMode = mode;
        build();
        frames(1);
        const bool checkPointRace = mode == GameData::CHECK_POINT;
        EXPECT_EQ(shown(checkPoints), checkPointRace ? 3 : 0) << mode;
        // Collected on the way round, back on the next lap (check-point races only).
        checkPoints[1]->setActive(false);
        // In the other modes this call must leave all three hidden; in a check-point race it
        // brings back the one just switched off.
        map->resetCheckPoint();
        EXPECT_EQ(shown(checkPoints), checkPointRace ? 3 : 0) << mode;
    }
}

TEST_F(MapTest, FinishLettersAreHiddenAtTheStartAndShownOncePerRace) {
    build();
    frames(1);
    EXPECT_EQ(shown(letters), 0);
    EXPECT_FALSE(map->IsActivate());
    map->activateFinishText();
    EXPECT_TRUE(map->IsActivate());
    EXPECT_EQ(shown(letters), 2);
    // Every frame near the finish asks again; letters hidden since stay hidden.
    letters[0]->setActive(false);
    map->activateFinishText();
    // The second call does nothing once the text is active, so just the untouched letter is
    // counted.
    EXPECT_EQ(shown(letters), 1);
}
