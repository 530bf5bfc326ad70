#pragma once

class HUDController;
class SolitaireStageViewHelperClass;
class StageManager;

namespace App {

// Joins what surrounds the table to the match: the table view's links that reach above it (the
// replay layout, the special cards' rewards, the red cards' cash, the dealing mark, storing the
// settings), the guide's and the change-again window's hooks, and the main menu and settings
// window (with the menu's debug controls for a `developer`). With `offerWindows` off (a quiet
// start, for scripts) a special card opens no reward window over the table. Set while the stage
// lives; the static hooks are emptied with it.
void BindShell(HUDController& hud, StageManager& sm, SolitaireStageViewHelperClass& view,
               bool developer, bool offerWindows = true);

}  // namespace App
