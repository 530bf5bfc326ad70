#include "app/stage/VideoOverlay.h"

#include <cmath>
#include <string>

#include "app/ui/UiKit.h"
#include "app/windows/WindowTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/input/Keys.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/ui/Canvas.h"
#include "services/MyMeridian.h"
#include "services/SDKManager.h"

namespace App {

using namespace Platform;

namespace {
// Over every window and the keyboard's rings.
constexpr int kOverlayOrder = 95;
}  // namespace

LocalRewardedVideo* VideoOverlay::StandIn() {
    Services::SDKManager* sdk = Services::SDKManager::Instance();
    Services::MyMeridian* ads = sdk ? sdk->myMeridian() : nullptr;
    return ads ? dynamic_cast<LocalRewardedVideo*>(&ads->provider()) : nullptr;
}

bool VideoOverlay::Showing() {
    const LocalRewardedVideo* video = StandIn();
    return video && video->IsShowing();
}

void VideoOverlay::Awake() {
    auto& canvas = gameObject().AddComponent<UI::Canvas>();
    canvas.sortingOrder = kOverlayOrder;
    UI::RectTransform& veil = UiKit::Fill(gameObject(), "Video");
    veil_ = &veil.gameObject();
    auto& dark = veil_->AddComponent<UI::Image>();
    dark.color = {0.02f, 0.03f, 0.04f, 1};
    dark.raycastTarget = true;
    title_ = &UiKit::Label(*veil_, {.text = "VIDEO",
                                    .box = {0, 0, 10, 10},
                                    .size = 64,
                                    .colour = Palette::White,
                                    .align = UI::Text::Align::MiddleCenter,
                                    .bold = true});
    note_ = &UiKit::Label(*veil_, {.text = "Your reward comes when it ends",
                                   .box = {0, 0, 10, 10},
                                   .size = 40,
                                   .colour = Palette::Track,
                                   .align = UI::Text::Align::MiddleCenter});
    seconds_ = &UiKit::Label(*veil_, {.box = {0, 0, 10, 10},
                                      .size = 180,
                                      .colour = Palette::Gold,
                                      .align = UI::Text::Align::MiddleCenter,
                                      .bold = true});
    // The game's own close mark, as every window wears it.
    UI::Button& close = WindowTemplates::CloseMark(*veil_, 0);
    close_ = &close.gameObject();
    close.onClick.Subscribe([] {
        if (LocalRewardedVideo* video = StandIn()) video->Cancel();
    });
    Fit();
    veil_->SetActive(false);
    // Escape is the back key: over the video it closes the video, and nothing under it.
    keys_ = engine().inputEvent.Subscribe([this](const InputEvent& e) {
        if ((e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp) ||
            e.key != Keys::Escape || !Showing())
            return;
        engine().input().Claim(e.kind, Keys::Escape);
        if (e.kind == InputEvent::Kind::KeyUp)
            if (LocalRewardedVideo* video = StandIn()) video->Cancel();
    });
}

void VideoOverlay::OnDestroy() {
    if (keys_) engine().inputEvent.Unsubscribe(keys_);
}

void VideoOverlay::Fit() {
    auto* canvas = gameObject().GetComponent<UI::Canvas>();
    const Screen* screen = Screen::Instance();
    const bool portrait = screen == nullptr || screen->isPortrait();
    canvas->scaler.referenceResolution = portrait ? glm::vec2(1080, 1920) : glm::vec2(1920, 1080);
    canvas->scaler.matchWidthOrHeight = portrait ? 0.0f : 1.0f;
    canvas->Sync();
    if (screen) laidOutFor_ = screen->size();
    if (!title_) return;
    // The texts in a column down the middle, the close mark in the upper right corner, on a
    // canvas 1080 units wide (portrait) or high (landscape).
    const glm::vec2 size = canvas->canvasSize();
    const float w = std::min(size.x, 1080.0f), left = (size.x - w) / 2, top = size.y / 2 - 300;
    UiKit::Place(title_->rectTransform(), left, top, w, 90);
    UiKit::Place(note_->rectTransform(), left, top + 100, w, 60);
    UiKit::Place(seconds_->rectTransform(), left, top + 200, w, 220);
    if (auto* rt = close_->GetComponent<UI::RectTransform>())
        UiKit::Place(*rt, size.x - 150, 40, 110, 110);
}

void VideoOverlay::LateUpdate() {
    const LocalRewardedVideo* video = StandIn();
    const bool showing = video && video->IsShowing();
    if (veil_->activeSelf() != showing) {
        // The window may have turned since the last video: lay the parts out again.
        if (showing) Fit();
        veil_->SetActive(showing);
        shownSeconds_ = -1;
    }
    if (!showing) return;
    // A window turned or resized under the video: its parts are laid out again.
    if (const Screen* screen = Screen::Instance(); screen && screen->size() != laidOutFor_) Fit();
    const double left = video->Remaining();
    const int whole = static_cast<int>(std::ceil(left));
    if (whole != shownSeconds_) {
        shownSeconds_ = whole;
        seconds_->text = std::to_string(whole);
    }
    // The next whole second is the next change of the picture.
    WakeIn(left - std::floor(left) + 1e-3);
}

}  // namespace App
