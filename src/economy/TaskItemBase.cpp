#include "economy/TaskItemBase.h"

#include "frame/windows/TipPanel.h"
#include "platform/text/Translate.h"
#include "settings/Sound.h"

namespace Economy {

namespace {
void Show(const Platform::Handle<Platform::GameObject>& h, bool shown) {
    if (Platform::GameObject* o = h.Get()) o->SetActive(shown);
}
}  // namespace

// An unfinished task is cantGet even when marked as claimed.
eTaskState TaskItemBase::StateOf(bool finished, bool claimed) {
    if (!finished) return eTaskState::cantGet;
    return claimed ? eTaskState::getOver : eTaskState::canGet;
}

void TaskItemBase::SetState(eTaskState state) {
    mState = state;
    Show(canGetRoot, state == eTaskState::canGet);
    Show(getOverRoot, state == eTaskState::getOver);
    Show(cantGetRoot, state == eTaskState::cantGet);
    UpdatePos();
}

// An unfinished row keeps its place. Of several claimable rows, the one moved last stands on top.
void TaskItemBase::UpdatePos() {
    if (mState == eTaskState::canGet) gameObject().SetAsFirstSibling();
    if (mState == eTaskState::getOver) gameObject().SetAsLastSibling();
}

// The sound plays before the check, so a refused press is heard too.
bool TaskItemBase::ReadyToClaim(const char* uncompleted) {
    Shell::Sound::Instance().Up();
    if (mState == eTaskState::canGet) return true;
    Frame::TipPanel::Instance().ButtonOpen({std::string(uncompleted)});
    return false;
}

void TaskItemBase::SetBar(int progress, int need) {
    if (Platform::UI::Slider* s = bar.Get()) {
        s->maxValue = static_cast<float>(need);
        s->SetValue(static_cast<float>(progress), false);
    }
    if (Platform::UI::Text* t = progressText.Get())
        t->text = std::to_string(progress) + "/" + std::to_string(need);
}

void TaskItemBase::ShowDetail(const Detail& d) {
    if (Platform::UI::Image* i = taskIcon.Get(); i && !d.icon.empty())
        i->SetSprite("Sprites/" + d.icon);
    // From the task table, in English; shown in the player's language.
    if (Platform::UI::Text* t = descText.Get()) t->text = _(d.desc);
    SetBar(d.progress, d.need);
    if (Platform::UI::Image* i = rewardIcon.Get()) {
        const bool known =
            d.rewardKind == ResourceType::MONEY || d.rewardKind == ResourceType::GOLD;
        i->gameObject().SetActive(known);
        if (known)
            i->SetSprite(d.rewardKind == ResourceType::MONEY ? "Sprites/icon_money"
                                                             : "Sprites/coin_g");
    }
    if (Platform::UI::Text* t = rewardCountText.Get()) t->text = std::to_string(d.rewardCount);
}

}  // namespace Economy
