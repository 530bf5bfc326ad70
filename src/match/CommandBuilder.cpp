/*
 * Builds commands without running them: each step pairs a command on the manager, which changes
 * the engine's game, with one on the viewer, which shows the same change. Player moves may also
 * carry a card turn and a score, while stored solutions are translated step by step from the bare
 * moves, turns and draws. The Solitaire is only queried here, so conditions and parents reflect
 * the deal as it stands when a command is built.
 */
#include "match/CommandBuilder.h"

#include "engine/Solitaire.h"
#include "match/Commands.h"

namespace ManagerUtils {

using SolitaireEngine::ContractCommand;

CommandPtr CommandBuilder::CreateMoveCardAndTryOpenParentCommand(std::int32_t id_who,
                                                                 std::int32_t id_where,
                                                                 std::int32_t id_view_parent,
                                                                 bool isOpen, bool anim) {
    // The parent the card leaves is read now, so the command has to be built while the card still
    // lies there.
    CommandPtr engineHalf = std::make_shared<MoveCardSolitCommand>(*manager, id_who, id_where,
                                                                   solitaire->GetParentID(id_who));
    CommandPtr viewHalf =
        std::make_shared<MoveCardCommand>(*viewer, id_who, id_where, id_view_parent, anim);
    const int below = solitaire->ShouldOpenDownCard(id_who);
    // NULL_CARD means the move uncovers nothing to turn. Otherwise each half gets its own turn, so
    // that game and picture change together: the engine turns the card it named itself, the view
    // turns id_view_parent.
    if (below != SolitaireEngine::Data::NULL_CARD && !isOpen) {
        engineHalf = Pair(engineHalf, std::make_shared<TurnCardSolitCommand>(*manager, below));
        viewHalf =
            Pair(viewHalf, std::make_shared<TurnCardCommand>(*viewer, id_view_parent, isOpen));
    }
    CommandPtr move = Pair(engineHalf, viewHalf);
    // The score and the mark travel together, since the mark is what stops a second payment. A
    // card's first move to a foundation adds LOW_PAYMENT, 1; once GetThronCardMove answers true
    // for it, a further move there is returned as the plain move.
    if (IsIdInThronOrThronBase(id_where) && !GetThronCardMove(id_who)) {
        return Pair(move, Pair(std::make_shared<ScoringCommand>(*manager, LOW_PAYMENT, id_where),
                               std::make_shared<SetThronCradCommand>(*manager, id_who)));
    }
    return move;
}

CommandPtr CommandBuilder::CreateUnitarMoveCommand(std::int32_t id_who, std::int32_t id_where,
                                                   std::int32_t id_view_parent, bool anim) {
    return Pair(std::make_shared<MoveCardSolitCommand>(*manager, id_who, id_where,
                                                       solitaire->GetParentID(id_who)),
                std::make_shared<MoveCardCommand>(*viewer, id_who, id_where, id_view_parent, anim));
}

CommandPtr CommandBuilder::CreateUnitarTurnCardCommand(std::int32_t id_who) {
    return Pair(std::make_shared<TurnCardSolitCommand>(*manager, id_who),
                std::make_shared<TurnCardCommand>(*viewer, id_who, true));
}

CommandPtr CommandBuilder::CreateShiftDeckCommand() {
    return Pair(std::make_shared<ShiftDeckSolitCommand>(*manager),
                std::make_shared<ShiftDeckCommand>(*viewer, true));
}

CommandPtr CommandBuilder::CreateShiftDeckCommand(std::int32_t times) {
    if (times == 2) return Pair(CreateShiftDeckCommand(), CreateShiftDeckCommand());
    // Pairs nest because each holds two commands: three draws become one draw paired with a pair
    // of draws, and the caller still gets a single command.
    if (times == 3)
        return Pair(CreateShiftDeckCommand(),
                    Pair(CreateShiftDeckCommand(), CreateShiftDeckCommand()));
    return CreateShiftDeckCommand();
}

CommandPtr CommandBuilder::CreateTurnDeckCommand() {
    return Pair(std::make_shared<TurnDeckSolitCommand>(*manager),
                std::make_shared<TurnDeckCommand>(*viewer, true));
}

std::vector<CommandPtr> CommandBuilder::ConvertContractCommandToICommand(
    const std::vector<ContractCommand>& contractComands, bool isOneCard) {
    using State = ContractCommand::State;
    std::vector<CommandPtr> list;
    // Decides how many list entries a multiple draw takes. For three cards, isOneCard gives three
    // entries that can be played one by one; otherwise a single entry draws all three.
    const auto draws = [&](int n) {
        if (isOneCard) {
            for (int i = 0; i < n; ++i)
                list.push_back(CreateShiftDeckCommand());
        } else {
            list.push_back(CreateShiftDeckCommand(n));
        }
    };
    for (const ContractCommand& c : contractComands) {
        switch (c.action) {
            case State::Move: {
                const std::int32_t parent =
                    viewParentOf_ ? viewParentOf_(c.idFrom) : solitaire->GetParentID(c.idFrom);
                list.push_back(CreateUnitarMoveCommand(c.idFrom, c.idTo, parent, true));
                break;
            }
            case State::TurnCard:
                list.push_back(CreateUnitarTurnCardCommand(c.idFrom));
                break;
            case State::ShiftDeckOnece:
                list.push_back(CreateShiftDeckCommand());
                break;
            case State::ShiftDeckTwice:
                draws(2);
                break;
            case State::ShiftDeckThird:
                draws(3);
                break;
            case State::ReverseDeck:
                list.push_back(CreateTurnDeckCommand());
                break;
            // Other actions add nothing, so the list's length need not match the number of
            // contract commands, and positions in the two cannot be matched up.
            default:
                break;
        }
    }
    return list;
}

// This and the three queries below ask the engine afresh on each call; no answer is kept here.
bool CommandBuilder::IsIdInThronOrThronBase(std::int32_t id) {
    return solitaire->IsIdInThronOrThronBase(id);
}
bool CommandBuilder::IsIdInCommunityOrCommunityBase(std::int32_t id) {
    return solitaire->IsIdInCommunityOrCommunityBase(id);
}
bool CommandBuilder::GetThronCardMove(std::int32_t id) {
    return solitaire->GetThronCardMove(id);
}
bool CommandBuilder::GetCommunityCardMove(std::int32_t id) {
    return solitaire->GetCommunityCardMove(id);
}

}  // namespace ManagerUtils
