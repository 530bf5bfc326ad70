/*
 * Holds the flags and message texts shared by the economy's screens. The texts are compile-time
 * constants, and those wrapped in N_ follow the gettext convention: the string is marked for
 * translation and itself serves as the lookup key, so changing even one letter parts it from its
 * translations.
 */
#pragma once

#include "platform/text/Translate.h"
#include "services/NotificationManager.h"

namespace Economy {

// Game-wide constants: the layout flag and the texts the economy screens show.
struct GameData {
    // Unlike the texts, these two flags can be written; being inline, each has one copy that the
    // whole program shares.
    static inline bool Test = false;
    static inline bool isVertical = true;

    static constexpr const char* VIDEO_NO_PLAY = N_("No Ads Now!");
    static constexpr const char* VIDEO_CANT_USEMAGICBAN = N_("No card for Tips!");
    static constexpr const char* VIDEO_WAIT_USEMAGICBANING = N_("Just a moment,please!");
    static constexpr const char* NO_MAGICBAN_LEFT = N_("No Magic Wand left!");
    static constexpr const char* TASK_TASKCANTGET = N_("Task is uncompleted!");
    static constexpr const char* TASK_ACHIEVEMENTCANTGET = N_("Achievement is uncompleted!");
    static constexpr const char* TASK_LOGINORONLINE_ERROT =
        N_("The bonus is not ready.Please claim it later.");
    static constexpr const char* CHANGE_SCORING =
        N_("The score setting will be changed\nto standard type for Daily Challenge.\nWould you "
           "like to continue?");
    // DailyWinBoxes holds its own copy of this sentence, so a new wording has to be made in both
    // places.
    static constexpr const char* HUD_DIALYTIP = N_("You have already claimed this gift bag.");
    // The {0} is a placeholder for the coin amount and must survive translation.
    static constexpr const char* CASHOUTITEM_COINS_INSUFFICIENT =
        N_("You need {0} coins to cash out.");
    static constexpr const char* CASHOUTITEM_NEED_NET =
        N_("Connect error,please check your network!");
    static constexpr const char* NOTIFICATION_12 = Services::NotificationManager::NOTIFICATION_12;
    static constexpr const char* NOTIFICATION_0 = Services::NotificationManager::NOTIFICATION_0;
    static constexpr const char* NOTIFICATION_NEXTLOGINGIFT =
        Services::NotificationManager::NOTIFICATION_NEXTLOGINGIFT;
    static constexpr const char* TIP_NOTENOUGHCOINS = N_("Not enough coins.");
    static constexpr const char* TIP_NEXTLOGINGIFT = N_("Please claim it after ");
};

}  // namespace Economy
