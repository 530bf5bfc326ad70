#include "settings/ResSettings.h"

namespace Shell {

ResSettings::ResSettings()
    : Res{
          {0, "icon/coin", "icon/coin", "Gold", "Gold coins to spend on skins and lucky spins.",
           "You got gold!"},
          {2, "icon/cash", "icon/cash", "Cash", "Cash on its way to a withdrawal.",
           "You got cash!"},
          {4, "icon/undo", "icon/undo", "Undo", "Takes back your last move.", "You got undos!"},
          // The kind the game calls "Tips" charges the magic wand, and says so.
          {6, "icon/magic_wand", "icon/magic_wand", "Magic Wand",
           "Digs out a card the foundations need and plays it.", "You got magic wands!"},
      } {}

const ResData* ResSettings::GetResouce(int type) const {
    for (const ResData& r : Res)
        if (r.mID == type) return &r;
    return nullptr;
}

}  // namespace Shell
