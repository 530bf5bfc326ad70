// "Speak cards" on the booted game, heard through a recording voice: what the keyboard's ring
// stands on, what each key did, the stock count, the window that opened, the score on request,
// and a machine without a speech service told once.
#include <chrono>
#include <thread>

#include "LogCapture.h"
#include "SilentSpeechServer.h"
#include "SpeakingFixture.h"
#include "app/stage/KeyboardPlay.h"
#include "app/stage/SpokenTable.h"
#include "frame/core/AppContext.h"
#include "platform/input/Keys.h"
#include "platform/storage/Preferences.h"

namespace E2ETest {
namespace {

using App::KeyboardPlay;
using App::SpokenTable;
namespace Keys = Platform::Keys;

using SpokenTableTest = SpeakingFixture;

TEST_F(SpokenTableTest, EveryKeySaysWhatItDid) {
    Boot(0, 1);
    Settle();
    Press('v');
    ASSERT_TRUE(Spoken().speaking());
    EXPECT_EQ(Last(), "Speech on");
    // Kept for the next start.
    EXPECT_EQ(Frame::AppContext::Current().prefs->GetInt(SpokenTable::kPreferenceKey, 0), 1);

    // The table as dealt: deal 0 of draw one. The ring starts on column 1.
    FocusOn(Keyboard().Normalised({-105, -1}));
    Press(Keys::Right);
    const KeyboardPlay::Focus f = Keyboard().focus();
    EXPECT_EQ(Last(), KeyboardPlay::CardName(f.card) + ", column 2, 1 card below");
    Press(Keys::Right);
    Press(Keys::Right);
    Press(Keys::Right);
    Press(Keys::Right);
    Press(Keys::Right);
    Press(Keys::Right);
    EXPECT_EQ(Last().rfind("Edge of the table, ", 0), 0u) << Last();

    // The last column's card: told where it went, or that it had nowhere to go.
    Press(Keys::Return);
    Rest();
    const std::string afterPress = Last();
    EXPECT_TRUE(afterPress == "No move" || afterPress.find(" onto ") != std::string::npos)
        << afterPress;

    // The stock: its count, then what a draw turned up.
    Press('d');
    Rest();
    EXPECT_EQ(Last().rfind("Drew ", 0), 0u) << Last();
    EXPECT_NE(Last().find(", 23 in the stock"), std::string::npos) << Last();

    // The score on request, and whether the deal can still be won once the worker has said
    // so (it searches in real time while the frames here run on simulated time).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((!Stage().winnable || Stage().winnable->Searching()) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        runner->RunFrames(1);
    }
    Press('i');
    const auto& player = Stage().GetManagerLogic().Player();
    const std::string counted = "Score " + std::to_string(player.mScore) + ", " +
                                std::to_string(player.mMoves) +
                                (player.mMoves == 1 ? " move, " : " moves, ");
    EXPECT_EQ(Last().rfind(counted, 0), 0u) << Last();
    EXPECT_NE(Last().find(" second"), std::string::npos) << Last();
    ASSERT_TRUE(Stage().winnable);
    EXPECT_EQ(Stage().winnable->Current(), ManagerUtils::WinnableWatch::Answer::Yes);
    EXPECT_NE(Last().find(", winnable"), std::string::npos) << Last();

    // A window that opens is read out, its text with its first button, which has the ring.
    Press('n', Keys::Ctrl);
    ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("Cancel") && WindowsAtRest(); }, 3));
    runner->RunFrames(2);
    EXPECT_EQ(Last(), "NEW GAME. Leave this deal and start a new one? New Game, button");
    Press(Keys::Tab);
    EXPECT_EQ(Last(), "Cancel, button");
    Press(Keys::Return);
    ASSERT_TRUE(runner->RunUntil([] { return !ButtonPoint("Cancel") && WindowsAtRest(); }, 3));

    // V turns it off; nothing more is said.
    Press('v');
    EXPECT_EQ(Last(), "Speech off");
    const std::size_t said = voice->said.size();
    Press('i');
    EXPECT_EQ(voice->said.size(), said);
    EXPECT_EQ(Frame::AppContext::Current().prefs->GetInt(SpokenTable::kPreferenceKey, 1), 0);
}

