/*
 * Steps registered components at six cadences of real time. Additions go straight into the lists,
 * while removals wait in a queue that update drains before it steps anything, so a removal made
 * inside UpdateM does not shift entries under the running loop.
 */
#include "frame/core/UpdateComponentManager.h"

#include <algorithm>
#include <cmath>

namespace Frame {

void UpdateComponentManager::AddUpdateComponent(IUpdateComponent* component, int space) {
    if (space < 0 || space > 5) return;
    lists_[static_cast<std::size_t>(space)].push_back(component);
}

void UpdateComponentManager::AddAlwaysUpdateComponent(IUpdateComponent* component, int space) {
    if (space < 0 || space > 5) return;
    alwaysLists_[static_cast<std::size_t>(space)].push_back(component);
}

void UpdateComponentManager::DelUpdateComponent(IUpdateComponent* component) {
    listRemoveComponents.push_back(component);
}

void UpdateComponentManager::Clear() {
    for (auto& l : lists_)
        l.clear();
}

void UpdateComponentManager::StepList(std::vector<IUpdateComponent*>& list, float d, float f,
                                      float r) {
    std::erase(list, nullptr);
    // Indexed, and the size read again each time: a component added during the step runs too.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] != nullptr) list[i]->UpdateM(d, f, r);
}

void UpdateComponentManager::update(float deltaTime, float fixedDeltaTime, float realDeltaTime) {
    for (IUpdateComponent* gone : listRemoveComponents) {
        for (auto* lists : {&lists_, &alwaysLists_})
            for (auto& l : *lists) {
                // Each request takes out at most one entry per list, so a component added twice to
                // a list needs two requests.
                auto it = std::find(l.begin(), l.end(), gone);
                if (it != l.end()) l.erase(it);
            }
    }
    listRemoveComponents.clear();
    for (std::size_t s = 0; s < kSpaces.size(); ++s) {
        times_[s] += realDeltaTime;
        if (times_[s] > kSpaces[s]) {
            StepList(alwaysLists_[s], deltaTime, fixedDeltaTime, realDeltaTime);
            StepList(lists_[s], deltaTime, fixedDeltaTime, realDeltaTime);
            // At most one step runs per call: with an interval of 0.05 and 0.12 accumulated, the
            // lists step once and 0.02 stays for the next time.
            times_[s] = std::fmod(times_[s], kSpaces[s]);
        }
    }
}

}  // namespace Frame
