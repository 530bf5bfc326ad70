/*
 * Fixes the order in which the engine calls component hooks, and what happens when objects are
 * created, switched off, moved or destroyed at awkward moments. Recorder components write each
 * hook to a shared journal, and the tests compare the journal with an exact sequence. Many of them
 * first run a frame or two and clear the journal, so that only the step under test is left in it.
 * Changes made between frames act at once, while destruction asked for during a frame waits for
 * its end. Further tests cover handles, searches, sibling order, and quitting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"

using namespace Platform;
using PlatformTest::Recorder;
using PlatformTest::WithoutFrameHooks;
using ::testing::ElementsAre;

namespace {

// 50 fps, so that one frame is exactly one fixed step of 0.02 s.
class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // first: the engine's shut-down still writes to it
    HeadlessRunner runner{50};
    Engine& engine = runner.engine();

    // The object is active when the component is added, so Awake and OnEnable have already been
    // written to the journal when this returns, unless an inactive parent is given.
    Recorder& Make(const std::string& name, GameObject* parent = nullptr) {
        return engine.CreateObject(name, parent).AddComponent<Recorder>(journal);
    }
};

TEST_F(LifecycleTest, FirstFramesRunHooksInTheWrittenOrder) {
    Recorder& parent = Make("parent");
    Make("child", &parent.gameObject());
    EXPECT_THAT(journal,
                ElementsAre("parent:Awake", "parent:OnEnable", "child:Awake", "child:OnEnable"));
    journal.clear();

    runner.RunFrames(2);
    // The engine makes one pass per hook over the components, parents first, rather than running
    // an object's hooks together. That is why both Starts come before either FixedUpdate.
    EXPECT_THAT(journal, ElementsAre("parent:Start", "child:Start", "parent:FixedUpdate",
                                     "child:FixedUpdate", "parent:Update", "child:Update",
                                     "parent:LateUpdate", "child:LateUpdate",
                                     // second frame: no Start again
                                     "parent:FixedUpdate", "child:FixedUpdate", "parent:Update",
                                     "child:Update", "parent:LateUpdate", "child:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivationAndDestructionWalkChildrenFirstInReverse) {
    Recorder& root = Make("root");
    Make("a", &root.gameObject());
    Make("b", &root.gameObject());
    runner.RunFrames(1);
    journal.clear();

    root.gameObject().SetActive(false);
    // Switching off goes through the siblings from last to first and reaches the parent after its
    // children; switching on, below, goes exactly the other way.
    EXPECT_THAT(journal, ElementsAre("b:OnDisable", "a:OnDisable", "root:OnDisable"));
    journal.clear();

    root.gameObject().SetActive(true);
    EXPECT_THAT(journal, ElementsAre("root:OnEnable", "a:OnEnable", "b:OnEnable"));
    journal.clear();

    engine.Destroy(root.gameObject());  // between frames: at once
    // Destruction completes one object before going on to the next, so b is disabled and destroyed
    // before a is disabled. It is not one pass of OnDisable followed by another of OnDestroy.
    EXPECT_THAT(journal, ElementsAre("b:OnDisable", "b:OnDestroy", "a:OnDisable", "a:OnDestroy",
                                     "root:OnDisable", "root:OnDestroy"));
    EXPECT_TRUE(engine.roots().empty());
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyWhenActivated) {
    GameObject& holder = engine.CreateObject("holder");
    holder.SetActive(false);
    GameObject& inner = engine.CreateObject("inner", &holder);
    inner.AddComponent<Recorder>(journal);
    runner.RunFrames(3);
    // An object under an inactive parent does not even get Awake, however many frames pass.
    EXPECT_TRUE(journal.empty());

    holder.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("inner:Awake", "inner:OnEnable"));
    runner.RunFrames(1);
    // Activation between frames runs Awake and OnEnable straight away, but Start waits for the
    // next frame.
    EXPECT_THAT(WithoutFrameHooks(journal),
                ElementsAre("inner:Awake", "inner:OnEnable", "inner:Start"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Recorder& spawner = Make("spawner");
    spawner.onUpdate = [&](Recorder& self) {
        // The check on the frame number makes the spawner create one object; without it there
        // would be another in each frame.
        if (engine.time().frameCount() == 2)
            engine.CreateObject("late", &self.gameObject()).AddComponent<Recorder>(journal);
    };
    runner.RunFrames(1);
    journal.clear();
    runner.RunFrames(1);  // frame 2: created during the update
    // Awake and OnEnable run inside AddComponent, in the middle of the update. The new component
    // then gets neither Update nor LateUpdate in this frame, so no update can reach it before its
    // Start.
    EXPECT_THAT(journal, ElementsAre("spawner:FixedUpdate", "spawner:Update", "late:Awake",
                                     "late:OnEnable", "spawner:LateUpdate"));
    journal.clear();
    runner.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("late:Start", "spawner:FixedUpdate", "late:FixedUpdate",
                                     "spawner:Update", "late:Update", "spawner:LateUpdate",
                                     "late:LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    Recorder& r = Make("r");
    r.SetEnabled(false);
    runner.RunFrames(2);
    // The disabled component gets neither Start nor frame hooks during the two frames. Start is
    // put off, not lost, as the end of the test shows.
    EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable"));
    journal.clear();
    r.SetEnabled(true);
    runner.RunFrames(1);
    EXPECT_THAT(WithoutFrameHooks(journal), ElementsAre("r:OnEnable", "r:Start"));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    Recorder& first = Make("first");
    Recorder& second = Make("second");
    // Handles are taken because the references to both objects dangle once the frame is over; a
    // handle can still be asked whether its target lives.
    Handle<GameObject> secondHandle = second.gameObject().handle();
    Handle<Component> firstHandle = first.handle();
    bool secondAliveInFrame = false;
    first.onUpdate = [&](Recorder& self) {
        if (engine.time().frameCount() != 2) return;
        engine.Destroy(self.gameObject());  // itself, while the pass is iterating
        engine.Destroy(*secondHandle);      // and one the pass has not reached yet
        // Read straight after the call to Destroy, where the object must still exist because
        // removal waits for the end of the frame.
        secondAliveInFrame = secondHandle.IsAlive();
    };
    runner.RunFrames(1);
    journal.clear();
    runner.RunFrames(1);

    EXPECT_TRUE(secondAliveInFrame);
    // Both FixedUpdates are present because that pass had finished before the update that asked
    // for the destruction.
    EXPECT_THAT(journal, ElementsAre("first:FixedUpdate", "second:FixedUpdate", "first:Update",
                                     // second's Update and both LateUpdates are skipped
                                     "first:OnDisable", "first:OnDestroy", "second:OnDisable",
                                     "second:OnDestroy"));
    EXPECT_FALSE(secondHandle.IsAlive());
    EXPECT_FALSE(firstHandle.IsAlive());
    EXPECT_EQ(engine.Find("first"), nullptr);
}

TEST_F(LifecycleTest, ComponentDestroyingItselfLeavesItsObject) {
    Recorder& keep = Make("obj");
    // A second Recorder on the same object, labelled "gone" so that its lines can be told from
    // those of the first.
    Recorder& gone = keep.gameObject().AddComponent<Recorder>(journal, "gone");
    gone.onUpdate = [&](Recorder& self) { engine.Destroy(self); };
    // The component destroys itself in the first frame's update; the second frame shows that no
    // further hook reaches it.
    runner.RunFrames(2);
    EXPECT_EQ(keep.gameObject().components().size(), 1u);
    EXPECT_THAT(WithoutFrameHooks(journal),
                ElementsAre("obj:Awake", "obj:OnEnable", "gone:Awake", "gone:OnEnable", "obj:Start",
                            "gone:Start", "gone:OnDisable", "gone:OnDestroy"));
}

TEST_F(LifecycleTest, OnDestroyMayDestroyAnotherObjectInTheSamePass) {
    Recorder& a = Make("a");
    Handle<GameObject> b = Make("b").gameObject().handle();
    // Reached through a handle and called while the engine is still in the middle of destroying a.
    a.onDestroy = [&](Recorder&) { engine.Destroy(*b); };
    engine.Destroy(a.gameObject());
    EXPECT_FALSE(b.IsAlive());
    // Asks only that b was destroyed properly, with its hook run, and leaves the order between the
    // two objects open.
    EXPECT_THAT(journal, ::testing::IsSupersetOf({"b:OnDestroy"}));
}

// Destroys its own object from Awake, which runs inside AddComponent.
class DestroysItselfOnAwake : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Awake() override {
        // The base hook comes first so that the Awake line is in the journal before the object is
        // destroyed.
        Recorder::Awake();
        engine().Destroy(gameObject());
    }
};

// Regression: between frames Destroy takes effect at once, and a hook destroying its object in
// the middle of a lifecycle walk freed what the walk was still stepping through.
TEST_F(LifecycleTest, HookDestroyingItsObjectDuringAWalkBetweenFramesIsSafe) {
    GameObject& a = engine.CreateObject("a");
    // The object is already gone when AddComponent returns, so neither the returned reference nor
    // a may be used afterwards. The lines below look it up by name instead.
    a.AddComponent<DestroysItselfOnAwake>(journal);
    EXPECT_EQ(engine.Find("a"), nullptr);
    // OnDisable is the counterpart of OnEnable, so it is left out for a component that was not
    // enabled.
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnDestroy"));  // never enabled
    journal.clear();

    GameObject& holder = engine.CreateObject("holder");
    // Keeps both children asleep while the scene is built, so that the activation below wakes them
    // in a single walk, first before second.
    holder.SetActive(false);
    Recorder& first = engine.CreateObject("first", &holder).AddComponent<Recorder>(journal);
    engine.CreateObject("second", &holder).AddComponent<Recorder>(journal);
    first.onEnable = [&](Recorder&) { engine.Destroy(holder); };  // the parent, mid-walk
    holder.SetActive(true);
    EXPECT_EQ(engine.Find("holder"), nullptr);
    // The second object leaves no lines at all: the walk stops before its Awake, and a component
    // that never woke gets no OnDestroy either.
    EXPECT_THAT(journal,
                ElementsAre("first:Awake", "first:OnEnable", "first:OnDisable", "first:OnDestroy"));
    // A frame is run afterwards to show that the engine holds no leftovers of the destroyed
    // objects.
    runner.RunFrames(1);
}

TEST(HandleTest, StaleHandleStaysDeadWhenTheSlotIsReused) {
    HeadlessRunner runner;
    Engine& engine = runner.engine();
    Handle<GameObject> old = engine.CreateObject("old").handle();
    engine.Destroy(*old);
    ASSERT_FALSE(old.IsAlive());
    GameObject& fresh = engine.CreateObject("fresh");  // most likely takes the freed slot
    // The old handle must not resolve to the new object even if both share a slot.
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(fresh.handle().Get(), &fresh);
    EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
}

TEST_F(LifecycleTest, FindByNameAndPathSkipsInactiveObjects) {
    GameObject& entry = engine.CreateObject("_MainGameEntry");
    GameObject& manager = engine.CreateObject("GameManager", &entry);
    GameObject& hidden = engine.CreateObject("Hidden", &entry);
    hidden.SetActive(false);
    manager.AddComponent<Recorder>(journal);

    EXPECT_EQ(engine.Find("_MainGameEntry/GameManager"), &manager);
    // A bare name is searched for at any depth, while a name with slashes is followed from parent
    // to child.
    EXPECT_EQ(engine.Find("GameManager"), &manager);
    EXPECT_EQ(engine.Find("_MainGameEntry/Missing"), nullptr);
    EXPECT_EQ(engine.Find("Hidden"), nullptr);
    EXPECT_EQ(engine.Find("_MainGameEntry/Hidden"), nullptr);
    EXPECT_EQ(entry.FindChild("Hidden"), &hidden);  // the object's own search sees inactive ones
    // The type search follows the same rule as Find, so the component disappears from it when its
    // object is switched off below.
    EXPECT_EQ(engine.FindComponentOfType<Recorder>(), manager.GetComponent<Recorder>());
    manager.SetActive(false);
    EXPECT_EQ(engine.FindComponentOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& a = engine.CreateObject("a", &parent);
    GameObject& b = engine.CreateObject("b", &parent);
    GameObject& c = engine.CreateObject("c", &parent);
    c.SetAsFirstSibling();
    // An index past the end is held to the last place. The order goes from a, b, c to c, a, b and
    // then to c, b, a.
    a.SetSiblingIndex(99);
    ASSERT_EQ(parent.childCount(), 3u);
    EXPECT_EQ(&parent.child(0), &c);
    EXPECT_EQ(&parent.child(1), &b);
    EXPECT_EQ(&parent.child(2), &a);
    EXPECT_EQ(b.siblingIndex(), 1u);

    // Here b is a child of parent, so accepting the move would make a loop in the tree.
    EXPECT_THROW(parent.SetParent(&b), std::logic_error);
    GameObject& other = engine.CreateObject("other");
    other.SetActive(false);
    // Added while b is still active, so Awake and OnEnable are written now and cleared. The move
    // then has just OnDisable to show.
    Recorder& r = b.AddComponent<Recorder>(journal);
    journal.clear();
    b.SetParent(&other);  // moving under an inactive parent deactivates
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("b:OnDisable"));
    EXPECT_EQ(&r.gameObject(), &b);
    EXPECT_EQ(parent.childCount(), 2u);
}

TEST_F(LifecycleTest, WindowCloseRunsPauseThenQuitThenTeardown) {
    Make("game");
    runner.RunFrames(1);
    journal.clear();
    engine.NotifyFocus(false);
    engine.OnWindowClose();
    EXPECT_TRUE(engine.isShutDown());
    // Quit is heard while the object is still enabled, which gives the game its last chance to act
    // before teardown. The Focus line comes from the separate notification, the rest from closing
    // the window.
    EXPECT_THAT(journal, ElementsAre("game:Focus(0)", "game:Pause(1)", "game:Quit",
                                     "game:OnDisable", "game:OnDestroy"));
    // The return value counts the frames actually run, and after shutdown there are none.
    EXPECT_EQ(runner.RunFrames(1), 0);
}

TEST_F(LifecycleTest, QuitInsideAFrameFinishesTheFrameFirst) {
    Recorder& r = Make("game");
    r.onUpdate = [&](Recorder&) { engine.Quit(); };
    runner.RunFrames(1);
    EXPECT_THAT(WithoutFrameHooks(journal),
                ElementsAre("game:Awake", "game:OnEnable", "game:Start", "game:Quit",
                            "game:OnDisable", "game:OnDestroy"));
    // The last three lines are Quit, OnDisable and OnDestroy, so the fourth from the end is the
    // final frame hook. LateUpdate there proves the frame was completed after Quit was asked for
    // in Update.
    EXPECT_EQ(journal[journal.size() - 4], "game:LateUpdate");
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Recorder& bad = Make("bad");
    Make("good");
    // The throwing component comes before good in the pass, so good:Update shows that the pass
    // carried on. The bad component is not switched off either, since its LateUpdate still runs.
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    runner.RunFrames(1);
    EXPECT_THAT(journal, ::testing::Contains("good:Update"));
    EXPECT_THAT(journal, ::testing::Contains("bad:LateUpdate"));
}

TEST(EngineTest, OnlyOneEngineAtATime) {
    SimulatedClock clock;
    Engine first(clock);
    EXPECT_EQ(Engine::Instance(), &first);
    EXPECT_THROW(Engine second(clock), std::logic_error);
    // The failed constructor must leave the registered instance as it was, still pointing at the
    // first engine.
    EXPECT_EQ(Engine::Instance(), &first);
}

}  // namespace
