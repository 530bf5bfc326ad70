#include "app/stage/ShellBindings.h"

#include "app/windows/ShellWindows.h"
#include "boot/GameRuntime.h"
#include "economy/ChangeAgainScreen.h"
#include "economy/GameDataManager.h"
#include "economy/RewardCatalogue.h"
#include "economy/ShowRewardScreen.h"
#include "economy/SkinShopScreen.h"
#include "frame/core/AppContext.h"
#include "frame/windows/GuideScreen.h"
#include "frame/windows/PopUpManager.h"
#include "match/ContinueModeGame.h"
#include "match/SettingsStore.h"
#include "match/StageManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "screens/MainMenuScreen.h"
#include "screens/RateUsController.h"
#include "screens/SettingsScreen.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/HUDController.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace App {

using namespace Platform;

namespace {

Economy::PlayerData* Player() {
    return Economy::GameDataManager::Exists()
               ? Economy::GameDataManager::Instance().mPlayerData.get()
               : nullptr;
}

// Every preference and every file of the data folder go (the configuration stays), and the
// settings are the shipped ones again; the game then closes, and what its shut-down saves is
// deleted once more after it.
void ClearAllRecords() {
    if (!Frame::AppContext::Installed()) return;
    Frame::AppContext& app = Frame::AppContext::Current();
    Frame::GameRuntime::EraseRecords(app);
    app.eraseRecordsAtExit = true;
    Shell::GameSettings::Instance() = Shell::GameSettings();
}

// Holds the subscriptions and static hooks for as long as the display lives.
class ShellLinks : public Component {
public:
    ShellLinks(StageManager& sm, SolitaireStageViewHelperClass& view) : sm_(&sm), view_(&view) {}

    void Awake() override {
        // Red cards show their cash while the controller's cash mode is on.
        cash_ = StageManager::OnSetCashTypeEvent.Subscribe([this](bool show) {
            if (view_) view_->SetShowMoney(show);
        });
        view_->SetShowMoney(StageManager::showMoney);
        // Closing the guide lets the online screen open again and looks for the offline gift,
        // which the guide may have hidden at start.
        Frame::GuideScreen::onGuideClosed = [] {
            if (Economy::PlayerData* p = Player()) p->mShowOnlieScreen = false;
            if (HUDController* hud = HUDController::instance) hud->CheckOffLineGift();
        };
        Handle<StageManager> sm(sm_);
        Economy::ChangeAgainScreen::isDealing = [sm] {
            const StageManager* s = sm.Get();
            const auto* view = SolitaireStageViewHelperClass::instance();
            return (s && s->isDealing) || (view && view->isDealingCards());
        };
        // "Yes" after its video: the same deal from its start.
        Economy::ChangeAgainScreen::restartThisGame = [sm] {
            if (StageManager* s = sm.Get()) s->OnRestartPressed();
        };
        // "New Deal": the display's routine, which also ends a daily challenge.
        ContinueModeGame::onMatchResumed = [] {
            if (Shell::RateUsController* rate = Shell::RateUsController::instance())
                rate->CheckRatePopUp();
        };
        Shell::MainMenuScreen::clearAllRecords = ClearAllRecords;
        Economy::SkinShopScreen::challengeLockHolds = Shell::SettingsScreen::ChallengeLockHolds;
        Economy::ChangeAgainScreen::newDeal = [] {
            if (HUDController* hud = HUDController::instance)
                hud->StartRoutine(hud->OnRestartThisGame(), "OnRestartThisGame");
        };
    }

    void OnDestroy() override {
        if (cash_) StageManager::OnSetCashTypeEvent.Unsubscribe(cash_);
        ContinueModeGame::onMatchResumed = nullptr;
        Shell::MainMenuScreen::clearAllRecords = nullptr;
        Economy::SkinShopScreen::challengeLockHolds = nullptr;
        Frame::GuideScreen::onGuideClosed = nullptr;
        Economy::ChangeAgainScreen::isDealing = nullptr;
        Economy::ChangeAgainScreen::restartThisGame = nullptr;
        Economy::ChangeAgainScreen::newDeal = nullptr;
    }

private:
    StageManager* sm_;
    SolitaireStageViewHelperClass* view_;
    std::uint64_t cash_ = 0;
};

}  // namespace

void BindShell(HUDController& hud, StageManager& sm, SolitaireStageViewHelperClass& view,
               bool developer, bool offerWindows) {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance())
        if (GameObject* stored = popUp->gameObject().FindChild("Windows"))
            ShellWindows::Build(*popUp, *stored, developer);
    Shell::RateUsController::instance();
    view.links.setSolutionLayout = [&hud](bool on) { hud.SetSolutionLayout(on); };
    view.links.saveSettings = [] { ManagerUtils::StoreSettings(); };
    view.links.offerSpecialReward = [offerWindows, &view](CardItem& card) {
        if (!offerWindows) return;
        const Economy::PlayerData* p = Player();
        // The replay turns the cards, not the player: it earns nothing.
        if (!p || Shell::GameSettings::Instance().isSolutionMode) return;
        const Economy::ShowRewardScreen* offered = nullptr;
        if (card.mCardType == eCardType::gold)
            offered = Economy::ShowReward(Economy::RewardCatalogue::GoldCard());
        else if (card.mCardType == eCardType::red)
            offered = Economy::ShowReward(Economy::RewardCatalogue::RedCard(p->mCash));
        // Once offered, the card has paid: an undo and a second turn, or a restart, offer
        // nothing more (a card whose offer found another reward window open keeps it).
        if (offered) view.SpendSpecialCard(card);
    };
    // The cards read the dealing mark to keep the special cards quiet while they are dealt.
    hud.hooks.setDealing = [&sm, &view](bool dealing) {
        sm.isDealing = dealing;
        view.links.isDealing = dealing;
    };
    hud.gameObject().AddComponent<ShellLinks>(sm, view);
}

}  // namespace App
