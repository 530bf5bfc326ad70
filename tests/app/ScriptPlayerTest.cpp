#include <filesystem>
#include <fstream>
#include <sstream>

#include "../ui/UiFixture.h"
#include "LogCapture.h"
#include "app/script/ScriptPlayer.h"
#include "platform/input/Keys.h"
#include "platform/ui/Button.h"
#include "platform/window/AppHost.h"

namespace {

using namespace Platform;
using namespace Platform::UI;
using App::GameScript;
using App::ScriptPlayer;
using App::ScriptTable;

// The player against a small table of three cards at fixed screen points and a real button, so
// every step is seen arriving as pointer input. The table plays like the real one where the
// steps look: a released tap on card 5 sends it to foundation 1, a drag of card 5 lets it land
// where it is released (unless `refuse` is set), a stock tap draws card 9 to the waste.
class ScriptPlayerTest : public UiTest {
protected:
    AppContext app{engine(), screen, [] {}, {}, 0, nullptr, {}};
    std::vector<InputEvent> seen;
    int clicks = 0;
    bool busy = false;
    bool refuse = false;
    nlohmann::ordered_json piles = {{"-100", {{9, false}}},
                                    {"-300", nlohmann::ordered_json::array()},
                                    {"-101", nlohmann::ordered_json::array()},
                                    {"-105", {{7, true}}},
                                    {"-106", {{5, true}}}};
    std::optional<glm::vec2> down;

    // Takes card `id` off its pile and puts it on top of `pile`.
    void MoveTo(int id, const std::string& pile) {
        for (auto& [key, cards] : piles.items())
            for (std::size_t i = 0; i < cards.size(); ++i)
                if (cards[i][0] == id) {
                    cards.erase(i);
                    piles[pile].push_back({id, true});
                    return;
                }
    }
    void OnInput(const InputEvent& e) {
        const glm::vec2 at(e.x, e.y);
        if (e.kind == InputEvent::Kind::PointerDown) down = at;
        if (e.kind != InputEvent::Kind::PointerUp || !down) return;
        const glm::vec2 from = *down;
        down.reset();
        if (refuse) return;
        if (from == glm::vec2(350, 100) && at == from && !piles["-100"].empty()) MoveTo(9, "-300");
        if (from != glm::vec2(50, 100)) return;
        if (at == from) MoveTo(5, "-101");
        if (at == glm::vec2(50, 300)) MoveTo(5, "-105");
    }
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("script_player_" + std::to_string(::getpid()));

    void SetUp() override {
        UiTest::SetUp();
        std::filesystem::create_directories(dir);
        auto& button =
            Picture(*root, "New Game", 100, 600, 200, 80).gameObject().AddComponent<Button>();
        button.onClick.Subscribe([this] { ++clicks; });
        engine().inputEvent.Subscribe([this](const InputEvent& e) {
            seen.push_back(e);
            OnInput(e);
        });
        ScriptTable table;
        table.ready = [] { return true; };
        table.busy = [this] { return busy; };
        table.screenPointOf = [](std::int32_t id) -> std::optional<glm::vec2> {
            if (id == 5) return glm::vec2(50, 100);
            if (id == -105 || id == 7) return glm::vec2(50, 300);
            if (id == -100) return glm::vec2(350, 100);
            return std::nullopt;
        };
        table.dump = [this] { return nlohmann::ordered_json{{"piles", piles}, {"score", 7}}; };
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
    Play(
        "tap 5\nexpect 5 -101\nstock\nexpect 9 -300\ndrag 5 7\n"
        "expect 5 -105\npress New Game\nkey Escape\nkey n\ndump " +
        dump + "\nquit\n");
    runner.RunFor(5);

    EXPECT_TRUE(engine().isShutDown());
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
    const auto keys = Of(InputEvent::Kind::KeyDown);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, Keys::Escape);
    EXPECT_EQ(keys[1].key, 'n');
    EXPECT_EQ(Of(InputEvent::Kind::KeyUp).size(), 2u);

    std::ifstream in(dump);
    const auto written = nlohmann::json::parse(in);
    EXPECT_EQ(written["score"], 7);
    EXPECT_EQ(written["piles"]["-105"], nlohmann::json::parse("[[7,true],[5,true]]"));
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
    // The player is gone with the engine once the script quits: its verdict is the exit code.
    Play(text + "\ntap 5\n");
    runner.RunFor(3);
    EXPECT_EQ(app.exitCode, ScriptPlayer::kFailureExitCode);
    EXPECT_TRUE(engine().isShutDown());
    // Nothing after the failing step was played.
    for (const auto& e : Of(InputEvent::Kind::PointerDown))
        EXPECT_NE(glm::vec2(e.x, e.y), glm::vec2(50, 100));
}

INSTANTIATE_TEST_SUITE_P(Steps, ScriptFailureTest,
                         ::testing::Values("tap 8", "drag 6 -105", "drag 5 -111", "press Nowhere",
                                           "dump {dir}/missing/x.json", "expect 5 -105",
                                           "expect 5 7", "stock\nstock"));

// A gesture the table did not carry out (a window over the table took it, the card was refused)
// stops the script, naming the line and where the card lies instead.
struct MissedCase {
    const char* script;
    bool refuse;
    const char* reason;
};

class ScriptMissTest : public ScriptPlayerTest, public ::testing::WithParamInterface<MissedCase> {};

TEST_P(ScriptMissTest, AGestureThatDidNotHappenStopsTheScriptAndSaysWhatTheTableShows) {
    refuse = GetParam().refuse;
    PlatformTest::LogCapture log;
    Play(GetParam().script);
    runner.RunFor(3);
    EXPECT_EQ(app.exitCode, ScriptPlayer::kFailureExitCode);
    EXPECT_TRUE(log.Contains(std::string("script stopped at ") + GetParam().reason))
        << ::testing::PrintToString(log.lines());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScriptMissTest,
    ::testing::Values(
        MissedCase{"tap 5\n", true,
                   "line 1: card 5 did not move: card 5 lies at the bottom of column 2 (-106)"},
        MissedCase{"drag 5 7\n", true,
                   "line 1: card 5 lies at the bottom of column 2 (-106), not on card 7"},
        MissedCase{"stock\nstock\n", false,
                   "line 2: the stock drew nothing (0 in the stock, 1 in the waste)"},
        MissedCase{"tap 5\nexpect 5 -105\n", false,
                   "line 2: card 5 lies at the bottom of foundation 1 (-101), not on column 1 "
                   "(-105)"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
