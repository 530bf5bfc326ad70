/*
 * Switches toggles on and off and keeps a group's members exclusive. Clicks and SetIsOn calls end
 * in SetRaw, which alone changes isOn_, updates the graphic and raises the event; SetIsOn adds the
 * group's rules around it. Toggle and group refer to each other through handles, so SetGroup and
 * OnDestroy must keep both sides in step.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace Platform::UI {

ToggleGroup* Toggle::group() const {
    return static_cast<ToggleGroup*>(group_.Get());
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = this->group()) old->Remove(*this);
    group_ = Handle<Component>(group);
    if (group) {
        group->Add(*this);
        // A toggle that joins while on wins over the member that was on.
        if (isOn_) group->TurnedOn(*this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Handle<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetRaw(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group();
    if (!on && g && !g->allowSwitchOff && g->ActiveToggle() == this) return;
    SetRaw(on, notify);
    if (on && g) g->TurnedOn(*this, notify);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    event.used = true;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group()) g->Remove(*this);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& h : members_)
        if (Toggle* t = h.Get(); t && t->isOn()) return t;
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : members_)
        if (Toggle* t = h.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles())
        t->SetRaw(false, notify);
}

void ToggleGroup::Start() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    auto list = toggles();
    if (!list.empty()) list.front()->SetIsOn(true);
}

void ToggleGroup::Add(Toggle& t) {
    // Removing first prevents duplicates; adding a member again moves it to the end, which matters
    // to Start's choice of the first.
    Remove(t);
    members_.emplace_back(&t);
}

void ToggleGroup::Remove(Toggle& t) {
    members_.erase(
        std::remove_if(members_.begin(), members_.end(),
                       [&](const Handle<Toggle>& h) { return !h.IsAlive() || h.Get() == &t; }),
        members_.end());
}

// Goes through SetRaw because SetIsOn can refuse to turn off the active toggle when allowSwitchOff
// is false.
void ToggleGroup::TurnedOn(Toggle& on, bool notify) {
    for (Toggle* t : toggles())
        if (t != &on) t->SetRaw(false, notify);
}

}  // namespace Platform::UI
