#pragma once

#include <cstdint>
#include <functional>
#include <string>

class StageManager;

// The end of a deal on the stage: the win counted and celebrated, its result window, the
// post-win video and the deal that follows, giving up, and the win counted late when the
// program ended between a win and its result. It plays on its stage's match (the logic, the
// display, the table) and asks the stage for the next deal. Main thread only.
class StageManagerEndOfDeal {
public:
    // Plays the rewarded video of a placement: `finish` once watched, `error` otherwise.
    using VideoPlayer =
        std::function<void(const std::string&, std::function<void()>, std::function<void()>)>;

    explicit StageManagerEndOfDeal(StageManager& stage) : stage_(stage) {}

    // Where rewarded videos play; empty goes to the services hub (and with no hub, straight
    // to the error).
    void SetVideoPlayer(VideoPlayer player) { playRewardVideo_ = std::move(player); }
    bool HasVideoPlayer() const { return static_cast<bool>(playRewardVideo_); }

    // The win: counts it (time bonus, won flag, statistics), stores it with the mark that its
    // daily progress and win task are owed, and shows the win window.
    void OnGameCompleted();
    // After the win window: the card dance when the congratulation setting is on, then (or at
    // once) the result window.
    void OnCardDance();
    void OnGameCompletedAction();
    void PopUpReturnToMenu();
    // "New Game" of the result window: the post-win video, then, whether it played or not, the
    // next deal. Once per deal; only a won deal counts for the daily progress and the win task.
    void OnWinDealGame();
    // "Restart" of the result window: the same, but the same deal is dealt again.
    void OnWinDealRestart();
    // The deal ends as given up (played, not won) and the result window opens.
    void OnNoUsefulHintsPressed();
    // A start that finds the owed-win mark counts the daily progress and the win task then.
    void CreditOwedWin();
    // A new deal is on the table: its result window may be answered again.
    void NewDeal() { winDealTaken_ = false; }

    // The win just counted set a new shortest time for its game type.
    bool NewBestTime() const { return newBestTime_; }

    static std::string ResultScoreText(std::int32_t score, std::int32_t timeBonus);
    void PlayRewardVideo(const std::string& placement, std::function<void()> finish,
                         std::function<void()> error);

private:
    void ContinueAfterWinVideo();
    void CreditWin();

    StageManager& stage_;
    VideoPlayer playRewardVideo_;
    // "New Game" of the result window was taken for this deal.
    bool winDealTaken_ = false;
    // The result window's "Restart" was pressed: the deal after the win is the same one.
    bool restartAfterWin_ = false;
    // The time bonus of the last win, for the result window.
    std::int32_t timeBonus_ = 0;
    // The win just counted set a new shortest time for its game type.
    bool newBestTime_ = false;
};
