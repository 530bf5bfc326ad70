/*
 * Keeps the rows of daily tasks in step with the task data. InitDataM makes or refreshes the whole
 * list, while OnMessage redraws the single row an update message names; both find it by task id
 * through Row. Between OnAddListener and OnRemoveListener the screen also follows the cash mode
 * through SetCash.
 */
#include "economy/DailyTaskScreen.h"

#include "economy/CashMode.h"
#include "economy/EconomyPopUps.h"
#include "economy/TaskDataManager.h"
#include "frame/windows/UITemplates.h"
#include "settings/Sound.h"

namespace Economy {

namespace {
constexpr const char* kUpdate = "Update_DailyTaskInfo";
}

DailyTaskItem* DailyTaskScreen::Row(int id) {
    for (auto& h : rows)
        if (DailyTaskItem* r = h.Get(); r && r->mID == id) return r;
    return nullptr;
}

void DailyTaskScreen::InitDataM() {
    luckTurnRows.clear();
    Platform::GameObject* parent = content.Get() ? content.Get() : &gameObject();
    for (const DailyTaskInfo& entry : TaskDataManager::Instance().GetAllDialyTaskList()) {
        DailyTaskItem* row = Row(entry.mID);
        if (row != nullptr) {
            // A reused row gets only its progress and claimed state; the rest stays as its last
            // InitDataM left it.
            row->SetPrograss(entry.mProgress, entry.mGetOver);
        } else {
            Platform::GameObject* o = Frame::UITemplates::Instantiate(rowTemplate, parent);
            row = o ? o->GetComponent<DailyTaskItem>() : nullptr;
            if (row == nullptr) continue;
            o->SetActive(true);
            row->InitDataM(entry);
            rows.emplace_back(row);
        }
        if (row->IsCashRow()) luckTurnRows.emplace_back(row);
    }
    // Runs after the loop so that new and reused rows alike are covered.
    for (auto& h : rows)
        if (DailyTaskItem* r = h.Get()) r->UpdatePos();
    SetCash(CashMode::IsOn());
}

void DailyTaskScreen::SetCash(bool isCash) {
    for (auto& h : luckTurnRows)
        if (DailyTaskItem* r = h.Get()) r->gameObject().SetActive(isCash);
}

void DailyTaskScreen::OnMessage(const Frame::IMessage& message) {
    if (message.Name() != kUpdate) return;
    // The pointer form of any_cast gives null for a body that is not an int, where the reference
    // form would throw.
    const auto* id = std::any_cast<int>(&message.Body());
    if (id == nullptr) return;
    DailyTaskItem* row = Row(*id);
    const DailyTaskInfo* entry = TaskDataManager::Instance().GetDailyTaskInfo(*id);
    if (row && entry) row->InitDataM(*entry);
}

void DailyTaskScreen::OnCloseBtnTrigger() {
    Shell::Sound::Instance().Down();
    ClosePopUp();
}

void DailyTaskScreen::OnAddListener() {
    // Removed before it is registered, so a registration left from an earlier call is not doubled.
    RemoveMessage(this, {kUpdate});
    RegisterMessage(this, {kUpdate});
    cashSub_ = CashMode::Changed().Subscribe([this](bool on) { SetCash(on); });
}

void DailyTaskScreen::OnRemoveListener() {
    RemoveMessage(this, {kUpdate});
    CashMode::Changed().Unsubscribe(cashSub_);
    cashSub_ = 0;
}

}  // namespace Economy
