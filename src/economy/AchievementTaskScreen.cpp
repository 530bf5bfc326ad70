/*
 * Builds one row per achievement chain and shows or hides the cash rows. InitDataM makes or
 * refreshes the rows and gathers the cash ones in luckTurnRows, the list SetCash works on. While
 * the listeners are attached, a change of cash mode goes to the same SetCash.
 */
#include "economy/AchievementTaskScreen.h"

#include "economy/CashMode.h"
#include "economy/EconomyPopUps.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/UITemplates.h"
#include "settings/Sound.h"

namespace Economy {

void AchievementTaskScreen::InitDataM() {
    // Gathered afresh on each pass, or a reused cash row would be listed again.
    luckTurnRows.clear();
    Platform::GameObject* parent = content.Get() ? content.Get() : &gameObject();
    for (const AchievementTaskInfo& entry :
         TaskDataManager::Instance().GetAllAchivementTaskList()) {
        if (entry.mBaseInfo == nullptr || entry.mBaseInfo->mFirst != 1) continue;
        AchievementTaskItem* row = nullptr;
        // Reuses the row already made for this chain head; a handle whose object is gone gives
        // null and is passed over.
        for (auto& h : rows)
            if (AchievementTaskItem* r = h.Get(); r && r->mBaseTaskID == entry.mID) row = r;
        if (row == nullptr) {
            Platform::GameObject* o = Frame::UITemplates::Instantiate(rowTemplate, parent);
            row = o ? o->GetComponent<AchievementTaskItem>() : nullptr;
            if (row == nullptr) continue;
            o->SetActive(true);
            rows.emplace_back(row);
        }
        row->InitDataM(entry);
        if (row->IsCashRow()) luckTurnRows.emplace_back(row);
    }
    SetCash(CashMode::IsOn());
}

void AchievementTaskScreen::SetCash(bool isCash) {
    for (auto& h : luckTurnRows)
        if (AchievementTaskItem* r = h.Get()) r->gameObject().SetActive(isCash);
}

void AchievementTaskScreen::OnCloseBtnTrigger() {
    Shell::Sound::Instance().Down();
    ClosePopUp();
}

void AchievementTaskScreen::OnAddListener() {
    // The callback captures `this`, so the subscription must end before the screen does.
    cashSub_ = CashMode::Changed().Subscribe([this](bool on) { SetCash(on); });
}

void AchievementTaskScreen::OnRemoveListener() {
    CashMode::Changed().Unsubscribe(cashSub_);
    cashSub_ = 0;
}

}  // namespace Economy