TEST_F(SpokenTableTest, WithoutASpeechServiceTheGameSaysSoOnceAndPlaysOn) {
    serviceRuns = false;
    Boot(0, 1);
    Settle();
    PlatformTest::LogCapture log;
    Press('v');
    EXPECT_FALSE(Spoken().speaking());
    EXPECT_TRUE(Spoken().turnedOn());
    EXPECT_TRUE(voice->said.empty());
    Press('v');
    Press('v');
    EXPECT_EQ(voice->opened, 2) << "each turn on asks for the voice again";
    // Told once (the toast and the log), and the keys still play.
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find(SpokenTable::kNoServiceText) != std::string::npos;
                            }),
              1);
    Press('d');
    Rest();
    EXPECT_EQ(View().FindCardItemObject(-300)->childCard() != nullptr, true);
}

TEST_F(SpokenTableTest, ASpeechServiceThatNeverAnswersTurnsSpeechOffAndFramesKeepComing) {
    using namespace std::chrono_literals;
    PlatformTest::SilentSpeechServer server;
    ASSERT_TRUE(server.ok());
    ::setenv("SPEECHD_ADDRESS", server.address().c_str(), 1);
    int connections = 0;
    SpokenTable::speechFactory = [&connections] {
        ++connections;
        return Platform::OpenSpeechDispatcher("solitaire-test", {300ms, 300ms});
    };
    Boot(0, 1);
    Settle();
    PlatformTest::LogCapture log;
    Press('v');  // connects: the service takes the connection and never replies
    Press('i');
    const std::uint64_t frame = runner->engine().time().frameCount();
    runner->RunFrames(30);
    EXPECT_EQ(runner->engine().time().frameCount(), frame + 30);
    const bool connected = server.AcceptOne();
    ::unsetenv("SPEECHD_ADDRESS");
    ASSERT_TRUE(connected);
    // Given up within its bound, with a word to the player, while the frames go on.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline &&
           std::ranges::none_of(log.lines(), [](const std::string& l) {
               return l.find(SpokenTable::kNotAnsweringText) != std::string::npos;
           }))
        runner->RunFrames(1);
    EXPECT_FALSE(Spoken().speaking());
    EXPECT_EQ(std::ranges::count_if(log.lines(),
                                    [](const std::string& l) {
                                        return l.find(SpokenTable::kNotAnsweringText) !=
                                               std::string::npos;
                                    }),
              1);
    // Not asked again this session.
    Press('v');
    Press('v');
    EXPECT_EQ(connections, 1);
    Press('d');
    Rest();
    EXPECT_NE(View().FindCardItemObject(-300)->childCard(), nullptr);
}

TEST_F(SpokenTableTest, AWholeDealIsWonByKeysWithSpeechOn) {
    Boot(2, 1);
    Settle();
    Press('v');
    ASSERT_TRUE(Spoken().speaking());
    const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const ContractCommand& c = solution[i];
        const std::size_t before = voice->said.size();
        PlayByKeys(c);
        if (HasFatalFailure()) return;
        runner->RunFrames(2);
        if (c.action != State::Move) continue;
        ASSERT_EQ(View().FindCardItem(c.idFrom)->parentId, c.idTo) << "step " << i;
        // Told once the card lay there (a special card's reward window may be read out after).
        const std::string told = KeyboardPlay::CardName(c.idFrom) + " onto ";
        EXPECT_TRUE(std::any_of(voice->said.begin() + static_cast<std::ptrdiff_t>(before),
                                voice->said.end(),
                                [&told](const std::string& s) { return s.rfind(told, 0) == 0; }))
            << "step " << i << ": " << Last();
    }
    EXPECT_TRUE(Stage().solitaire->IsComplete());
}

}  // namespace
}  // namespace E2ETest
