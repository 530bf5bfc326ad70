/*
 * Keeps one table-wide smoothing time: SetSpeed copies the duration of the chosen class into
 * smoothTimeMove, and a file-level pointer gives access to the component that woke last.
 */
#include "view/SmoothMovementManager.h"

namespace {
SmoothMovementManager* gInstance = nullptr;
}

SmoothMovementManager* SmoothMovementManager::instance() {
    return gInstance;
}

void SmoothMovementManager::Awake() {
    gInstance = this;
}

void SmoothMovementManager::OnDestroy() {
    // If another manager has woken since, the pointer is its own and must survive this one's end.
    if (gInstance == this) gInstance = nullptr;
}

void SmoothMovementManager::SetSpeed(Speed type) {
    currentSpeedType = type;
    // The time is copied, so a speed field edited later has no effect until SetSpeed runs again.
    switch (type) {
        case Speed::Deal:
            smoothTimeMove = speedDeal;
            break;
        case Speed::Deck:
            smoothTimeMove = speedDeck;
            break;
        case Speed::Move:
            smoothTimeMove = speedMove;
            break;
        case Speed::Undo:
            smoothTimeMove = speedUndo;
            break;
        case Speed::Hint:
            smoothTimeMove = speedHint;
            break;
        case Speed::AutoComplete:
            smoothTimeMove = speedAutoComplete;
            break;
        case Speed::Solution1x:
            smoothTimeMove = speedSolution1x;
            break;
        case Speed::Solution2x:
            smoothTimeMove = speedSolution2x;
            break;
        case Speed::Solution3x:
            smoothTimeMove = speedSolution3x;
            break;
    }
}
