// The end of a deal: the win and its windows, the post-win video and giving up.
#include "match/StageManagerEndOfDeal.h"

#include <memory>
#include <utility>

#include "calendar/CalendarIOManager.h"
#include "economy/GameDataManager.h"
#include "economy/ResourceType.h"
#include "economy/TaskDataManager.h"
#include "frame/core/AppContext.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultWindowScreen.h"
#include "match/StageManager.h"
#include "platform/core/Handle.h"
#include "platform/log/Log.h"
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

Platform::Preferences* Prefs() {
    return Frame::AppContext::Installed() ? Frame::AppContext::Current().prefs : nullptr;
}

}  // namespace

// ----- the win ----------------------------------------------------------------------------------

void StageManagerEndOfDeal::OnGameCompleted() {
    stage_.GetManagerLogic().isGameWin = true;
    timeBonus_ = stage_.GetManagerLogic().AddScoreTimeBonus();
    // Asked before the statistics take this deal in, which would make it its own record.
    const auto t = static_cast<std::size_t>(ManagerLogic::GetGameTypeIndex());
    const auto seconds = static_cast<std::int32_t>(stage_.GetManagerLogic().Player().mTimer);
    const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
    newBestTime_ = stats && (stats->shortestTime[t] == 0 || seconds < stats->shortestTime[t]);
    stage_.GetManagerLogic().SetStopStatsAndSetting();
    stage_.GetManagerLogic().SetStatsStreak();
    stage_.GetManagerLogic().SetStatsData(stage_.GetManagerLogic().Player());
    Shell::StatsHistory::AddWon();
    // The challenge day is marked now, not at the calendar's next opening, and in the commit
    // below that takes the win in: the program may end at any moment after the winning move.
    if (Shell::GameSettings::Instance().isCalendarGame)
        CalendarIOManager::SaveMedalCurrentMonth(false);
    // The won table leaves the store in the commit that takes the win into the statistics and
    // marks its daily progress and win task as owed: a kill before it finishes the win at the
    // next start, a kill after it cannot count it twice.
    if (Platform::Preferences* prefs = Prefs()) prefs->SetInt(StageManager::kWinOwedKey, 1);
    StageManager::ClearSavedMatch(true);
    stage_.SavePlayer();
    stage_.OnGameCompletedEvent.Invoke();

    Shell::Sound::Instance().Win();
    if (stage_.Hud()) {
        stage_.Hud()->VisibleLayout(false);
        stage_.Hud()->SetSolutionLayout(false);
        stage_.Hud()->HideFlyGift();
    }
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (popUp && popUp->winEffectScreen.Get()) {
        popUp->ShowWin(stage_.Later(&StageManager::OnCardDance));
    } else {
        // Without the win window the result must still come, or the deal would never end.
        StageManager::ClearSavedMatch(true);
        OnCardDance();
    }
}

void StageManagerEndOfDeal::OnCardDance() {
    if (!Shell::GameSettings::Instance().isCongratsScreenSet) {
        OnGameCompletedAction();
        return;
    }
    Shell::Sound::Instance().Claps();
    // A stage without a table to dance on goes on at once.
    if (stage_.view.showDance)
        stage_.view.showDance(stage_.Later(&StageManager::OnGameCompletedAction));
    else
        OnGameCompletedAction();
}

void StageManagerEndOfDeal::OnGameCompletedAction() {
    Shell::Sound::Instance().Shift();
    PopUpReturnToMenu();
}

void StageManagerEndOfDeal::PopUpReturnToMenu() {
    using Convert::StringsConvert;
    using Frame::UserWindow::ResultTextLineData;
    const auto t = static_cast<std::size_t>(ManagerLogic::GetGameTypeIndex());
    const Shell::StatsSettings* stats = Shell::StatsSettings::Find();
    const Economy::PlayerData& p = stage_.GetManagerLogic().Player();
    const Platform::Color white{1, 1, 1, 1};
    using Row = Shell::StatsSettings::Row;
    auto best = [&](Row Shell::StatsSettings::*row) { return stats ? (stats->*row)[t] : 0; };
    const std::int32_t bonus = stage_.GetManagerLogic().isGameWin ? timeBonus_ : 0;
    std::vector<ResultTextLineData> rows{
        {ResultScoreText(p.mScore, bonus), white, false,
         std::to_string(best(&Shell::StatsSettings::topScore)), white},
        {StringsConvert::ConvertToMinutesSeconds(static_cast<std::int64_t>(p.mTimer)), white, false,
         StringsConvert::ConvertToMinutesSeconds(best(&Shell::StatsSettings::shortestTime)), white},
        {std::to_string(p.mMoves), white, false, std::to_string(best(&Shell::StatsSettings::moves)),
         white},
    };
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (!popUp) {
        Platform::Log::Warning("StageManager: no pop-up service for the result window");
        return;
    }
    // Neither button asks the player for a video (the one forced after a win is no price of
    // theirs), so neither wears the video mark.
    popUp->ShowResult("", std::move(rows), stage_.GetManagerLogic().isGameWin,
                      {{N_("New Game"), 2, stage_.Later(&StageManager::OnWinDealGame)},
                       {N_("Restart"), 0, stage_.Later(&StageManager::OnWinDealRestart)}});
}

