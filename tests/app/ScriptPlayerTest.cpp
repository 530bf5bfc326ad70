#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ui/UiFixture.h"
#include "app/script/ScriptPlayer.h"
#include "platform/ui/Button.h"
#include "platform/window/AppHost.h"

namespace {

using namespace Platform;
using namespace Platform::UI;
using App::GameScript;
using App::ScriptPlayer;
using App::ScriptTable;

// The player against a table of two cards at fixed screen points and a real button, so every
// step is seen arriving as pointer input.
class ScriptPlayerTest : public UiTest {
protected:
    AppContext app{engine(), screen, [] {}, {}, 0, nullptr};
    std::vector<InputEvent> seen;
    int clicks = 0;
    bool busy = false;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("script_player_" + std::to_string(::getpid()));

    void SetUp() override {
        UiTest::SetUp();
        std::filesystem::create_directories(dir);
        auto& button =
            Picture(*root, "New Game", 100, 600, 200, 80).gameObject().AddComponent<Button>();
        button.onClick.Subscribe([this] { ++clicks; });
        engine().inputEvent.Subscribe([this](const InputEvent& e) { seen.push_back(e); });
        ScriptTable table;
        table.ready = [] { return true; };
        table.busy = [this] { return busy; };
        table.screenPointOf = [](std::int32_t id) -> std::optional<glm::vec2> {
            if (id == 5) return glm::vec2(50, 100);
            if (id == -105) return glm::vec2(50, 300);
            if (id == -100) return glm::vec2(350, 100);
            return std::nullopt;
        };
        table.dump = [] { return nlohmann::ordered_json{{"score", 7}}; };
        ScriptPlayer::SetTable(std::move(table));
    }
    void TearDown() override {
        ScriptPlayer::ClearTable();
        std::filesystem::remove_all(dir);
        UiTest::TearDown();
    }

    ScriptPlayer& Play(const std::string& text) {
        auto parsed = GameScript::Parse(text);
        EXPECT_TRUE(std::holds_alternative<GameScript>(parsed));
        return engine().CreateObject("Script").AddComponent<ScriptPlayer>(
            std::get<GameScript>(std::move(parsed)), app);
    }
    std::vector<InputEvent> Of(InputEvent::Kind kind) const {
        std::vector<InputEvent> out;
        for (const auto& e : seen)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
};

TEST_F(ScriptPlayerTest, GesturesArriveAsPointerInputAndTheScriptQuits) {
    const std::string dump = (dir / "table.json").string();
    ScriptPlayer& player =
        Play("tap 5\nstock\ndrag 5 -105\npress New Game\ndump " + dump + "\nquit\n");
    runner.RunFor(5);

    EXPECT_TRUE(engine().isShutDown());
    EXPECT_FALSE(player.failed());
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(clicks, 1);
    const auto downs = Of(InputEvent::Kind::PointerDown);
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(glm::vec2(downs[0].x, downs[0].y), glm::vec2(50, 100));
    EXPECT_EQ(glm::vec2(downs[1].x, downs[1].y), glm::vec2(350, 100));
    EXPECT_EQ(glm::vec2(downs[2].x, downs[2].y), glm::vec2(50, 100));
    EXPECT_EQ(glm::vec2(downs[3].x, downs[3].y), glm::vec2(200, 640));  // the button's middle
    const auto ups = Of(InputEvent::Kind::PointerUp);
    ASSERT_EQ(ups.size(), 4u);
    EXPECT_EQ(glm::vec2(ups[2].x, ups[2].y), glm::vec2(50, 300));  // the drag ends on the pile
    EXPECT_GE(Of(InputEvent::Kind::PointerMove).size(), 5u);

    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"score\":7}\n");
}

TEST_F(ScriptPlayerTest, AGestureWaitsUntilTheCardsAreAtRest) {
    busy = true;
    Play("tap 5\n");
    runner.RunFor(2);
    EXPECT_TRUE(Of(InputEvent::Kind::PointerDown).empty());
    busy = false;
    runner.RunFor(1);
    EXPECT_EQ(Of(InputEvent::Kind::PointerDown).size(), 1u);
}

// Each case runs on a fresh engine, since a failure quits it. "{dir}" stands for the test's
// own folder.
class ScriptFailureTest : public ScriptPlayerTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(ScriptFailureTest, AStepThatCannotBeDoneStopsTheScriptWithAFailure) {
    std::string text = GetParam();
    if (auto at = text.find("{dir}"); at != std::string::npos) text.replace(at, 5, dir.string());
    ScriptPlayer& player = Play(text + "\ntap 5\n");
    runner.RunFor(3);
    EXPECT_TRUE(player.failed());
    EXPECT_EQ(app.exitCode, ScriptPlayer::kFailureExitCode);
    EXPECT_TRUE(engine().isShutDown());
    // Nothing after the failing step was played.
    for (const auto& e : Of(InputEvent::Kind::PointerDown))
        EXPECT_NE(glm::vec2(e.x, e.y), glm::vec2(50, 100));
}

INSTANTIATE_TEST_SUITE_P(Steps, ScriptFailureTest,
                         ::testing::Values("tap 9", "drag 6 -105", "drag 5 -111", "press Nowhere",
                                           "dump {dir}/missing/x.json"));

}  // namespace
