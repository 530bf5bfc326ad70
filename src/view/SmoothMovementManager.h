#pragma once

#include "platform/core/Component.h"

// The smoothing time of every card flight. One per table; each flying card reads it in every
// frame, so a change of speed also changes the flights already under way.
class SmoothMovementManager : public Platform::Component {
public:
    enum class Speed {
        Deal = 0,
        Deck = 1,
        Move = 2,
        Undo = 3,
        Hint = 4,
        AutoComplete = 5,
        Solution1x = 6,
        Solution2x = 7,
        Solution3x = 8,
    };

    // The one on the table, or null.
    static SmoothMovementManager* instance();

    float smoothTimeMove = 10.0f;
    // A flying card closer than this to its target lands.
    float distMove = 5.0f;
    Speed currentSpeedType = Speed::Move;
    // Smoothing times per speed, in seconds (a flight takes about four of them).
    float speedDeal = 0.07f;
    float speedDeck = 0.06f;
    float speedMove = 0.05f;
    float speedUndo = 0.05f;
    // Slow enough to follow: the hint's card takes about half a second to its place.
    float speedHint = 0.14f;
    float speedAutoComplete = 0.045f;
    float speedSolution1x = 0.12f;
    float speedSolution2x = 0.08f;
    float speedSolution3x = 0.05f;

    float GetSmoothSpeed() const { return smoothTimeMove; }
    float GetDistanceMove() const { return distMove; }
    // Selects a speed class for every flight from now on (and those under way).
    void SetSpeed(Speed type);

protected:
    void Awake() override;
    void OnDestroy() override;
};
