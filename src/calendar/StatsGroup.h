/*
 * Puts finished texts into the labels of one game type's statistics. Every setter goes through the
 * same helper, so the caller does all number and time formatting, and a label keeps its text until
 * its setter is called again.
 */
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

// The statistics of one game type as the statistics window shows them.
class StatsGroup : public Platform::Component {
public:
    // Each handle may stay unset; its setter then does nothing and the other labels are still
    // filled.
    Platform::Handle<Platform::UI::Text> HighScores, GamesPlayed, GamesWon, WinRate, ShortestTime,
        currentWinning, currentLosingStreak, maxWinningStreak;

    void SetHighScore(const std::string& value) { Set(HighScores, value); }
    void SetGamesPlayed(const std::string& value) { Set(GamesPlayed, value); }
    void SetGamesWon(const std::string& value) { Set(GamesWon, value); }
    void SetWinRate(const std::string& value) { Set(WinRate, value); }
    void SetShortestTime(const std::string& value) { Set(ShortestTime, value); }
    void SetCurrentWinning(const std::string& value) { Set(currentWinning, value); }
    void SetCurrentLosingStreak(const std::string& value) { Set(currentLosingStreak, value); }
    void SetMaxWinningStreak(const std::string& value) { Set(maxWinningStreak, value); }

private:
    // Looks the label up at each write instead of keeping a pointer to it.
    static void Set(const Platform::Handle<Platform::UI::Text>& text, const std::string& value) {
        if (Platform::UI::Text* t = text.Get()) t->text = value;
    }
};
