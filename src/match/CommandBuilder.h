#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ContractCommand.h"
#include "match/ICommand.h"

namespace SolitaireEngine {
class Solitaire;
}
class IManagerBaseCommands;
class IViewBaseCommands;

namespace ManagerUtils {

// Turns the player's gestures and the engine's moves into command trees of an engine half and a
// view half. One per deal: it holds that deal's Solitaire. The three receivers must outlive it.
class CommandBuilder {
public:
    static constexpr std::int32_t LOW_PAYMENT = 1;
    static constexpr std::int32_t HI_PAYMENT = 1;

    // What the view shows card `id` lying on; used when a stored solution is turned into
    // commands. Without it the engine's own parent is taken.
    using ViewParentOf = std::function<std::int32_t(std::int32_t)>;

    CommandBuilder(SolitaireEngine::Solitaire& solitaire, IManagerBaseCommands& manager,
                   IViewBaseCommands& viewer, ViewParentOf viewParentOf = {})
        : solitaire(&solitaire),
          manager(&manager),
          viewer(&viewer),
          viewParentOf_(std::move(viewParentOf)) {}

    // The player's card move: engine move and view flight, the turn of the card it uncovers
    // when that one lies face down (isOpen: the view parent's face), and for a card's first
    // arrival on a foundation the score with its paid mark.
    CommandPtr CreateMoveCardAndTryOpenParentCommand(std::int32_t id_who, std::int32_t id_where,
                                                     std::int32_t id_view_parent, bool isOpen,
                                                     bool anim);
    // A bare move: engine and view, no turn, no score.
    CommandPtr CreateUnitarMoveCommand(std::int32_t id_who, std::int32_t id_where,
                                       std::int32_t id_view_parent, bool anim);
    CommandPtr CreateUnitarTurnCardCommand(std::int32_t id_who);
    // One card drawn.
    CommandPtr CreateShiftDeckCommand();
    // `times` (2 or 3) cards drawn as one command; any other value draws one.
    CommandPtr CreateShiftDeckCommand(std::int32_t times);
    // The waste recycled into the stock.
    CommandPtr CreateTurnDeckCommand();
    // A stored solution as commands (no scoring), for the list player. The view parent of each
    // move is looked up now, before any of it runs.
    std::vector<CommandPtr> ConvertContractCommandToICommand(
        const std::vector<SolitaireEngine::ContractCommand>& contractComands, bool isOneCard);

    bool IsIdInThronOrThronBase(std::int32_t id);
    bool IsIdInCommunityOrCommunityBase(std::int32_t id);
    bool GetThronCardMove(std::int32_t id);
    bool GetCommunityCardMove(std::int32_t id);

    SolitaireEngine::Solitaire* solitaire;
    IManagerBaseCommands* manager;
    IViewBaseCommands* viewer;

private:
    ViewParentOf viewParentOf_;
};

}  // namespace ManagerUtils
