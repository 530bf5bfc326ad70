#pragma once

#include "services/NotificationManager.h"

namespace Economy {

// Game-wide constants: the layout flag and the texts the economy screens show.
struct GameData {
    static inline bool Test = false;
    static inline bool isVertical = true;

    static constexpr const char* VIDEO_NO_PLAY = "No Ads Now!";
    static constexpr const char* VIDEO_CANT_USEMAGICBAN = "No card for Tips!";
    static constexpr const char* VIDEO_WAIT_USEMAGICBANING = "Just a moment,please!";
    static constexpr const char* NO_MAGICBAN_LEFT = "No Magic Wand left!";
    static constexpr const char* TASK_TASKCANTGET = "Task is uncompleted!";
    static constexpr const char* TASK_ACHIEVEMENTCANTGET = "Achievement is uncompleted!";
    static constexpr const char* TASK_LOGINORONLINE_ERROT =
        "The bonus is not ready.Please claim it later.";
    static constexpr const char* CHANGE_SCORING =
        "The score setting will be changed\nto standard type for Daily Challenge.\nWould you "
        "like to continue?";
    static constexpr const char* HUD_DIALYTIP = "You have already claimed this gift bag.";
    static constexpr const char* CASHOUTITEM_COINS_INSUFFICIENT = "You need {0} coins to cash out.";
    static constexpr const char* CASHOUTITEM_NEED_NET = "Connect error,please check your network!";
    static constexpr const char* NOTIFICATION_12 = Services::NotificationManager::NOTIFICATION_12;
    static constexpr const char* NOTIFICATION_0 = Services::NotificationManager::NOTIFICATION_0;
    static constexpr const char* NOTIFICATION_NEXTLOGINGIFT =
        Services::NotificationManager::NOTIFICATION_NEXTLOGINGIFT;
    static constexpr const char* TIP_NOTENOUGHCOINS = "Not enough coins.";
    static constexpr const char* TIP_NEXTLOGINGIFT = "Please claim it after ";
};

}  // namespace Economy
