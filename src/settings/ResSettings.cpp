#include "settings/ResSettings.h"

#include "platform/text/Translate.h"

namespace Shell {

// The words are shown through the catalogue where they are shown.
ResSettings::ResSettings()
    : Res{
          {0, "icon/coin", "icon/coin", "Gold", N_("Gold coins to spend on skins and lucky spins."),
           N_("You got gold!")},
          {2, "icon/cash", "icon/cash", "Cash", N_("Cash on its way to a withdrawal."),
           N_("You got cash!")},
          {4, "icon/undo", "icon/undo", "Undo", N_("Takes back your last move."),
           N_("You got undos!")},
          // The kind the game calls "Tips" charges the magic wand, and says so.
          {6, "icon/magic_wand", "icon/magic_wand", "Magic Wand",
           N_("Digs out a card the foundations need and plays it."), N_("You got magic wands!")},
      } {}

const ResData* ResSettings::GetResouce(int type) const {
    for (const ResData& r : Res)
        if (r.mID == type) return &r;
    return nullptr;
}

}  // namespace Shell
