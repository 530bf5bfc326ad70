#include "frame/windows/ResultWindowScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/routines/Wait.h"
#include "platform/text/Translate.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/RectTransform.h"

namespace Frame {

std::function<bool()> ResultWindowScreen::isNewBestTime;

void ResultWindowScreen::Init(std::string title, std::vector<UserWindow::ResultTextLineData> lines,
                              bool /*isAwarded*/,
                              std::vector<UserWindow::ResultButtonData> buttons) {
    isTitle = !title.empty();
    isList = !lines.empty();
    isWin = isGameWon && isGameWon();
    title_ = std::move(title);
    lines_ = std::move(lines);
    buttons_ = std::move(buttons);
}

Platform::Routine ResultWindowScreen::Build() {
    // Without a title of its own the window says how the deal ended.
    if (auto* t = titleText.Get()) t->text = _(isTitle ? title_ : isWin ? kWonTitle : kOverTitle);
    auto put = [this](std::size_t line, Platform::UI::Text* current, Platform::UI::Text* best) {
        if (line >= lines_.size()) return;
        if (current) current->text = lines_[line].Text1;
        if (best) best->text = lines_[line].Text2;
    };
    put(0, scoreText.Get(), bestScoreText.Get());
    put(1, timeText.Get(), bestTimeText.Get());
    put(2, movesText.Get(), bestMovesText.Get());
    if (items_.empty() || items_.size() != buttons_.size()) {
        UserWindow::ResultButtonIniter::Rebuild(items_, buttonRoot.Get(), buttons_);
    } else {
        // The elements stay; the actions are this deal's, not the first one's.
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (auto* b = items_[i].Get()) b->data = buttons_[i], b->Show();
    }
    checked_.reset();
    const bool newBest = isNewBestTime && isNewBestTime();
    if (newBest && isWin && highScoreEffect.Get() != nullptr) {
        // The routine runs on the pop-up manager: the window may be gone when it resumes.
        const Platform::Handle<Platform::Component> self(this);
        co_await Platform::WaitForSeconds{0.5};
        if (!self) co_return;
        if (Platform::GameObject* effect = highScoreEffect.Get()) {
            effect->SetActive(true);
            if (auto* burst = effect->GetComponentInChildren<Platform::UI::ParticleBurst>())
                burst->Emit();
        }
    }
    // Saved in every case: a new best without the effect's picture is still a new best.
    if (saveSettings) saveSettings();
}

void ResultWindowScreen::Update() {
    Platform::Screen* screen = Platform::Screen::Instance();
    if (screen == nullptr) return;
    const Platform::Orientation now = screen->orientation();
    if (checked_ && *checked_ == now) return;
    checked_ = now;
    Platform::UI::RectTransform* rt = scaleRoot.Get();
    // Without a separate scale root, the window's own rectangle is scaled.
    if (rt == nullptr) rt = gameObject().GetComponent<Platform::UI::RectTransform>();
    if (rt == nullptr) return;
    const float s = now == Platform::Orientation::Portrait ? kPortraitScale : kLandscapeScale;
    rt->localScale = {s, s};
}

}  // namespace Frame
