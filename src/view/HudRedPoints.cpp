/*
 * Decides from the task data which red points show. A refresh reduces the tasks to one yes or no
 * per kind, and that answer goes to every object in the kind's list, so the layouts agree.
 */
#include "view/HudRedPoints.h"

#include <algorithm>

#include "economy/TaskDataManager.h"
#include "platform/core/GameObject.h"

std::vector<Platform::GameObject*>& HudRedPoints::Of(Kind kind) {
    switch (kind) {
        case Kind::Daily:
            return w_.daily;
        case Kind::Achievement:
            return w_.achievement;
        case Kind::Online:
            break;
    }
    return w_.online;
}

void HudRedPoints::Set(Kind kind, bool show) {
    for (Platform::GameObject* o : Of(kind))
        if (o) o->SetActive(show);
}

void HudRedPoints::UpdateFromTasks() {
    // Without the task progress (a bare scene) there is nothing to point at.
    if (!Economy::TaskDataManager::Exists()) return;
    auto& tasks = Economy::TaskDataManager::Instance();
    Set(Kind::Online,
        !tasks.GetOnlineGiftInfo().mAllGeted() || !tasks.GetLoginGiftInfo().mAllGeted());
    // A task counts when it is finished but not yet collected; an empty list gives false, which
    // hides that kind's points.
    const auto waiting = [](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [](const auto& t) { return t.mIsFinish() && !t.mGetOver; });
    };
    Set(Kind::Daily, waiting(tasks.GetAllDialyTaskList()));
    Set(Kind::Achievement, waiting(tasks.GetAllAchivementTaskList()));
}
