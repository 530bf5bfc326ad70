#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform::UI {

class ToggleGroup;

// An on/off control; a click flips it. Its graphic (a check mark, a knob) is shown while it is
// on. In a toggle group only one member is on at a time: turning one on turns the others off,
// and unless the group allows it the one that is on cannot be turned off by a click.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; with `notify` onValueChanged is raised when it changed. In a group that
    // does not allow switching off, turning off the member that is on is refused.
    void SetIsOn(bool on, bool notify = true);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const;
    // Joins `group` (nullptr: leaves its group).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void SetRaw(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<Component> group_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // The toggle that is on, or nullptr.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> toggles() const;

protected:
    // Without allowSwitchOff, a group whose members are all off turns its first one on.
    void Start() override;

private:
    friend class Toggle;
    void Add(Toggle& t);
    void Remove(Toggle& t);
    void TurnedOn(Toggle& t, bool notify);
    std::vector<Handle<Toggle>> members_;
};

}  // namespace Platform::UI
