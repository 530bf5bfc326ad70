/*
 * Offers a restart of the deal for a video, a free new deal or a way back. The actions are static
 * hooks shared by all instances. OnEnable fits the buttons and the note to what is on offer at
 * that moment, and both deal buttons close the window before running their hook.
 */
#include "economy/ChangeAgainScreen.h"

#include "economy/ShowRewardScreen.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "services/SDKManager.h"

namespace Economy {

std::function<bool()> ChangeAgainScreen::isDealing;
std::function<void()> ChangeAgainScreen::restartThisGame;
std::function<void()> ChangeAgainScreen::newDeal;

void ChangeAgainScreen::OnYesBtnTrigger() {
    // An unset hook counts as not dealing.
    if (isDealing && isDealing()) return;
    auto noAds = [] {
        Frame::TipPanel::Instance().ButtonOpen({std::string(ShowRewardScreen::VIDEO_NO_PLAY)});
    };
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    if (sdk == nullptr) {
        noAds();
        return;
    }
    // Neither callback captures the screen; they reach only static members and singletons, so they
    // can still run if this window is gone when the video ends.
    sdk->PlayRewardVideo(
        kVideoId,
        [] {
            if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) popUps->Close();
            if (restartThisGame)
                restartThisGame();
            else
                Platform::Log::Warning("change again: nothing set to restart the deal");
        },
        noAds);
}

void ChangeAgainScreen::OnEnable() {
    if (Platform::GameObject* button = newDealButton.Get())
        button->SetActive(static_cast<bool>(newDeal));
    const Services::SDKManager* sdk = Services::SDKManager::Instance();
    // Without a services hub "Yes" stays visible, and pressing it gives the no-video tip.
    const bool videos = sdk == nullptr || sdk->VideosOffered();
    if (Platform::GameObject* button = yesButton.Get()) button->SetActive(videos);
    if (Platform::UI::Text* text = note.Get()) text->text = _(videos ? kVideoNote : kNoVideoNote);
}

void ChangeAgainScreen::OnNewDealBtnTrigger() {
    if (isDealing && isDealing()) return;
    if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) popUps->Close();
    if (newDeal) newDeal();
}

void ChangeAgainScreen::OnReturnBtnTrigger() {
    if (Frame::PopUpManager* popUps = Frame::PopUpManager::Instance()) popUps->Close();
}

}  // namespace Economy
