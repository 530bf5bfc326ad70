#pragma once

#include <cstdint>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

class CardItem;
class SolitaireStageViewHelperClass;

// The auto-complete loop of the table on screen: it plays the exposed column cards through the
// stage controller until nothing is left to play, it is stopped, or a new deal, a restart or the
// end of the table begins. Its routine runs on the table ("auto-complete"). Main thread only.
class TableAutoComplete {
public:
    explicit TableAutoComplete(SolitaireStageViewHelperClass& table) : table_(table) {}

    // The bottom card of every column that holds one.
    std::vector<CardItem*> Exposed() const;
    // Starts the loop over; a loop already running gives way to the new one.
    void Start();
    void Stop() { active_ = false; }
    bool Active() const { return active_; }

private:
    Platform::Routine Loop(std::uint64_t generation);

    SolitaireStageViewHelperClass& table_;
    Platform::RoutineHandle routine_;
    std::uint64_t generation_ = 0;
    bool active_ = false;
};
