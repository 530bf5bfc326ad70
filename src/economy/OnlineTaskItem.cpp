/*
 * Switches a gift button's faces to match its state, skipping parts that are not set.
 */
#include "economy/OnlineTaskItem.h"

namespace Economy {

namespace {
void Show(const Platform::Handle<Platform::GameObject>& h, bool shown) {
    if (Platform::GameObject* o = h.Get()) o->SetActive(shown);
}
}  // namespace

void OnlineTaskItem::SetState(eTaskState state) {
    mState = state;
    Show(cantGetRoot, state != eTaskState::getOver);
    Show(getOverRoot, state == eTaskState::getOver);
    Show(canGetRoot, state == eTaskState::canGet);
    Show(effect, state == eTaskState::canGet);
    // A locked gift stays clickable, so that a press can bring up the not-ready tip.
    if (Platform::UI::Button* b = button.Get()) b->interactable = state != eTaskState::getOver;
}

}  // namespace Economy
