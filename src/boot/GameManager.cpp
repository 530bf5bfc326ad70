/*
 * Brings up the services hub, notifications, clock and network in that order, and hands over to
 * the application last. Awake calls Init, so creating the manager is enough to run the whole
 * sequence.
 */
#include "boot/GameManager.h"

#include "boot/GameApp.h"
#include "economy/CashMode.h"
#include "economy/GameDataManager.h"
#include "frame/core/Facade.h"
#include "frame/core/Names.h"
#include "frame/core/StartupTrace.h"
#include "services/MyNetWorkManager.h"
#include "services/NotificationManager.h"
#include "services/SDKManager.h"
#include "services/TimeManager.h"

namespace Frame {

GameManager* GameManager::Instance() {
    return Facade::GetManager<GameManager>(ManagerName::Game);
}

void GameManager::Init() {
    StartupTrace::Step("GameManager.Init");
    Services::SDKManager::Instance()->Init();
    // The reminders: what a past run left scheduled is cleared, since the player is back.
    Services::NotificationManager::facts =
        []() -> std::optional<Services::NotificationManager::LeavingFacts> {
        // Runs when the facts are asked for, not during Init: the data managers are started
        // through Initialize below, so until there is a player record the answer is nullopt
        // instead of made-up facts.
        if (!Economy::GameDataManager::Exists()) return std::nullopt;
        const auto& player = Economy::GameDataManager::Instance().mPlayerData;
        if (!player) return std::nullopt;
        return Services::NotificationManager::LeavingFacts{
            Economy::CashMode::IsOn(), player->mGetNextLoginGift, player->creatTime};
    };
    Services::AndroidNotificationSender::Init();
    Services::TimeManager::Instance()->Init();
    StartupTrace::Step("MyNetWorkManager.Init");
    Services::MyNetWorkManager::Instance()->Init();
    GameApp::Instance().Initialize();
}

}  // namespace Frame
