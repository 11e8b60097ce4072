/*
 * Steps the engine core frame by frame and checks which component hooks run, in what order, and
 * when destroyed objects really go. Small components write a line per hook into one shared
 * journal; a test builds objects, runs frames, and compares the journal with the exact list it
 * expects. The journal outlives a test, so the fixture empties it during set-up, and tests empty
 * it again where lines from creation would get in the way. Frame times matter: 0.02 s brings one
 * fixed step, while a first frame of 0.01 s brings none.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"

using namespace engine;

namespace {

// Shared by the components, the engine hooks and the tests, so the order of its lines is the order
// of calls across all of them.
std::vector<std::string> journal;

// Writes every hook it receives into the journal, tagged with its label.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    // The line is written before the callback runs, so anything the callback itself causes to be
    // written lands after it.
    void update() override {
        note("update");
        // Calling an empty std::function throws, so a recorder that was given no callback has to
        // skip this.
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { note("lateUpdate"); }
    void onGUI() override { note("onGUI"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    // Lets a test act in the middle of a frame. The lambdas put here capture test locals by
    // reference, so they must not run once the test body has returned.
    std::function<void()> onUpdate;

private:
    void note(const char* hook) { journal.push_back(label_ + "." + hook); }
    std::string label_;
};

// The hooks other than the fixed step, whose count depends on the frame times.
std::vector<std::string> withoutFixed(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // The text is matched anywhere in a line: "a.fixedUpdate" is dropped, "a.update" stays, and
    // what stays keeps its order.
    for (const auto& l : lines)
        if (l.find("fixedUpdate") == std::string::npos) out.push_back(l);
    return out;
}

class LifecycleTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Comes after the base set-up, so the test body starts with an empty journal whatever ran
        // before it.
        journal.clear();
    }
};

} // namespace

TEST_F(LifecycleTest, FrameRunsPhasesInOrderWithHooksBetween) {
    GameObject::create("a")->addComponent<Recorder>("a");
    // One hook per phase, each leaving its own mark, so the expected list shows on which side of a
    // phase's hook the component callbacks fall: fixedUpdate comes before the fixed step's hook.
    Engine::addHook(FramePhase::Input, [] { journal.push_back("input"); });
    Engine::addHook(FramePhase::FixedStep, [] { journal.push_back("physics"); });
    Engine::addHook(FramePhase::Render, [] { journal.push_back("render"); });
    Engine::addHook(FramePhase::Gui, [] {
        journal.push_back("gui");
        // onGUI reaches components through this call. Frames in tests that add no such hook show
        // no onGUI line, so without it "a.onGUI" would be missing from the expected list.
        Engine::dispatchOnGUI();
    });
    Engine::addHook(FramePhase::EndOfFrame, [] { journal.push_back("overlay"); });
    // Drops a.awake and a.onEnable, which were written when the component was added.
    journal.clear();

    Engine::runFrame(0.02f);
    const std::vector<std::string> expected{"input", "a.start", "a.fixedUpdate", "physics", "a.update",
                                            "a.lateUpdate", "render", "gui", "a.onGUI", "overlay"};
    EXPECT_EQ(journal, expected);
}

// The frame loop passes over the per-frame hooks a class leaves to the base; the hooks a class
// or its subclass does override keep coming every frame.
class LateOnly : public Component {
public:
    void lateUpdate() override { journal.push_back("late"); }
};
// Inherits lateUpdate from LateOnly and adds update, so it covers a hook overridden in a base
// class other than Component itself.
class LateAndUpdate : public LateOnly {
public:
    void update() override { journal.push_back("update"); }
};

TEST_F(LifecycleTest, OverriddenFrameHooksComeEveryFrameWhatTheClassLeavesToTheBaseDoesNot) {
    GameObject::create("a")->addComponent<LateAndUpdate>();
    GameObject::create("b")->addComponent<LateOnly>();
    // One frame is not enough: the loop learns from running a class which hooks it leaves to the
    // base, so a hook wrongly passed over would go missing only in a later frame.
    for (int frame = 0; frame < 3; ++frame) {
        journal.clear();
        Engine::runFrame(0.02f);
        // The updates of all objects come before the first late hook: a's update, then a's late,
        // then b's.
        EXPECT_EQ(journal, (std::vector<std::string>{"update", "late", "late"})) << "frame " << frame;
    }
}

// Late hooks named after their object, and an update for those that want one.
class NamedLate : public Component {
public:
    void lateUpdate() override { journal.push_back(gameObject().name() + ".late"); }
};
class NamedLateAndUpdate : public NamedLate {
public:
    void update() override { journal.push_back(gameObject().name() + ".update"); }
};

TEST_F(LifecycleTest, FrameHooksKeepCreationOrderAsComponentsComeAndGo) {
    GameObject* a = GameObject::create("a");
    a->addComponent<NamedLateAndUpdate>();
    GameObject::create("b")->addComponent<NamedLate>();
    Engine::runFrame(0.02f); // learns that b has no update
    // Only queues a; it goes at the end of the next frame, which is why a frame runs before c and
    // d are created.
    GameObject::destroy(a);
    Engine::runFrame(0.02f);
    GameObject::create("c")->addComponent<NamedLateAndUpdate>();
    GameObject::create("d")->addComponent<NamedLate>();
    journal.clear();
    Engine::runFrame(0.02f);
    // By now b is the oldest object. It has no update, so c.update leads, yet b.late still comes
    // before c.late: passing over b in one phase must not cost it its place in another.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.update", "b.late", "c.late", "d.late"}));
}

// Only the update and late hooks, for frames whose fixed steps vary.
std::vector<std::string> updatesOf(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    // The leading dot matters: "a.fixedUpdate" does not end in ".update", so fixed steps drop out
    // along with start and the enable and disable lines.
    for (const auto& l : lines)
        if (l.ends_with(".update") || l.ends_with(".lateUpdate")) out.push_back(l);
    return out;
}

// A component with none of the per-frame hooks.
class Hookless : public Component {};

TEST_F(LifecycleTest, FrameHooksFollowEverySwitchOnAndOffBetweenAndDuringFrames) {
    GameObject* a = GameObject::create("a");
    auto* recorderA = a->addComponent<Recorder>("a");
    GameObject* b = GameObject::create("b");
    b->addComponent<Recorder>("b");
    GameObject* c = GameObject::create("c");
    c->addComponent<Recorder>("c");
    // d hangs under an object whose only component has no frame hooks.
    GameObject* holder = GameObject::create("holder");
    holder->addComponent<Hookless>();
    GameObject* d = GameObject::create("d");
    d->transform().setParent(&holder->transform());
    d->addComponent<Recorder>("d");
    // Gets the start calls done and lets the loop learn which hooks the classes have, so the steps
    // below test a settled loop.
    frames(2);
    // The steps build on each other: each begins with the objects as the one before left them.
    // After the third, for example, b is off and c is on, so switching off the holder and
    // disabling c in the fourth leaves only a.
    struct Step {
        const char* what;
        std::function<void()> change;         // between frames
        std::function<void()> duringAsUpdate; // a's update, this frame only
        std::vector<std::string> expected;
    } steps[] = {
        {"steady", nullptr, nullptr,
         {"a.update", "b.update", "c.update", "d.update", "a.lateUpdate", "b.lateUpdate", "c.lateUpdate", "d.lateUpdate"}},
        {"c off", [&] { c->setActive(false); }, nullptr, {"a.update", "b.update", "d.update", "a.lateUpdate", "b.lateUpdate", "d.lateUpdate"}},
        {"a's update switches b off and c on", nullptr,
         [&] {
             // Runs while a is being updated, with b and c still to come. The change counts within
             // the same frame: b gets neither update nor lateUpdate, and c gets both.
             b->setActive(false);
             c->setActive(true);
         },
         {"a.update", "c.update", "d.update", "a.lateUpdate", "c.lateUpdate", "d.lateUpdate"}},
        {"the hookless holder off, c disabled",
         [&] {
             // Two ways to silence a component at once: d loses its hooks through an inactive
             // parent, c through its own enabled flag while its object stays active. The holder
             // has no frame hooks itself, so its switch must still reach d.
             holder->setActive(false);
             c->getComponent<Recorder>()->setEnabled(false);
         },
         nullptr, {"a.update", "a.lateUpdate"}},
        {"the hookless holder on", [&] { holder->setActive(true); }, nullptr, {"a.update", "d.update", "a.lateUpdate", "d.lateUpdate"}},
        {"c enabled, b on",
         [&] {
             c->getComponent<Recorder>()->setEnabled(true);
             b->setActive(true);
         },
         nullptr, {"a.update", "b.update", "c.update", "d.update", "a.lateUpdate", "b.lateUpdate", "c.lateUpdate", "d.lateUpdate"}},
    };
    for (const Step& step : steps) {
        if (step.change) step.change();
        // Assigned on every step, also when empty, so that the third step's callback does not run
        // again in the later ones.
        recorderA->onUpdate = step.duringAsUpdate;
        journal.clear();
        frames(1);
        EXPECT_EQ(updatesOf(journal), step.expected) << step.what;
    }
}

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeFirstUpdate) {
    GameObject::create("a")->addComponent<Recorder>("a");
    // Checked before any frame has run: both hooks are called from within addComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    frames(1, 0.01f); // no fixed step yet
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInsideUpdateStartsAfterThatCallbackReturns) {
    auto* spawner = GameObject::create("spawner")->addComponent<Recorder>("s");
    bool spawned = false;
    spawner->onUpdate = [&] {
        // Update runs again in the second frame; without this guard it would create a second child
        // there.
        if (spawned) return;
        spawned = true;
        GameObject::create("child")->addComponent<Recorder>("c");
        journal.push_back("s.update returns");
    };
    frames(1, 0.01f);
    // The child awakes inside create and addComponent, before the spawner's callback is done, but
    // its start waits until the callback has returned. It joins this frame's late hooks and gets
    // its first update only in the next frame.
    const std::vector<std::string> expected{"s.awake", "s.onEnable", "s.start", "s.update", "c.awake", "c.onEnable",
                                            "s.update returns", "c.start", "s.lateUpdate", "c.lateUpdate"};
    EXPECT_EQ(journal, expected);
    journal.clear();
    frames(1, 0.01f);
    // Two frames of 0.01 s add up to the 0.02 s that brings a fixed step, so the fixed lines are
    // left out of the comparison.
    EXPECT_EQ(withoutFixed(journal), (std::vector<std::string>{"s.update", "c.update", "s.lateUpdate", "c.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    GameObject* go = GameObject::create("a");
    go->setActive(false);
    // Added while the object is off, so not even awake is called, and the two frames that follow
    // leave the journal empty.
    go->addComponent<Recorder>("a");
    frames(2);
    EXPECT_TRUE(journal.empty());
    go->setActive(true);
    // setActive calls the hooks before it returns; no frame is needed in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable"}));
    go->setActive(false);
    EXPECT_EQ(journal.back(), "a.onDisable");
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c");
    child->transform().setParent(&parent->transform());
    child->addComponent<Recorder>("c");
    journal.clear();
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch stays on; only its state in the hierarchy changes, so it would come
    // back with the parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.onDisable"}));
    frames(1);
    EXPECT_EQ(journal.size(), 1u); // no updates while inactive
}

TEST_F(LifecycleTest, ReparentingChangesActivityAndItsCallbacks) {
    GameObject* hidden = GameObject::create("hidden");
    hidden->setActive(false);
    GameObject* shown = GameObject::create("shown");
    GameObject* child = GameObject::create("c");
    GameObject* grandchild = GameObject::create("g");
    grandchild->transform().setParent(&child->transform());
    // Done before the recorders are added, so both are added to inactive objects and nothing is
    // called until the move to the other parent.
    child->transform().setParent(&hidden->transform());
    child->addComponent<Recorder>("c");
    grandchild->addComponent<Recorder>("g");
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_TRUE(journal.empty());

    child->transform().setParent(&shown->transform());
    EXPECT_TRUE(grandchild->activeInHierarchy());
    // The parent object finishes awake and onEnable before its child gets either. The move alone
    // sets this off, without a setActive.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.awake", "c.onEnable", "g.awake", "g.onEnable"}));
    journal.clear();
    shown->setActive(false);
    EXPECT_FALSE(grandchild->activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c.onDisable", "g.onDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    auto* c = GameObject::create("a")->addComponent<Recorder>("a");
    c->setEnabled(false);
    frames(1, 0.01f);
    // Adding the component enabled it at once, so disabling it yields an onDisable. There is no
    // start: that is held back until the component is enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable", "a.onDisable"}));
    c->setEnabled(true);
    frames(1, 0.01f);
    EXPECT_EQ(journal.back(), "a.lateUpdate");
    // The exact list above had no start, so one found here can only have come after
    // setEnabled(true).
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a.start"), journal.end());
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndRefsThenReadEmpty) {
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c");
    child->transform().setParent(&parent->transform());
    auto* recorder = parent->addComponent<Recorder>("p");
    child->addComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recorderRef(recorder);
    frames(1);
    journal.clear();

    recorder->onUpdate = [&] {
        // Called from the update of a component on the very object being destroyed, so freeing it
        // at once would pull the recorder away under its own callback.
        GameObject::destroy(parent);
        EXPECT_TRUE(parentRef); // still there for the rest of the frame
    };
    frames(1, 0.01f);
    EXPECT_FALSE(parentRef);
    // Only the parent was destroyed; the child under it and the parent's component go with it, and
    // their references read empty too.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(GameObject::find("p"), nullptr);
    // Both objects finish the frame's update and late hooks first. Then the whole tree is disabled
    // before the first onDestroy, so no object is torn down while another is still enabled.
    const std::vector<std::string> expected{"p.update", "c.update", "p.lateUpdate", "c.lateUpdate",
                                            "p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"};
    EXPECT_EQ(withoutFixed(journal), expected);
}

// Marks its flag when it is freed.
class Freed : public Component {
public:
    // Keeps a reference, so the flag must outlive the component, which writes to it in its
    // destructor.
    explicit Freed(bool& flag) : flag_(flag) {}
    ~Freed() override { flag_ = true; }

private:
    bool& flag_;
};

// Looks at another object's component while it is switched off, as a camera path restoring the
// camera it moved does.
class LooksAtOtherOnDisable : public Component {
public:
    LooksAtOtherOnDisable(const bool& otherFreed, bool& sawFreed) : otherFreed_(otherFreed), sawFreed_(sawFreed) {}
    // Copies the other's flag at this moment; reading it after the scene change would show it
    // freed in either case.
    void onDisable() override { sawFreed_ = otherFreed_; }

private:
    const bool& otherFreed_;
    bool& sawFreed_;
};

TEST_F(LifecycleTest, ASceneChangeRunsEverySwitchOffBeforeItFreesAnyObject) {
    SceneManager::registerScene("next", [] {});
    // sawFreed starts out true, so the test also fails if onDisable is never called.
    bool otherFreed = false, sawFreed = true;
    // Created first, so it is the first root to go.
    GameObject::create("other")->addComponent<Freed>(otherFreed);
    GameObject::create("watcher")->addComponent<LooksAtOtherOnDisable>(otherFreed, sawFreed);
    frames(1);
    // No frame is needed: the old objects are freed before this returns, while the flags they
    // refer to are still alive.
    SceneManager::loadSceneNow("next");
    EXPECT_TRUE(otherFreed);
    EXPECT_FALSE(sawFreed);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject* go = GameObject::create("a");
    Ref<GameObject> ref(go);
    GameObject::destroy(go, 0.5f);
    // A frame here lasts a thirtieth of a second: 14 of them stay below the delay of 0.5 s and the
    // 15th reaches it.
    frames(14); // 0.467 s
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::create("a");
    auto* c = go->addComponent<Recorder>("a");
    GameObject::destroy(c);
    // Until the frame ends the object still hands out the same component.
    EXPECT_EQ(go->getComponent<Recorder>(), c);
    frames(1);
    EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "a.onDestroy");
}

TEST_F(LifecycleTest, QueriesFindComponentsByTypeTagAndHierarchy) {
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    a->transform().setParent(&root->transform());
    b->transform().setParent(&a->transform());
    a->addComponent<Recorder>("a");
    b->addComponent<Recorder>("b");
    b->setTag("Player");
    EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 2u);
    b->setActive(false);
    // Switching b off hides it from the plain query, and passing true brings it back.
    EXPECT_EQ(root->getComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr); // inactive objects are not found
    b->setActive(true);
    EXPECT_EQ(GameObject::findWithTag("Player"), b);
    // The search upwards begins at the object itself, so b's own recorder is found before a's.
    EXPECT_EQ(b->getComponentInParent<Recorder>(), b->getComponent<Recorder>());
    EXPECT_EQ(GameObject::findObjectsOfType<Recorder>().size(), 2u);
    // The path is relative to the transform asked and leaves out its own name.
    EXPECT_EQ(root->transform().find("a/b"), &b->transform());
}

// Each change between two looks shows in the next one.
TEST_F(LifecycleTest, FindObjectOfTypeSeesEveryChangeBetweenTwoLooks) {
    const auto find = [](bool includeInactive = false) { return GameObject::findObjectOfType<Recorder>(includeInactive); };
    GameObject* parent = GameObject::create("parent");
    GameObject* first = GameObject::create("first");
    first->transform().setParent(&parent->transform());
    GameObject* second = GameObject::create("second");
    EXPECT_EQ(find(), nullptr);
    auto* late = second->addComponent<Recorder>("second");
    EXPECT_EQ(find(), late);
    // Added later than the other recorder, yet found first: the order follows the creation of the
    // objects, not of the components.
    auto* early = first->addComponent<Recorder>("first");
    EXPECT_EQ(find(), early) << "an earlier object's component comes first";
    parent->setActive(false);
    EXPECT_EQ(find(), late) << "under a switched-off parent";
    EXPECT_EQ(find(true), early);
    first->transform().setParent(nullptr);
    EXPECT_EQ(find(), early) << "taken out from under it";
    GameObject::destroy(early);
    frames(1);
    EXPECT_EQ(find(), late) << "its component destroyed";
    GameObject::destroy(second);
    // Asked before the frame ends: a queued object is already out of this search, even when
    // inactive ones are included.
    EXPECT_EQ(find(), nullptr) << "queued for destruction";
    EXPECT_EQ(find(true), nullptr);
    frames(1);
    first->addComponent<Recorder>("again");
    EXPECT_EQ(find(), first->getComponent<Recorder>());
    SceneManager::registerScene("next", [] {});
    SceneManager::loadSceneNow("next");
    EXPECT_EQ(find(), nullptr) << "gone with the scene";
}
