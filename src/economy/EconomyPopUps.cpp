/*
 * Opens and closes the economy's windows through the scene's pop-up service. Each show function
 * finds its window by a handle in that service and passes it to OpenPopUp, which places, fills and
 * shows it in that order. A missing service or window ends in a warning or in nothing, so callers
 * need no checks of their own.
 */
#include "economy/EconomyPopUps.h"

#include "economy/AchievementTaskScreen.h"
#include "economy/DailyTaskScreen.h"
#include "economy/NextLoginGiftScreen.h"
#include "economy/OnlineTaskScreen.h"
#include "frame/windows/PopUpManager.h"
#include "platform/log/Log.h"
#include "platform/text/Translate.h"

namespace Economy {

bool OpenPopUp(Platform::GameObject* window, bool back,
               const std::function<void(Platform::GameObject&)>& prepare) {
    Frame::PopUpManager* popUps = Frame::PopUpManager::Instance();
    Frame::PopUpAnimator* animator = popUps ? popUps->animator.Get() : nullptr;
    if (window == nullptr || animator == nullptr) {
        Platform::Log::Warning("pop-up: the window to show is not in the scene");
        return false;
    }
    if (animator->IsPresentWindowInPopUp(*window)) return false;
    Platform::GameObject* holder = popUps->holder.Get();
    // Without a holder the window is placed under the pop-up service's own object.
    popUps->SpawnPref(*window, holder ? *holder : popUps->gameObject());
    // The content is filled in before the animation starts, so the window does not appear with old
    // values.
    if (prepare) prepare(*window);
    animator->Show(*window, Frame::PopUpAnimator::Direction::Central);
    // A window refused above has already returned and is not counted.
    if (back) popUps->CountForBackKey(*window);
    return true;
}

namespace {
// The pointer to member picks which handle to read, so one helper serves all the windows; a null
// result is left to OpenPopUp to report.
Platform::GameObject* Window(Platform::Handle<Platform::GameObject> Frame::PopUpManager::*ref) {
    Frame::PopUpManager* popUps = Frame::PopUpManager::Instance();
    return popUps ? (popUps->*ref).Get() : nullptr;
}
}  // namespace

void ShowDialyTaskScreen() {
    OpenPopUp(Window(&Frame::PopUpManager::_dialyTaskScreen), false, [](Platform::GameObject& w) {
        if (auto* s = w.GetComponent<DailyTaskScreen>()) s->InitDataM();
    });
}

void ShowAchivementTaskScreen() {
    OpenPopUp(Window(&Frame::PopUpManager::_achivementTaskScreen), false,
              [](Platform::GameObject& w) {
                  if (auto* s = w.GetComponent<AchievementTaskScreen>()) s->InitDataM();
              });
}

void ShowOnlineTaskScreen() {
    OpenPopUp(Window(&Frame::PopUpManager::_onlineTaskScreen), false, [](Platform::GameObject& w) {
        if (auto* s = w.GetComponent<OnlineTaskScreen>()) {
            s->InitOnlieGiftTime();
            s->InitLoginGift();
        }
    });
}

void ShowNextLoginScreen() {
    Platform::GameObject* window = Window(&Frame::PopUpManager::_nextLoginGiftScreen);
    // The time is updated before opening, so it is refreshed even when the window is already open
    // and OpenPopUp refuses it.
    if (window)
        if (auto* s = window->GetComponent<NextLoginGiftScreen>()) s->UpdateTime();
    OpenPopUp(window, true);
}

void ClosePopUp() {
    if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) popUps->Close();
}

void ShowTipsDialog(const std::string& text, Platform::UI::Text::Align alignment) {
    Frame::PopUpManager* popUps = Frame::PopUpManager::Instance();
    if (popUps == nullptr) return;
    popUps->ShowDialog(N_("Tips!"), text, {{N_("Close"), 0, [] { ClosePopUp(); }}}, false,
                       alignment);
}

}  // namespace Economy
