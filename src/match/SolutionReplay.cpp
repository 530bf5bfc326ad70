// The solution replay: the stored line from the deal's start, or a winning line from the table
// as it stands, played card by card with its pace buttons and its closing dialog.
#include "match/SolutionReplay.h"

#include <utility>

#include "economy/GameDataManager.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"
#include "frame/windows/PopUpManager.h"
#include "match/CommandListUpdater.h"
#include "match/DealChoice.h"
#include "match/SettingsStore.h"
#include "match/StageManager.h"
#include "platform/log/Log.h"
#include "platform/routines/Wait.h"
#include "platform/text/Translate.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "view/IStageHud.h"

namespace {

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}
void ClosePopUp() {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
}

}  // namespace

void SolutionReplay::OnSolutionPressed() {
    // The replay's own button stays on screen beside its controls: a second press must not
    // deal the replay again from the start.
    if (playing_) return;
    Shell::Sound::Instance().Up();
    if (stage_.Viewer()) stage_.Viewer()->UnblinkAll();
    if (!stage_.GetSolitaire() || !stage_.Viewer()) return;
    // A deal dealt under another scoring mode may hold a solution that turns the stock over
    // more often than the mode in force allows: it is not shown.
    const int limit = ManagerUtils::RecycleLimit(Settings());
    if (limit >= 0 && !stage_.GetSolitaire()->GetSolution().empty() &&
        SolitaireEngine::VerifySolution(stage_.GetSolitaire()->GetStartingCards(),
                                        stage_.GetSolitaire()->GetSolution(),
                                        Settings().isOneCardSet)
                .recycles > limit) {
        Platform::Log::Warning("the deal's solution needs more recycles than the scoring allows");
        Shell::Sound::Instance().MissCard();
        return;
    }
    // With moves made, a line from where the player stands keeps them.
    if (stage_.GetManagerLogic().Player().mMoves > 0 && StartSolutionFromHere()) return;
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (popUp && stage_.GetManagerLogic().Player().mMoves > 0) {
        popUp->ShowDialog(StageManager::kSolveHead, StageManager::kSolveText,
                          {{N_("Ok"), 1,
                            [solve = stage_.Later(&StageManager::StartSolution)] {
                                ClosePopUp();
                                solve();
                            }},
                           {N_("Cancel"), 2, [] { ClosePopUp(); }}},
                          false, Platform::UI::Text::Align::MiddleCenter);
        return;
    }
    StartSolution();
}

void SolutionReplay::StartSolution() {
    if (playing_ || !stage_.GetSolitaire() || !stage_.Viewer()) return;
    stage_.GeneralRestartGame();
    Settings().isSolutionMode = true;
    playing_ = true;
    stage_.StartRoutine(ShowSolution(), "ShowSolution");
}

bool SolutionReplay::StartSolutionFromHere() {
    if (playing_ || !stage_.GetSolitaire() || !stage_.Viewer() || !stage_.Winnable()) return false;
    stage_.WatchWinnable();
    if (stage_.Winnable()->Current() != ManagerUtils::WinnableWatch::Answer::Yes ||
        stage_.Winnable()->Solution().empty())
        return false;
    fromHere_ = stage_.Winnable()->Solution();
    Settings().isSolutionMode = true;
    playing_ = true;
    stage_.StartRoutine(ShowSolution(), "ShowSolution");
    return true;
}

Platform::Routine SolutionReplay::ShowSolution() {
    if (stage_.Hud()) stage_.Hud()->SetSolutionLayout(true);
    // A line from the table as it stands starts at once; the stored one waits for the deal.
    std::vector<SolitaireEngine::ContractCommand> line = std::move(fromHere_);
    fromHere_.clear();
    if (line.empty()) co_await Platform::WaitForSeconds{1.6};
    if (!stage_.GetSolitaire() || !stage_.GetCommandBuilder() || !stage_.CommandUpdater()) {
        EndSolution();
        co_return;
    }
    stage_.SelectSpeed(StageManager::Speed::Solution1x);
    if (line.empty()) line = stage_.GetSolitaire()->GetSolution();
    auto list =
        stage_.GetCommandBuilder()->ConvertContractCommandToICommand(line, Settings().isOneCardSet);
    if (stage_.Hud()) stage_.Hud()->setTrigger(false, nullptr);
    stage_.GetManagerLogic().isAllowAutoComplete = false;
    stage_.GetManagerLogic().isAllowFinish = false;
    // An empty list never reports its end; the dialog comes at once instead.
    if (list.empty()) {
        PopUpExitSolution();
        co_return;
    }
    stage_.CommandUpdater()->ExecuteList(list, nullptr,
                                         stage_.Later(&StageManager::PopUpExitSolution));
}

void SolutionReplay::EndSolution() {
    stage_.StopRoutine("ShowSolution");
    Settings().isSolutionMode = false;
    if (!playing_) return;
    playing_ = false;
    if (stage_.CommandUpdater()) stage_.CommandUpdater()->Reset();
    if (stage_.Hud()) stage_.Hud()->HideTrigger();
}

void SolutionReplay::PopUpExitSolution() {
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (!popUp) return;
    popUp->ShowDialog(N_("DONE"), N_("Would you like to start a new game?"),
                      {{N_("New Game"), 2, stage_.Later(&StageManager::OnSolutionNewGame)},
                       {N_("Restart"), 0, stage_.Later(&StageManager::OnSolutionRestart)}},
                      false, Platform::UI::Text::Align::MiddleCenter);
}

void SolutionReplay::OnSolutionNewGame() {
    StageManager::ClearSavedMatch(true);
    ClosePopUp();
    stage_.GetManagerLogic().SetStopStatsAndSetting();
    stage_.GeneralNewGame();
}

void SolutionReplay::OnSolutionRestart() {
    // The same deal goes on, so its pair stays saved.
    StageManager::ClearSavedMatch(false);
    ClosePopUp();
    stage_.GeneralRestartGame();
}

void SolutionReplay::OnExitSolution() {
    if (stage_.CommandUpdater()) stage_.CommandUpdater()->Pause();
    PopUpExitSolution();
}

void SolutionReplay::OnPauseSolution() {
    if (stage_.CommandUpdater()) stage_.CommandUpdater()->Pause();
}
