/*
 * Moves a bottom panel between two anchored positions and swaps its two button containers; the two
 * operations share no state.
 */
#include "view/HideBottomPanelAnim.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"

void HideBottomPanelAnim::ShowPanel(bool open) {
    // Recorded before the null check, so the wanted state holds even without a panel.
    is_open = open;
    anim = gameObject().activeInHierarchy();
    if (!targetPanel) return;
    const glm::vec2 to = open ? openedAnchor : closedAnchor;
    // A slide still running would compete with the new target.
    Platform::UI::Tweens::Kill(*targetPanel);
    if (anim)
        Platform::UI::Tweens::AnchoredPosition(*targetPanel, to, kSlideSeconds);
    else
        targetPanel->SetAnchoredPosition(to);
}

void HideBottomPanelAnim::ShowSolutionControlls(bool active) {
    if (mainButtonsContainer) mainButtonsContainer->SetActive(!active);
    if (solutionButtonsContainer) solutionButtonsContainer->SetActive(active);
}
