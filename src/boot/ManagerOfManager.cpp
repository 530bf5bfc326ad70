/*
 * Starts and stops the data managers one after another through their singletons.
 */
#include "boot/ManagerOfManager.h"

#include "economy/GameDataManager.h"
#include "economy/TableDataManager.h"
#include "economy/TaskDataManager.h"

namespace Frame {

// The calls are not guarded: an exception from one manager leaves those after it unstarted.
void ManagerOfManager::InitAllManagerM() {
    Economy::TableDataManager::Instance().InitDataM();
    Economy::TaskDataManager::Instance().InitDataM();
    Economy::GameDataManager::Instance().InitDataM();
}

void ManagerOfManager::DestroyAllManagerM() {
    Economy::TableDataManager::Instance().DestroyM();
    Economy::GameDataManager::Instance().DestroyM();
    Economy::TaskDataManager::Instance().DestroyM();
}

}  // namespace Frame
