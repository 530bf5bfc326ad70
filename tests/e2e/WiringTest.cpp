// Every connection the booted game needs is made: each hook of the table view's links, of the
// stage controller's view hooks and of the display, each window handle of the pop-up service
// and each static hook a window or service calls. A hook left empty does nothing without a
// sound, which is how the dead controls found so far came about; the few that may stay empty
// are listed with the reason, and a window not built yet must take its controls with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BootedTable.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/GuideScreen.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/WinWindowsScreen.h"
#include "match/ContinueModeGame.h"
#include "platform/ui/Image.h"
#include "screens/MainMenuScreen.h"
#include "services/LanternTrackerCallbacks.h"
#include "view/StatusBar.h"

namespace {

using E2ETest::BootedTable;
using Frame::PopUpManager;
using WindowHandle = Platform::Handle<Platform::GameObject> PopUpManager::*;

class WiringTest : public BootedTable {
protected:
    struct Hook {
        const char* name;
        bool set;
    };
    static void ExpectSet(const char* group, const std::vector<Hook>& hooks) {
        for (const Hook& h : hooks)
            EXPECT_TRUE(h.set) << group << ": " << h.name << " is empty";
    }
    template <typename F>
    static Hook H(const char* name, const F& f) {
        return {name, static_cast<bool>(f)};
    }
    // Every object called `name` under `root`, shown or not.
    static std::vector<const Platform::GameObject*> All(const Platform::GameObject* root,
                                                        const std::string& name) {
        std::vector<const Platform::GameObject*> found;
        if (!root) return found;
        if (root->name() == name) found.push_back(root);
        for (std::size_t i = 0; i < root->childCount(); ++i)
            for (const auto* o : All(&root->child(i), name))
                found.push_back(o);
        return found;
    }
};

TEST_F(WiringTest, EveryHookAndWindowTheGameNeedsIsSet) {
    Boot(0, 1);
    Settle();
    const ViewLinks& links = View().links;
    ExpectSet("ViewLinks", {
                               H("setTableShield", links.setTableShield),
                               H("setFullShield", links.setFullShield),
                               H("raiseFullShieldWithTap", links.raiseFullShieldWithTap),
                               H("setActionButtonsInteractive", links.setActionButtonsInteractive),
                               H("setSolutionLayout", links.setSolutionLayout),
                               H("showAutoCompleteButton", links.showAutoCompleteButton),
                               H("updateGameMode", links.updateGameMode),
                               H("setBarsVisibility", links.setBarsVisibility),
                               H("tableFloor", links.tableFloor),
                               H("saveSettings", links.saveSettings),
                               H("saveTable", links.saveTable),
                               H("loadContinueMatch", links.loadContinueMatch),
                               H("offerSpecialReward", links.offerSpecialReward),
                           });
    const StageManager::ViewHooks& view = Stage().view;
    ExpectSet("StageManager::view", {
                                        H("findCardItem", view.findCardItem),
                                        H("removeCards", view.removeCards),
                                        H("resetView", view.resetView),
                                        H("setDeckImage", view.setDeckImage),
                                        H("startAutoMove", view.startAutoMove),
                                        H("selectSpeed", view.selectSpeed),
                                        H("showDance", view.showDance),
                                    });
    // StageManager::playRewardVideo may stay empty: the services hub plays the video then.

    HUDController& hud = *HUDController::instance;
    EXPECT_EQ(hud.managerHUD, &Stage());
    EXPECT_EQ(hud.managerCardActions, &Stage());
    EXPECT_EQ(hud.viewHelper, &View());
    const HUDController::Hooks& h = hud.hooks;
    ExpectSet("HUDController::hooks", {
                                          H("costUnDo", h.costUnDo),
                                          H("costMagicBan", h.costMagicBan),
                                          H("addDailyBox", h.addDailyBox),
                                          H("savePlayer", h.savePlayer),
                                          H("showTip", h.showTip),
                                          H("clearMatchSave", h.clearMatchSave),
                                          H("setDealing", h.setDealing),
                                          H("pauseSolution", hud.pauseSolution),
                                          H("playSolution", hud.playSolution),
                                      });
    // hooks.showReward and hooks.openWindow may stay empty: the display then asks the pop-up
    // service itself, which is what they would do.
    ASSERT_FALSE(hud.statusBars.empty());
    for (const StatusBar* bar : hud.statusBars)
        ExpectSet("StatusBar", {H("onDrawGoldToMoney", bar->onDrawGoldToMoney),
                                H("onDrawCashToMoney", bar->onDrawCashToMoney)});

    ExpectSet(
        "static hooks",
        {
            H("GuideScreen::onGuideClosed", Frame::GuideScreen::onGuideClosed),
            H("ChangeAgainScreen::isDealing", Economy::ChangeAgainScreen::isDealing),
            H("ChangeAgainScreen::restartThisGame", Economy::ChangeAgainScreen::restartThisGame),
            H("ChangeAgainScreen::newDeal", Economy::ChangeAgainScreen::newDeal),
            H("WinWindowsScreen::clearSavedMatch", Frame::WinWindowsScreen::clearSavedMatch),
            H("ResultWindowScreen::isNewBestTime", Frame::ResultWindowScreen::isNewBestTime),
            H("ContinueModeGame::onMatchResumed", ContinueModeGame::onMatchResumed),
            H("MainMenuScreen::clearAllRecords", Shell::MainMenuScreen::clearAllRecords),
            H("TaskDataManager::showMoney", Economy::TaskDataManager::showMoney),
            H("LanternTrackerCallbacks::setCashType",
              Services::LanternTrackerCallbacks::setCashType),
        });

    const PopUpManager& popUp = *PopUpManager::Instance();
    EXPECT_TRUE(popUp.holder.Get());
    EXPECT_TRUE(popUp.animator.Get());
    EXPECT_TRUE(popUp._topRoot.Get());
    const std::pair<const char*, WindowHandle> windows[] = {
        {"mainMenuScreen", &PopUpManager::mainMenuScreen},
        {"settingScreen", &PopUpManager::settingScreen},
        {"dialogScreen", &PopUpManager::dialogScreen},
        {"winEffectScreen", &PopUpManager::winEffectScreen},
        {"winNormalScreen", &PopUpManager::winNormalScreen},
        {"ShowRewardScreen", &PopUpManager::ShowRewardScreen},
        {"winDailyScreen", &PopUpManager::winDailyScreen},
        {"guideScreen", &PopUpManager::guideScreen},
        {"rulePref", &PopUpManager::rulePref},
        {"_dialyTaskScreen", &PopUpManager::_dialyTaskScreen},
        {"_achivementTaskScreen", &PopUpManager::_achivementTaskScreen},
        {"_onlineTaskScreen", &PopUpManager::_onlineTaskScreen},
        {"_changeAgainScreen", &PopUpManager::_changeAgainScreen},
        {"_nextLoginGiftScreen", &PopUpManager::_nextLoginGiftScreen},
    };
    for (const auto& [name, window] : windows)
        EXPECT_TRUE((popUp.*window).Get()) << "PopUpManager::" << name << " is empty";
    // RewardPanelScreen and flayFrame may stay empty: nothing in the game shows them.
}

// The windows that come with their own builds (the skin shop, the wheel, the two cash-out
// screens, the calendar and the statistics): while a handle is empty, every control that would
// open it is absent, or for a counter that is also a button, takes no press.
TEST_F(WiringTest, AWindowNotBuiltTakesItsControlsWithIt) {
    Boot(0, 1);
    Settle();
    const PopUpManager& popUp = *PopUpManager::Instance();
    const Platform::GameObject* hud = &HUDController::instance->gameObject();
    const Platform::GameObject* menu = popUp.mainMenuScreen.Get();
    const Platform::GameObject* settings = popUp.settingScreen.Get();
    struct Control {
        WindowHandle window;
        const Platform::GameObject* root;
        const char* name;
    };
    const Control controls[] = {
        {&PopUpManager::SkinShopScreen, hud, "Skin Shop"},
        {&PopUpManager::SkinShopScreen, settings, "Settings Skins"},
        {&PopUpManager::LuckPanelScreen, hud, "Wheel"},
        {&PopUpManager::calendarScreen, menu, "Menu Daily Challenge"},
        {&PopUpManager::statsScreen, menu, "Menu Statistics"},
    };
    for (const Control& c : controls) {
        const auto found = All(c.root, c.name);
        ASSERT_FALSE(found.empty()) << "no control " << c.name;
        for (const Platform::GameObject* o : found)
            EXPECT_EQ(o->activeSelf(), (popUp.*c.window).Get() != nullptr) << c.name;
    }
    // The gold and cash counters stay in sight; they are buttons only with their windows.
    const std::pair<WindowHandle, const char*> counters[] = {
        {&PopUpManager::DrawGoldToMoneyScreen, "Gold"},
        {&PopUpManager::DrawCashToMoneyScreen, "Cash"},
    };
    for (const auto& [window, name] : counters) {
        const auto found = All(hud, name);
        ASSERT_FALSE(found.empty()) << "no counter " << name;
        for (const Platform::GameObject* o : found) {
            const auto* image = o->GetComponent<Platform::UI::Image>();
            ASSERT_NE(image, nullptr) << name;
            EXPECT_EQ(image->raycastTarget, (popUp.*window).Get() != nullptr) << name;
        }
    }
}

}  // namespace