std::string StageManagerEndOfDeal::ResultScoreText(std::int32_t score, std::int32_t timeBonus) {
    if (timeBonus <= 0) return std::to_string(score);
    // TRANSLATORS: the points the deal earned, then the bonus for a quick win.
    const std::string parts =
        Platform::Translate::Format(_("{} + {} bonus"), score - timeBonus, timeBonus);
    return std::to_string(score) + "\n<size=26>" + parts + "</size>";
}

void StageManagerEndOfDeal::OnWinDealRestart() {
    if (winDealTaken_) return;
    restartAfterWin_ = true;
    OnWinDealGame();
}

void StageManagerEndOfDeal::OnWinDealGame() {
    if (winDealTaken_) return;
    winDealTaken_ = true;
    stage_.SavePlayer();
    // The video's two outcomes lead to the same place, and only once even if a wrapper were
    // to report both.
    auto taken = std::make_shared<bool>(false);
    auto next = [self = Platform::Handle<StageManager>(&stage_), taken] {
        if (*taken) return;
        *taken = true;
        if (StageManager* sm = self.Get()) sm->EndOfDeal().ContinueAfterWinVideo();
    };
    // The video forced after a win is an ad network's: the local stand-in would only make a
    // desktop player sit through it after every won deal.
    const Services::SDKManager* sdk = Services::SDKManager::Instance();
    if (!playRewardVideo_ && (sdk == nullptr || !sdk->HasAdService())) {
        next();
        return;
    }
    PlayRewardVideo("NewGameAd", next, next);
}

void StageManagerEndOfDeal::ContinueAfterWinVideo() {
    // The result window is closed first and only if it is the one on top: counting the daily
    // progress may open the daily-box offer, and that one is for the player to see.
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) {
        Frame::PopUpAnimator* animator = popUp->animator.Get();
        Platform::GameObject* result = popUp->winNormalScreen.Get();
        if (animator && result && !animator->windows().empty() &&
            animator->windows().back().Obj.Get() == result)
            popUp->Close();
        else if (result && result->activeInHierarchy())
            Platform::Log::Warning("StageManager: the result window is not on top; left open");
    }
    // Giving up ends here too, but it is not a win: no daily progress, no win task.
    if (stage_.GetManagerLogic().isGameWin) CreditWin();
    stage_.SavePlayer();
    Shell::GameSettings::Instance().randomDeal = false;
    stage_.GetManagerLogic().SetStopStatsAndSetting();
    if (stage_.Hud()) stage_.Hud()->VisibleLayout(true);
    if (std::exchange(restartAfterWin_, false)) {
        // The same cards again; what was stored of the finished match goes.
        StageManager::ClearSavedMatch(false);
        stage_.GeneralRestartGame();
        return;
    }
    // A given-up deal still holds its pair (only the win window clears it); the next deal must
    // be a new one.
    StageManager::ClearSavedMatch(true);
    stage_.GeneralNewGame();
}

void StageManagerEndOfDeal::CreditWin() {
    stage_.GetManagerLogic().AddDialyProgram();
    Economy::TaskDataManager::Instance().AppendTaskInfo(Economy::eTaskType::win,
                                                        Economy::ResourceType::None, 1);
    // The counts and the settled mark in one commit; the files follow.
    if (Platform::Preferences* prefs = Prefs()) {
        Economy::GameDataManager::Instance().StageForCommit(*prefs);
        prefs->DeleteKey(StageManager::kWinOwedKey);
        prefs->Flush();
    }
    stage_.SavePlayer();
}

void StageManagerEndOfDeal::CreditOwedWin() {
    Platform::Preferences* prefs = Prefs();
    if (!prefs || prefs->GetInt(StageManager::kWinOwedKey) == 0 ||
        !Economy::TaskDataManager::Exists() || !Economy::GameDataManager::Instance().mPlayerData)
        return;
    Platform::Log::Debug("the last win's daily progress and win task are counted now");
    CreditWin();
}

void StageManagerEndOfDeal::PlayRewardVideo(const std::string& placement,
                                            std::function<void()> finish,
                                            std::function<void()> error) {
    if (playRewardVideo_) {
        playRewardVideo_(placement, std::move(finish), std::move(error));
        return;
    }
    if (Services::SDKManager* sdk = Services::SDKManager::Instance()) {
        sdk->PlayRewardVideo(placement, std::move(finish), std::move(error));
        return;
    }
    if (error) error();
}

// ----- giving up --------------------------------------------------------------------------------

void StageManagerEndOfDeal::OnNoUsefulHintsPressed() {
    Platform::Log::Error("OnNoUsefulHintsPressed");
    stage_.GetManagerLogic().isGameWin = false;
    newBestTime_ = false;
    stage_.GetManagerLogic().SetStopStatsAndSetting();
    if (stage_.Hud()) stage_.Hud()->SetSolutionLayout(false);
    OnGameCompletedAction();
}
