// What happens around a deal rather than inside it: the win and its windows, giving up, the
// solution replay, the buttons that start another deal or leave the table, and the mode changes
// that reach the table from the settings.
#include <memory>
#include <utility>

#include "calendar/CalendarIOManager.h"
#include "calendar/CalendarScreen.h"
#include "economy/GameDataManager.h"
#include "economy/ResourceType.h"
#include "economy/TaskDataManager.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"
#include "frame/core/AppContext.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/ScrollWindowScreen.h"
#include "frame/windows/WinWindowsScreen.h"
#include "match/CommandListUpdater.h"
#include "match/ContinueModeGame.h"
#include "match/DealChoice.h"
#include "match/GameFlowDispatcher.h"
#include "match/SettingsStore.h"
#include "match/StageManager.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/routines/Wait.h"
#include "platform/storage/Preferences.h"
#include "platform/text/Translate.h"
#include "services/SDKManager.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "settings/StatsHistory.h"
#include "settings/StatsSettings.h"
#include "settings/StringsConvert.h"
#include "view/IStageHud.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}
Shell::Sound& Sounds() {
    return Shell::Sound::Instance();
}
Frame::PopUpManager* PopUp() {
    return Frame::PopUpManager::Instance();
}
void ClosePopUp() {
    if (Frame::PopUpManager* popUp = PopUp()) popUp->Close();
}
Platform::Preferences* Prefs() {
    return Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
}
void ClearSavedMatch(bool withDealPair) {
    if (ContinueModeGame::instance) ContinueModeGame::instance->ClearAllDataCard(withDealPair);
}

// An action of this stage for a window or a routine that may outlive it.
std::function<void()> Later(StageManager* sm, void (StageManager::*action)()) {
    return [self = Platform::Handle<StageManager>(sm), action] {
        if (StageManager* s = self.Get()) (s->*action)();
    };
}

}  // namespace

void StageManager::HookWindows() {
    // Opening the win window ends the match in progress: nothing of it is to be resumed, and
    // the next deal is drawn afresh.
    Frame::WinWindowsScreen::clearSavedMatch = [] { ClearSavedMatch(true); };
    Frame::ResultWindowScreen::isNewBestTime = [] {
        const StageManager* sm = StageManager::Instance();
        return sm != nullptr && sm->newBestTime_;
    };
    Frame::ScrollWindowScreen::saveMedal = [] { CalendarIOManager::SaveMedalCurrentMonth(); };
    CalendarScreen::showTableLayout = [] {
        if (StageManager* sm = StageManager::Instance(); sm && sm->hud)
            sm->hud->VisibleLayout(true);
    };
    CalendarScreen::clearSavedMatch = [] { ClearSavedMatch(true); };
    CalendarScreen::startChallenge = [] {
        if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager)
            flow->FromCalendarToGame();
    };
}

// ----- the win ----------------------------------------------------------------------------------

void StageManager::OnGameCompleted() {
    managerLogic.isGameWin = true;
    timeBonus_ = managerLogic.AddScoreTimeBonus();
    // Asked before the statistics take this deal in, which would make it its own record.
    const auto t = static_cast<std::size_t>(ManagerLogic::GetGameTypeIndex());
    const auto seconds = static_cast<std::int32_t>(managerLogic.Player().mTimer);
    const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
    newBestTime_ = stats && (stats->shortestTime[t] == 0 || seconds < stats->shortestTime[t]);
    managerLogic.SetStopStatsAndSetting();
    managerLogic.SetStatsStreak();
    managerLogic.SetStatsData(managerLogic.Player());
    Shell::StatsHistory::AddWon();
    // The challenge day is marked now, not at the calendar's next opening, and in the commit
    // below that takes the win in: the program may end at any moment after the winning move.
    if (Settings().isCalendarGame) CalendarIOManager::SaveMedalCurrentMonth(false);
    // The won table leaves the store in the commit that takes the win into the statistics and
    // marks its daily progress and win task as owed: a kill before it finishes the win at the
    // next start, a kill after it cannot count it twice.
    if (Platform::Preferences* prefs = Prefs()) prefs->SetInt(kWinOwedKey, 1);
    ClearSavedMatch(true);
    SavePlayer();
    OnGameCompletedEvent.Invoke();

    Sounds().Win();
    if (hud) {
        hud->VisibleLayout(false);
        hud->SetSolutionLayout(false);
        hud->HideFlyGift();
    }
    Frame::PopUpManager* popUp = PopUp();
    if (popUp && popUp->winEffectScreen.Get()) {
        popUp->ShowWin(Later(this, &StageManager::OnCardDance));
    } else {
        // Without the win window the result must still come, or the deal would never end.
        ClearSavedMatch(true);
        OnCardDance();
    }
}

