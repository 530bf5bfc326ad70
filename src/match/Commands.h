#pragma once

#include <cstdint>

#include "match/ICommand.h"
#include "view/eCardType.h"

class IManagerBaseCommands;
class IViewBaseCommands;

// The halves of a command: engine halves talk to the stage controller, view halves to the table
// view. The receivers must outlive the commands (the controller empties its queues before it
// replaces either).
namespace ManagerUtils {

// Engine: moves card id onto dest_id; undo moves it back onto parent_id.
class MoveCardSolitCommand final : public ICommand {
    IManagerBaseCommands* manager_;

public:
    MoveCardSolitCommand(IManagerBaseCommands& manager, std::int32_t id, std::int32_t dest_id,
                         std::int32_t parent_id)
        : manager_(&manager), id(id), dest_id(dest_id), parent_id(parent_id) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    std::int32_t id, dest_id, parent_id;
};

// View: flies card id onto dest_id, back onto parent_id on undo. While a saved match is being
// rebuilt only its executed mark changes. A second execute, or an undo before any execute, is
// misuse.
class MoveCardCommand final : public ICommand {
    IViewBaseCommands* viewer_;

public:
    MoveCardCommand(IViewBaseCommands& viewer, std::int32_t id, std::int32_t dest_id,
                    std::int32_t parent_id, bool animation)
        : viewer_(&viewer), id(id), dest_id(dest_id), parent_id(parent_id), animation(animation) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    std::int32_t id, dest_id, parent_id;
    bool animation;
};

// Engine: flips card id; undo flips it back.
class TurnCardSolitCommand final : public ICommand {
    IManagerBaseCommands* manager_;

public:
    TurnCardSolitCommand(IManagerBaseCommands& manager, std::int32_t id)
        : manager_(&manager), id(id) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    std::int32_t id;
};

// View: turns card id face up; undo gives it back the face it had when the command was built.
class TurnCardCommand final : public ICommand {
    IViewBaseCommands* viewer_;

public:
    TurnCardCommand(IViewBaseCommands& viewer, std::int32_t id, bool open)
        : viewer_(&viewer), id(id), open(open) {}
    void execute() override;
    void unexecute() override;
    // Kept for the saved-match records; they change nothing.
    void DisableOpen() {}
    bool executed = false;
    std::int32_t id;
    bool open;
    bool lockOpen = false;
    eCardType cardType = eCardType::none;
};

// Engine: draws one stock card; undo puts it back.
class ShiftDeckSolitCommand final : public ICommand {
    IManagerBaseCommands* manager_;

public:
    explicit ShiftDeckSolitCommand(IManagerBaseCommands& manager) : manager_(&manager) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
};

// View: one card from the stock to the waste (forward) or back.
class ShiftDeckCommand final : public ICommand {
    IViewBaseCommands* viewer_;

public:
    ShiftDeckCommand(IViewBaseCommands& viewer, bool forward)
        : viewer_(&viewer), forward(forward) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    bool forward;
};

// Engine: recycles the waste into the stock; undo takes the recycle back.
class TurnDeckSolitCommand final : public ICommand {
    IManagerBaseCommands* manager_;

public:
    explicit TurnDeckSolitCommand(IManagerBaseCommands& manager) : manager_(&manager) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
};

// View: the whole waste back to the stock (forward) or back again.
class TurnDeckCommand final : public ICommand {
    IViewBaseCommands* viewer_;

public:
    TurnDeckCommand(IViewBaseCommands& viewer, bool forward) : viewer_(&viewer), forward(forward) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    bool forward;
};

// Engine: adds score (and gold) and, when whereID is not 0, shows it floating over whereID;
// undo takes the same amount back.
class ScoringCommand final : public ICommand {
    IManagerBaseCommands* manager_;

public:
    ScoringCommand(IManagerBaseCommands& manager, std::int32_t score, std::int32_t whereID)
        : manager_(&manager), score(score), whereID(whereID) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    std::int32_t score, whereID;
};

// Engine: marks card id as paid for its foundation arrival; undo clears the mark.
class SetThronCradCommand final : public ICommand {
    IManagerBaseCommands* manager_;

public:
    SetThronCradCommand(IManagerBaseCommands& manager, std::int32_t id)
        : manager_(&manager), id(id) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    std::int32_t id;
};

// Engine: sets the card's column flag; undo clears it.
class SetCommunityCardCommand final : public ICommand {
    IManagerBaseCommands* manager_;

public:
    SetCommunityCardCommand(IManagerBaseCommands& manager, std::int32_t id)
        : manager_(&manager), id(id) {}
    void execute() override;
    void unexecute() override;
    bool executed = false;
    std::int32_t id;
};

// View: the wobble of a refused move. Never undoable.
class ShakeCardCommand final : public ICommand {
    IViewBaseCommands* viewer_;

public:
    ShakeCardCommand(IViewBaseCommands& viewer, std::int32_t id) : viewer_(&viewer), id(id) {}
    void execute() override;
    void unexecute() override;
    std::int32_t id;
};

// View: a hint, card id flying to dest_id and back. Undo does nothing.
class MoveHintCommand final : public ICommand {
    IViewBaseCommands* viewer_;

public:
    MoveHintCommand(IViewBaseCommands& viewer, std::int32_t id, std::int32_t dest_id)
        : viewer_(&viewer), id(id), dest_id(dest_id) {}
    void execute() override;
    void unexecute() override {}
    std::int32_t id, dest_id;
};

}  // namespace ManagerUtils
