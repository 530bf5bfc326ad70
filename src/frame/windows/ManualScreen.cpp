/*
 * Hands the buttons of the manual and help pages to the pop-up service; without a service in the
 * scene they do nothing.
 */
#include "frame/windows/ManualScreen.h"

#include "frame/windows/PopUpManager.h"

namespace Frame {

void ManualScreen::OnRule() {
    if (PopUpManager* popUp = PopUpManager::Instance()) popUp->ShowRule();
}

void ManualScreen::OnBack() {
    if (PopUpManager* popUp = PopUpManager::Instance()) popUp->Close();
}

void BackToHelpScreen::OnBack() {
    if (PopUpManager* popUp = PopUpManager::Instance()) popUp->Close();
}

}  // namespace Frame
