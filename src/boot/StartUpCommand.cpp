/*
 * Writes a start-up trace step, then registers four manager types with the Facade one after
 * another, each under its own ManagerName key, so the trace precedes whatever the managers do on
 * being added.
 */
#include "boot/StartUpCommand.h"

#include "boot/AppFacade.h"
#include "boot/GameManager.h"
#include "frame/core/Names.h"
#include "frame/core/StartupTrace.h"
#include "services/MyNetWorkManager.h"
#include "services/SDKManager.h"
#include "services/TimeManager.h"

namespace Frame {

void StartUpCommand::Execute(const IMessage&) {
    StartupTrace::Step("StartUpCommand.Execute");
    Facade::AddManager<Services::TimeManager>(ManagerName::Timer);
    Facade::AddManager<Services::SDKManager>(ManagerName::SDK);
    Facade::AddManager<Services::MyNetWorkManager>(ManagerName::Network);
    Facade::AddManager<GameManager>(ManagerName::Game);
}

}  // namespace Frame
