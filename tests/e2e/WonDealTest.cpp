// A deal whose last card has landed is won, whatever the player asks for in the half second
// before the win is seen: a new deal or the same cards again wait for the win to be taken in
// (statistics, daily progress, win task, result window), and the next deal comes from the
// result window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "BootedTable.h"
#include "frame/core/AppContext.h"
#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/ResultWindowScreen.h"
#include "platform/storage/Preferences.h"

namespace {

using E2ETest::BootedTable;

class WonDealTest : public BootedTable {
protected:
    void TapShown(const Platform::GameObject* root, const std::string& name) {
        const auto at = Middle(ShownUnder(root, name));
        ASSERT_TRUE(at) << "no shown \"" << name << "\" to tap";
        TapAt(*at);
    }
    static const Platform::GameObject* Window(
        Platform::Handle<Platform::GameObject> Frame::PopUpManager::*window) {
        return (Frame::PopUpManager::Instance()->*window).Get();
    }
    void WindowUp() {
        runner->RunUntil([] { return WindowsAtRest(); }, 3);
    }

public:
    void PressN() {
        runner->Key('n');
        runner->RunFrames(2);
    }
    void ChangeAgainNewDeal() {
        TapShown(&HUDController::instance->gameObject(), "Restart");
        WindowUp();
        TapShown(Window(&Frame::PopUpManager::_changeAgainScreen), "New Deal");
    }
    void ChangeAgainSameCards() {
        TapShown(&HUDController::instance->gameObject(), "Restart");
        WindowUp();
        TapShown(Window(&Frame::PopUpManager::_changeAgainScreen), "Yes");
        WatchVideo();
    }
};

TEST_F(WonDealTest, ANewDealAskedForBeforeTheWinIsSeenDoesNotDropTheWin) {
    struct Case {
        const char* way;
        void (WonDealTest::*ask)();
    };
    const Case cases[] = {
        {"key N", &WonDealTest::PressN},
        {"change-again New Deal", &WonDealTest::ChangeAgainNewDeal},
        {"change-again same cards", &WonDealTest::ChangeAgainSameCards},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        wins = 0;
        Boot(0, 1, "available");
        const int daily = Player().mDialyProgress;
        std::vector<int> counted = WinTaskProgress();
        ASSERT_FALSE(counted.empty()) << "no daily task counts wins";
        for (int& p : counted)
            ++p;
        PlayTheSolution();
        if (HasFatalFailure()) return;
        ASSERT_EQ(wins, 0) << "the win is seen half a second after the last card";
        (this->*c.ask)();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runner->RunUntil([this] { return wins == 1; }, 5)) << "the win was lost";
        ReachTheResultWindow();
        if (HasFatalFailure()) return;
        TapNewGame(1);
        ExpectTheNextDeal(1, 8);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Player().mDialyProgress, daily + 1) << "the day's progress was not counted";
        EXPECT_EQ(WinTaskProgress(), counted) << "the win task was not counted";
        EXPECT_EQ(Frame::AppContext::Current().prefs->GetInt(StageManager::kWinOwedKey), 0)
            << "the win is left owed to the next start";
        // The next way starts from a first start again.
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
}

// A won deal's result window says the deal was won, and neither of its buttons wears the video
// mark: the player is asked for no video to go on.
TEST_F(WonDealTest, TheResultWindowOfAWonDealSaysItWasWonAndAsksForNoVideo) {
    Boot(0, 1, "available");
    PlayTheSolution();
    if (HasFatalFailure()) return;
    ReachTheResultWindow();
    if (HasFatalFailure()) return;
    const Platform::GameObject* w = Window(&Frame::PopUpManager::winNormalScreen);
    ASSERT_NE(w, nullptr);
    const auto* screen = w->GetComponent<Frame::ResultWindowScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleText.Get()->text, "You won!");
    std::vector<const Frame::UserWindow::ResultButtonIniter*> buttons;
    std::vector<const Platform::GameObject*> todo{w};
    while (!todo.empty()) {
        const Platform::GameObject* o = todo.back();
        todo.pop_back();
        if (const auto* b = o->GetComponent<Frame::UserWindow::ResultButtonIniter>();
            b && o->activeInHierarchy())
            buttons.push_back(b);
        for (std::size_t i = 0; i < o->childCount(); ++i)
            todo.push_back(&o->child(i));
    }
    ASSERT_GE(buttons.size(), 1u);
    for (const auto* b : buttons) {
        EXPECT_FALSE(b->data.mPlayAD) << b->data.Name;
        EXPECT_FALSE(b->_playRoot.Get()->activeSelf()) << b->data.Name << " shows a video mark";
    }
}

}  // namespace
