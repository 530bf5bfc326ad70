/*
 * Clears the saved match and emits the particles each time the window is enabled, then counts down
 * in Update and closes through PopUpManager.
 */
#include "frame/windows/WinWindowsScreen.h"

#include "frame/windows/PopUpManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ParticleBurst.h"

namespace Frame {

std::function<void()> WinWindowsScreen::clearSavedMatch;

void WinWindowsScreen::OnEnable() {
    if (clearSavedMatch) clearSavedMatch();
    Platform::GameObject* root = particlesRoot.Get();
    if (root == nullptr) root = &gameObject();
    if (auto* burst = root->GetComponentInChildren<Platform::UI::ParticleBurst>()) burst->Emit();
    left_ = kShowSeconds;
    closing_ = true;
}

void WinWindowsScreen::Update() {
    if (!closing_) return;
    left_ -= engine().time().deltaTime();
    if (left_ > 0) {
        WakeIn(left_);
        return;
    }
    // Lowered before Close, so later updates cannot close a second time; enabling the window again
    // restarts the full count.
    closing_ = false;
    if (PopUpManager* popUp = PopUpManager::Instance()) popUp->Close();
}

}  // namespace Frame