void StageManager::OnCardDance() {
    if (!Settings().isCongratsScreenSet) {
        OnGameCompletedAction();
        return;
    }
    Sounds().Claps();
    // A stage without a table to dance on goes on at once.
    if (view.showDance)
        view.showDance(Later(this, &StageManager::OnGameCompletedAction));
    else
        OnGameCompletedAction();
}

void StageManager::OnGameCompletedAction() {
    Sounds().Shift();
    PopUpReturnToMenu();
}

void StageManager::PopUpReturnToMenu() {
    using Convert::StringsConvert;
    using Frame::UserWindow::ResultTextLineData;
    const auto t = static_cast<std::size_t>(ManagerLogic::GetGameTypeIndex());
    const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
    const Economy::PlayerData& p = managerLogic.Player();
    const Platform::Color white{1, 1, 1, 1};
    using Row = Shell::StatsSettings::Row;
    auto best = [&](Row Shell::StatsSettings::*row) { return stats ? (stats->*row)[t] : 0; };
    const std::int32_t bonus = managerLogic.isGameWin ? timeBonus_ : 0;
    std::vector<ResultTextLineData> rows{
        {ResultScoreText(p.mScore, bonus), white, false,
         std::to_string(best(&Shell::StatsSettings::topScore)), white},
        {StringsConvert::ConvertToMinutesSeconds(static_cast<std::int64_t>(p.mTimer)), white, false,
         StringsConvert::ConvertToMinutesSeconds(best(&Shell::StatsSettings::shortestTime)), white},
        {std::to_string(p.mMoves), white, false, std::to_string(best(&Shell::StatsSettings::moves)),
         white},
    };
    Frame::PopUpManager* popUp = PopUp();
    if (!popUp) {
        Platform::Log::Warning("StageManager: no pop-up service for the result window");
        return;
    }
    // Neither button asks the player for a video (the one forced after a win is no price of
    // theirs), so neither wears the video mark.
    popUp->ShowResult("", std::move(rows), managerLogic.isGameWin,
                      {{N_("New Game"), 2, Later(this, &StageManager::OnWinDealGame)},
                       {N_("Restart"), 0, Later(this, &StageManager::OnWinDealRestart)}});
}

std::string StageManager::ResultScoreText(std::int32_t score, std::int32_t timeBonus) {
    if (timeBonus <= 0) return std::to_string(score);
    return std::to_string(score) + "\n<size=26>" + std::to_string(score - timeBonus) + " + " +
           std::to_string(timeBonus) + " bonus</size>";
}

void StageManager::OnWinDealRestart() {
    if (winDealTaken_) return;
    restartAfterWin_ = true;
    OnWinDealGame();
}

void StageManager::OnWinDealGame() {
    if (winDealTaken_) return;
    winDealTaken_ = true;
    SavePlayer();
    // The video's two outcomes lead to the same place, and only once even if a wrapper were
    // to report both.
    auto taken = std::make_shared<bool>(false);
    auto next = [self = Platform::Handle<StageManager>(this), taken] {
        if (*taken) return;
        *taken = true;
        if (StageManager* sm = self.Get()) sm->ContinueAfterWinVideo();
    };
    // The video forced after a win is an ad network's: the local stand-in would only make a
    // desktop player sit through it after every won deal.
    const Services::SDKManager* sdk = Services::SDKManager::Instance();
    if (!playRewardVideo && (sdk == nullptr || !sdk->HasAdService())) {
        next();
        return;
    }
    PlayRewardVideo("NewGameAd", next, next);
}

