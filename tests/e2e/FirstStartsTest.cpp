// What an install's first starts bring: the how-to-play guide over the first three starts of
// the table and never again (the count survives each sitting), and the cash mode the install's
// attribution gives, reaching the table whether it answers before the stage exists or later.
#include <gtest/gtest.h>

#include "BootedTable.h"
#include "economy/OnlineTaskScreen.h"
#include "frame/windows/GuideScreen.h"
#include "services/LanternTrackerCallbacks.h"
#include "view/HUDController.h"

namespace {

class FirstStartsTest : public E2ETest::BootedTable {
protected:
    template <typename Screen>
    static bool Showing() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        if (!popUp || !popUp->animator) return false;
        for (const auto& w : popUp->animator->windows())
            if (const Platform::GameObject* o = w.Obj.Get();
                o && o->activeInHierarchy() && o->GetComponent<Screen>())
                return true;
        return false;
    }
    static bool GuideOpen() { return Showing<Frame::GuideScreen>(); }
    static const Platform::GameObject* GuideWindow() {
        for (const auto& w : Frame::PopUpManager::Instance()->animator->windows())
            if (w.Obj.Get() && w.Obj.Get()->GetComponent<Frame::GuideScreen>()) return w.Obj.Get();
        return nullptr;
    }
};

// The start windows come one after another: the guide alone first, the day's gifts once it is
// closed, and neither is closed unseen by the first deal.
TEST_F(FirstStartsTest, TheStartWindowsOpenOneAfterAnotherAndTheDaysGiftsOutliveTheFirstDeal) {
    startWindows = true;
    Boot(0, 1);
    runner->RunFor(1.0);
    ASSERT_TRUE(GuideOpen());
    EXPECT_FALSE(Showing<Economy::OnlineTaskScreen>()) << "stacked over the guide";
    EXPECT_EQ(Frame::PopUpManager::Instance()->animator->windowsCount(), 1u);
    const Platform::GameObject* guideWindow = GuideWindow();
    ASSERT_NE(guideWindow, nullptr);
    const auto close = Middle(guideWindow->FindChild("Panel")->FindChild("Close"));
    ASSERT_TRUE(close);
    TapAt(*close);
    ASSERT_TRUE(runner->RunUntil([] { return Showing<Economy::OnlineTaskScreen>(); }, 2))
        << "the day's gifts were closed unseen";
    EXPECT_FALSE(GuideOpen());
}

TEST_F(FirstStartsTest, TheGuideOpensOnTheFirstThreeStartsOnly) {
    startWindows = true;
    for (int start = 1; start <= 4; ++start) {
        Boot(0, 1);
        runner->RunFor(1.0);
        EXPECT_EQ(GuideOpen(), start <= 3) << "start " << start;
        Restart();
    }
}

// The guide belongs to the deal a start lays out by itself: a deal the player asks for (a new
// one, the same one again) never brings it back.
TEST_F(FirstStartsTest, RegressionTheGuideOpensOncePerStartAndNeverOverADealAskedFor) {
    startWindows = true;
    Boot(0, 1);
    runner->RunFor(1.0);
    ASSERT_TRUE(GuideOpen());
    TapAt(*Middle(GuideWindow()->FindChild("Panel")->FindChild("Close")));
    ASSERT_TRUE(runner->RunUntil([] { return !GuideOpen() && WindowsAtRest(); }, 2));
    // The day's gifts open after the guide; out of the way for the deals below.
    while (Frame::PopUpManager::Instance()->animator->windowsCount() > 0) {
        Frame::PopUpManager::Instance()->Close();
        runner->RunFor(0.5);
    }
    const int shown = Player().mShowGuideCount;
    for (const char* asked : {"new deal", "restart", "new deal"}) {
        if (std::string(asked) == "restart")
            Stage().OnRestartPressed();
        else
            Stage().OnNewGamePressed();
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 5));
        runner->RunFor(1.5);
        EXPECT_FALSE(GuideOpen()) << "over a " << asked;
    }
    EXPECT_EQ(Player().mShowGuideCount, shown);
}

TEST_F(FirstStartsTest, TheGuideClosesByItsMarkAndNoTapGoesThroughItToTheDisplay) {
    startWindows = true;
    Boot(0, 1);
    runner->RunFor(1.0);
    ASSERT_TRUE(GuideOpen());
    const Platform::GameObject* guideWindow = GuideWindow();
    ASSERT_NE(guideWindow, nullptr);

    // A tap on the display's Solve button under the guide's veil starts nothing.
    const auto solve = Middle(runner->engine().Find("Solution"));
    ASSERT_TRUE(solve);
    TapAt(*solve);
    runner->RunFor(0.5);
    EXPECT_FALSE(Stage().IsSolutionPlaying()) << "the tap went through the guide";
    EXPECT_TRUE(GuideOpen());

    const auto close = Middle(guideWindow->FindChild("Panel")->FindChild("Close"));
    ASSERT_TRUE(close);
    TapAt(*close);
    runner->RunFor(1.0);
    EXPECT_FALSE(GuideOpen());
}

// Whether the display shows its cash widgets.
bool CashShown() {
    const HUDController* hud = HUDController::instance;
    if (!hud || hud->widgets()._CashTra.empty()) return false;
    return std::all_of(hud->widgets()._CashTra.begin(), hud->widgets()._CashTra.end(),
                       [](const Platform::GameObject* w) { return w && w->activeSelf(); });
}

struct Install {
    const char* status;
    bool cash;
};
void PrintTo(const Install& install, std::ostream* os) {
    *os << install.status;
}
class InstallTest : public FirstStartsTest, public ::testing::WithParamInterface<Install> {};

TEST_P(InstallTest, ACampaignInstallPlaysInCashModeAndAnOrganicOneDoesNot) {
    config[Frame::AppConfig::kInstallStatus] = GetParam().status;
    Boot(0, 1);
    EXPECT_EQ(StageManager::showMoney, GetParam().cash);
    EXPECT_EQ(CashShown(), GetParam().cash);
}

INSTANTIATE_TEST_SUITE_P(Status, InstallTest,
                         ::testing::Values(Install{"Organic", false}, Install{"organic", false},
                                           Install{"Non-organic", true}),
                         [](const auto& info) {
                             std::string name = info.param.status;
                             std::erase(name, '-');
                             return name + std::to_string(info.index);
                         });

TEST_F(FirstStartsTest, AnAttributionAnsweringDuringPlayReachesTheTable) {
    Boot(0, 1);
    ASSERT_FALSE(StageManager::showMoney);
    Services::LanternTrackerCallbacks::didReceiveConversionData(R"({"af_status":"NON_ORGANIC"})");
    runner->RunFrames(1);
    EXPECT_TRUE(StageManager::showMoney);
    EXPECT_TRUE(CashShown());
}

}  // namespace
