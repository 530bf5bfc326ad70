/*
 * Holds shared constants: the texts managers and messages are keyed by, and a few application
 * values. The facade's manager map and the controller's tables compare these texts as std::string,
 * so the text, not the identifier, decides whether sender and receiver meet. Changing a text moves
 * every user of the constant together, but a literal copy of it must be changed by hand.
 */
#pragma once

namespace Frame {

// The names managers are registered under in the facade.
namespace ManagerName {
// Identifier and text differ here: a lookup by literal needs "TimeManager".
inline constexpr const char* Timer = "TimeManager";
inline constexpr const char* SDK = "SDKManager";
inline constexpr const char* Network = "NetworkManager";
inline constexpr const char* Game = "GameManager";
// Reserved; nothing is registered under them.
inline constexpr const char* Lua = "LuaManager";
inline constexpr const char* Sound = "SoundManager";
inline constexpr const char* Panel = "PanelManager";
inline constexpr const char* Resource = "ResourceManager";
inline constexpr const char* Thread = "ThreadManager";
inline constexpr const char* ObjectPool = "ObjectPoolManager";
inline constexpr const char* GameMsg = "GameMsg";
inline constexpr const char* MessageLogic = "MessageLogic";
inline constexpr const char* Stage = "StageManager";
}  // namespace ManagerName

// The message names.
namespace NotiConst {
// Commands and views share these names: while a command holds one, the controller does not deliver
// that message to views.
inline constexpr const char* START_UP = "StartUp";
inline constexpr const char* DISPATCH_MESSAGE = "DispatchMessage";
inline constexpr const char* UPDATE_MESSAGE = "UpdateMessage";
inline constexpr const char* UPDATE_EXTRACT = "UpdateExtract";
inline constexpr const char* UPDATE_DOWNLOAD = "UpdateDownload";
inline constexpr const char* UPDATE_PROGRESS = "UpdateProgress";
// The identifier's spelling differs from the text; listeners match on "LoadProgress".
inline constexpr const char* LOAD_RPOGRESS = "LoadProgress";
inline constexpr const char* SERVER_SELECT = "SelectServer";
inline constexpr const char* SUCCESS_SELECTSERVER = "SuccessSelectServer";
inline constexpr const char* SUCCESS_LOGIN_NAMEANDPASSWORD = "SuccessLoginNameAndPassword";
inline constexpr const char* UPDATE_DAILYTASKINFO = "Update_DailyTaskInfo";
inline constexpr const char* UPDATE_ACHEIVEMENTTASK_INFO = "Update_AcheivementTaskInfo";
inline constexpr const char* HUD_ONLINETASK_INFO = "HUD_OnlineTask_Info";
inline constexpr const char* HUD_DAILYTASK_INFO = "HUD_DailyTask_Info";
// The text carries "Task", which the identifier lacks.
inline constexpr const char* HUD_ACHIEVEMENT_INFO = "HUD_AchievementTask_Info";
inline constexpr const char* HUD_NEXTLOGINGIFT_INFO = "HUD_NextLoginGift_Info";
}  // namespace NotiConst

// Application constants.
namespace AppConst {
inline constexpr int TimerInterval = 1;
inline constexpr int GameFrameRate = 30;
inline constexpr bool isVertical = true;
}  // namespace AppConst

}  // namespace Frame