void StageManager::ContinueAfterWinVideo() {
    // The result window is closed first and only if it is the one on top: counting the daily
    // progress may open the daily-box offer, and that one is for the player to see.
    if (Frame::PopUpManager* popUp = PopUp()) {
        Frame::PopUpAnimator* animator = popUp->animator.Get();
        Platform::GameObject* result = popUp->winNormalScreen.Get();
        if (animator && result && !animator->windows().empty() &&
            animator->windows().back().Obj.Get() == result)
            popUp->Close();
        else if (result && result->activeInHierarchy())
            Platform::Log::Warning("StageManager: the result window is not on top; left open");
    }
    // Giving up ends here too, but it is not a win: no daily progress, no win task.
    if (managerLogic.isGameWin) CreditWin();
    SavePlayer();
    Settings().randomDeal = false;
    managerLogic.SetStopStatsAndSetting();
    if (hud) hud->VisibleLayout(true);
    if (std::exchange(restartAfterWin_, false)) {
        // The same cards again; what was stored of the finished match goes.
        ClearSavedMatch(false);
        GeneralRestartGame();
        return;
    }
    // A given-up deal still holds its pair (only the win window clears it); the next deal must
    // be a new one.
    ClearSavedMatch(true);
    GeneralNewGame();
}

void StageManager::CreditWin() {
    managerLogic.AddDialyProgram();
    Economy::TaskDataManager::Instance().AppendTaskInfo(Economy::eTaskType::win,
                                                        Economy::ResourceType::None, 1);
    // The counts and the settled mark in one commit; the files follow.
    if (Platform::Preferences* prefs = Prefs()) {
        Economy::GameDataManager::Instance().StageForCommit(*prefs);
        prefs->DeleteKey(kWinOwedKey);
        prefs->Flush();
    }
    SavePlayer();
}

void StageManager::CreditOwedWin() {
    Platform::Preferences* prefs = Prefs();
    if (!prefs || prefs->GetInt(kWinOwedKey) == 0 || !Economy::TaskDataManager::Exists() ||
        !Economy::GameDataManager::Instance().mPlayerData)
        return;
    Platform::Log::Debug("the last win's daily progress and win task are counted now");
    CreditWin();
}

void StageManager::PlayRewardVideo(const std::string& placement, std::function<void()> finish,
                                   std::function<void()> error) {
    if (playRewardVideo) {
        playRewardVideo(placement, std::move(finish), std::move(error));
        return;
    }
    if (Services::SDKManager* sdk = Services::SDKManager::Instance()) {
        sdk->PlayRewardVideo(placement, std::move(finish), std::move(error));
        return;
    }
    if (error) error();
}

// ----- giving up --------------------------------------------------------------------------------

void StageManager::OnNoUsefulHintsPressed() {
    Platform::Log::Error("OnNoUsefulHintsPressed");
    managerLogic.isGameWin = false;
    newBestTime_ = false;
    managerLogic.SetStopStatsAndSetting();
    if (hud) hud->SetSolutionLayout(false);
    OnGameCompletedAction();
}

// ----- the solution replay ----------------------------------------------------------------------

void StageManager::OnSolutionPressed() {
    // The replay's own button stays on screen beside its controls: a second press must not
    // deal the replay again from the start.
    if (solutionPlaying_) return;
    Sounds().Up();
    if (viewer) viewer->UnblinkAll();
    if (!solitaire || !viewer) return;
    // A deal dealt under another scoring mode may hold a solution that turns the stock over
    // more often than the mode in force allows: it is not shown.
    const int limit = ManagerUtils::RecycleLimit(Settings());
    if (limit >= 0 && !solitaire->GetSolution().empty() &&
        SolitaireEngine::VerifySolution(solitaire->GetStartingCards(), solitaire->GetSolution(),
                                        Settings().isOneCardSet)
                .recycles > limit) {
        Platform::Log::Warning("the deal's solution needs more recycles than the scoring allows");
        Sounds().MissCard();
        return;
    }
    // With moves made, a line from where the player stands keeps them.
    if (managerLogic.Player().mMoves > 0 && StartSolutionFromHere()) return;
    Frame::PopUpManager* popUp = PopUp();
    if (popUp && managerLogic.Player().mMoves > 0) {
        popUp->ShowDialog(kSolveHead, kSolveText,
                          {{"Ok", 1,
                            [solve = Later(this, &StageManager::StartSolution)] {
                                ClosePopUp();
                                solve();
                            }},
                           {N_("Cancel"), 2, [] { ClosePopUp(); }}},
                          false, Platform::UI::Text::Align::MiddleCenter);
        return;
    }
    StartSolution();
}

