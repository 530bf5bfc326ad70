#pragma once

class HUDController;
class SolitaireStageViewHelperClass;
class StageManager;

namespace Platform {
class Engine;
}

namespace App {

// Builds the heads-up display in the current scene: its own canvas over the card table, the
// portrait and the landscape layout (status bars with gold and cash, menu, settings and skin
// buttons, mode and deal labels, the action buttons with their undo and wand counters, the
// lucky wheel and task buttons with red points, the daily win boxes, the auto-complete and
// replay controls, the next-login gift button, the score pop-ups and the two input shields,
// with the flying gift box and the first-cash guide over both), drawn in the
// game's own icons and panels. The layout of the screen's orientation is shown and follows
// the screen when it turns. Nothing is connected to a controller yet.
HUDController& BuildHud(Platform::Engine& engine);

// Joins the display to the stage: the controller shows its counters on it and hears its
// buttons, the view raises its shields and switches its buttons, the display spends charges
// and records daily boxes through the controller's match logic, and the replay buttons set the
// list player's pace. All three live in the same scene.
void BindHud(HUDController& hud, StageManager& sm, SolitaireStageViewHelperClass& view);

}  // namespace App
