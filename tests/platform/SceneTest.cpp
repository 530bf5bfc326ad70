/*
 * Checks scene loading in an engine stepped by a headless runner: which objects a load destroys,
 * when it takes effect and what it reports. SetUp registers two scenes and loads the entry one, so
 * the tests start with one root that survives loads and two that do not. Marker components write
 * their destruction into a shared journal, whose order is compared. A plain load outside a frame
 * acts at once, while one asked for inside a frame or through a routine needs further frames to
 * finish.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class Marker : public Component {
public:
    explicit Marker(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    void OnDestroy() override { journal_->push_back(gameObject().name() + " destroyed"); }

private:
    std::vector<std::string>* journal_;
};

class SceneTest : public ::testing::Test {
protected:
    // Declared before the runner so that it is destroyed after it: Markers keep a raw pointer to
    // this vector and may still write to it while the engine is torn down.
    std::vector<std::string> journal;
    HeadlessRunner runner{30};
    Engine& engine = runner.engine();

    void SetUp() override {
        engine.scenes().Register("Entry", [this](Engine& e) {
            GameObject& entry = e.CreateObject("_MainGameEntry");
            entry.DontDestroyOnLoad();
            // A child of the surviving root lives on with it, so this Marker adds nothing to the
            // journal when Stage is loaded.
            e.CreateObject("GameManager", &entry).AddComponent<Marker>(&journal);
            e.CreateObject("EntryOnly").AddComponent<Marker>(&journal);
            e.CreateObject("AlsoEntryOnly").AddComponent<Marker>(&journal);
        });
        engine.scenes().Register(
            "Stage", [this](Engine& e) { e.CreateObject("Table").AddComponent<Marker>(&journal); });
        engine.scenes().SetEntryScene("Entry");
        ASSERT_TRUE(engine.scenes().LoadEntryScene());
    }
};

TEST_F(SceneTest, LoadReplacesEverythingButSurvivors) {
    EXPECT_EQ(engine.scenes().activeScene(), "Entry");
    ASSERT_TRUE(engine.scenes().LoadScene("Stage"));  // outside a frame: at once
    EXPECT_THAT(journal, ElementsAre("EntryOnly destroyed", "AlsoEntryOnly destroyed"));
    EXPECT_EQ(engine.roots().size(), 2u);  // the survivor and the stage's table
    EXPECT_NE(engine.Find("_MainGameEntry/GameManager"), nullptr);
    EXPECT_NE(engine.Find("Table"), nullptr);
    EXPECT_EQ(engine.Find("EntryOnly"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene(), "Stage");
}

TEST_F(SceneTest, LoadRequestedInAFrameHappensAtItsEnd) {
    class Loader : public Component {
    protected:
        void Update() override {
            // The loader sits on a surviving object and goes on updating after the load, so the
            // flag keeps it from asking again in the second frame.
            if (!asked) {
                asked = true;
                engine().scenes().LoadScene("Stage");
                // Read straight after the request, in the same Update: the old scene must still be
                // whole at this point.
                stillThere = engine().Find("EntryOnly") != nullptr;
            }
        }

    public:
        bool asked = false;
        bool stillThere = false;
    };
    auto& loader = engine.Find("_MainGameEntry")->AddComponent<Loader>();
    runner.RunFrames(2);
    EXPECT_TRUE(loader.stillThere);
    EXPECT_EQ(engine.Find("EntryOnly"), nullptr);
    EXPECT_NE(engine.Find("Table"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndChangesNothing) {
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_NE(engine.Find("EntryOnly"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene(), "Entry");
}

TEST_F(SceneTest, LoadingRoutineReportsProgressAndCompletion) {
    std::vector<float> progress;
    bool loadedEvent = false;
    engine.scenes().sceneLoaded.Subscribe(
        [&](const std::string& name) { loadedEvent = name == "Stage"; });
    // The routine needs a host that outlives the old scene; GameManager does, as a child of the
    // surviving root.
    Component& host = *engine.Find("GameManager")->GetComponent<Marker>();
    RoutineHandle r = host.StartRoutine(
        engine.scenes().LoadRoutine("Stage", [&](float p) { progress.push_back(p); }));
    runner.RunUntil([&] { return !r.IsRunning(); }, 2.0);

    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(loadedEvent);
    // Once per frame: at the start and in frame 1 (asked), in frame 2 (old scene gone at the
    // end of frame 1), then the completion after the build at the end of frame 2.
    EXPECT_THAT(progress, ElementsAre(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_NE(engine.Find("Table"), nullptr);
    EXPECT_EQ(engine.Find("EntryOnly"), nullptr);
}

TEST_F(SceneTest, NewerLoadSupersedesAPendingOne) {
    auto first = engine.scenes().LoadSceneAsync("Stage");
    // No frame runs between the two requests, so the first is still pending and is completed as
    // failed on the spot, before its scene is ever built.
    auto second = engine.scenes().LoadSceneAsync("Entry");
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(first->failed());
    runner.RunFrames(2);
    EXPECT_TRUE(second->isDone());
    EXPECT_FALSE(second->failed());
    EXPECT_EQ(engine.Find("Table"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene(), "Entry");
}

}  // namespace