void StageManager::StartSolution() {
    if (solutionPlaying_ || !solitaire || !viewer) return;
    GeneralRestartGame();
    Settings().isSolutionMode = true;
    solutionPlaying_ = true;
    StartRoutine(ShowSolution(), "ShowSolution");
}

bool StageManager::StartSolutionFromHere() {
    if (solutionPlaying_ || !solitaire || !viewer || !winnable) return false;
    WatchWinnable();
    if (winnable->Current() != ManagerUtils::WinnableWatch::Answer::Yes ||
        winnable->Solution().empty())
        return false;
    solutionFromHere_ = winnable->Solution();
    Settings().isSolutionMode = true;
    solutionPlaying_ = true;
    StartRoutine(ShowSolution(), "ShowSolution");
    return true;
}

Platform::Routine StageManager::ShowSolution() {
    if (hud) hud->SetSolutionLayout(true);
    // A line from the table as it stands starts at once; the stored one waits for the deal.
    std::vector<SolitaireEngine::ContractCommand> line = std::move(solutionFromHere_);
    solutionFromHere_.clear();
    if (line.empty()) co_await Platform::WaitForSeconds{1.6};
    if (!solitaire || !commandBuilder || !commandUpdater) {
        EndSolution();
        co_return;
    }
    SelectSpeed(Speed::Solution1x);
    if (line.empty()) line = solitaire->GetSolution();
    auto list = commandBuilder->ConvertContractCommandToICommand(line, Settings().isOneCardSet);
    if (hud) hud->setTrigger(false, nullptr);
    managerLogic.isAllowAutoComplete = false;
    managerLogic.isAllowFinish = false;
    // An empty list never reports its end; the dialog comes at once instead.
    if (list.empty()) {
        PopUpExitSolution();
        co_return;
    }
    commandUpdater->ExecuteList(list, nullptr, Later(this, &StageManager::PopUpExitSolution));
}

void StageManager::EndSolution() {
    StopRoutine("ShowSolution");
    Settings().isSolutionMode = false;
    if (!solutionPlaying_) return;
    solutionPlaying_ = false;
    if (commandUpdater) commandUpdater->Reset();
    if (hud) hud->HideTrigger();
}

void StageManager::PopUpExitSolution() {
    Frame::PopUpManager* popUp = PopUp();
    if (!popUp) return;
    popUp->ShowDialog(N_("DONE"), N_("Would you like to start a new game?"),
                      {{N_("New Game"), 2, Later(this, &StageManager::OnSolutionNewGame)},
                       {N_("Restart"), 0, Later(this, &StageManager::OnSolutionRestart)}},
                      false, Platform::UI::Text::Align::MiddleCenter);
}

void StageManager::OnSolutionNewGame() {
    ClearSavedMatch(true);
    ClosePopUp();
    managerLogic.SetStopStatsAndSetting();
    GeneralNewGame();
}

void StageManager::OnSolutionRestart() {
    // The same deal goes on, so its pair stays saved.
    ClearSavedMatch(false);
    ClosePopUp();
    GeneralRestartGame();
}

void StageManager::OnExitSolution() {
    if (commandUpdater) commandUpdater->Pause();
    PopUpExitSolution();
}

void StageManager::OnPauseSolution() {
    if (commandUpdater) commandUpdater->Pause();
}

void StageManager::OnPlaySolution(Speed speed) {
    if (commandUpdater) commandUpdater->Continue();
    SelectSpeed(speed);
}

// ----- another deal, the same deal, leaving the table ------------------------------------------

void StageManager::ResetActivity() {
    ClearMagicWand();
    EndSolution();
    executor.Reset();
    if (commandUpdater) commandUpdater->Reset();
    if (viewer) viewer->UnblinkAll();
    if (view.resetView) view.resetView();
}

void StageManager::GeneralNewGame() {
    ResetActivity();
    if (hud) {
        hud->VisibleButtonComplete(false);
        hud->RestFlyGift();
    }
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager)
        flow->FromManagerToNewGame();
    else
        OnNewGame();
}

void StageManager::GeneralRestartGame() {
    ResetActivity();
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager)
        flow->FromManagerToRestartGame();
    else
        OnRestartGame();
    if (hud) hud->RestFlyGift();
}

void StageManager::GeneralBackToMenu() {
    // The menu lies over the table: the deal, its counters and its undo steps wait under it.
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToMenu();
}

void StageManager::GeneralBackToSettings() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToSettings();
}

void StageManager::GeneralBackToSkinShop() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToSkinShop();
}

void StageManager::GeneralLuckPanelShop() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToLuckPanel();
}

void StageManager::OnBackToMenuPressed() {
    GeneralBackToMenu();
}
void StageManager::OnOptionsPressed() {
    GeneralBackToSettings();
}
void StageManager::OnSkinShopPressed() {
    GeneralBackToSkinShop();
}
void StageManager::OnLuckPanelPressed() {
    GeneralLuckPanelShop();
}

bool StageManager::DealIsWon() {
    return solitaire && solitaire->IsComplete();
}

void StageManager::OnNewGamePressed() {
    // Asked for in the half second before the win is seen, a new deal would cancel the win
    // unseen (nothing counted) or deal over the win window; the result window deals anew.
    if (DealIsWon()) {
        Platform::Log::Debug("a new deal waits for the win of the deal on the table");
        return;
    }
    Sounds().Up();
    // The pair in play stays stored for a resume; a new deal must not deal it again.
    ClearSavedMatch(true);
    GeneralNewGame();
}

void StageManager::OnRestartPressed() {
    if (DealIsWon()) {
        Platform::Log::Debug("a restart waits for the win of the deal on the table");
        return;
    }
    ClearSavedMatch(false);
    GeneralRestartGame();
}

void StageManager::OnMagicBanPressed() {
    Sounds().Up();
    Sounds().Shift();
}

void StageManager::OnReturnContinue() {
    ClosePopUp();
}
void StageManager::OnStageCancel() {
    ClosePopUp();
}
void StageManager::OnManual() {
    ClosePopUp();
}
void StageManager::OnReturnSolution() {
    ClosePopUp();
    OnSolutionPressed();
}
void StageManager::OnReturnRetry() {
    ClosePopUp();
    GeneralRestartGame();
}
void StageManager::OnReturnReplay() {
    ClosePopUp();
    GeneralRestartGame();
}
void StageManager::OnReturnMenuClose() {
    ClosePopUp();
    managerLogic.SetStopStatsAndSetting();
    GeneralNewGame();
}

// ----- the cash display mode and the mode changes ----------------------------------------------

void StageManager::SetCashType(bool value) {
    Platform::Log::Debug("SetCashType:{}", value);
    showMoney = value;
    OnSetCashTypeEvent.Invoke(value);
}

void StageManager::OnGameRestarted() {
    OnSetCashTypeEvent.Invoke(showMoney);
}

void StageManager::OnScoringModeChanged() {
    auto& s = Settings();
    s.isCriticalChanges = true;
    if (s.isCalendarGame) {
        // The challenge's own deal goes on under the new scoring: its pair stays saved, or a
        // resumed match would be laid out on some other deal.
        ClearSavedMatch(false);
        // Nothing is left for the flag to ask for; kept, it would deal anew at the next
        // settings close.
        s.isCriticalChanges = false;
        GeneralRestartGame();
    } else {
        ClearSavedMatch(true);
        if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager) {
            flow->FromSettingsToGame();
        } else {
            s.isCriticalChanges = false;
            OnNewGame();
        }
    }
    ManagerUtils::StoreSettings();
}

void StageManager::OnDrawModeChanged(bool isOneCard) {
    // Every stock tap and hint asks the setting afresh, so the deal on the table simply goes
    // on under the new mode; the next fresh deal comes from the new mode's file.
    Settings().isOneCardSet = isOneCard;
    ManagerUtils::StoreSettings();
}
