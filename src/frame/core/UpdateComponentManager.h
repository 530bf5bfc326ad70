#pragma once

#include <array>
#include <vector>

#include "frame/core/Singleton.h"

namespace Frame {

class IUpdateComponent {
public:
    virtual ~IUpdateComponent() = default;
    virtual void UpdateM(float deltaTime, float fixedDeltaTime, float realDeltaTime) = 0;
};

enum UPDATE_SPACE { NONE = 0, TWENTIETH = 1, TENTH = 2, HALF_SECOND = 3, SECOND = 4, MINUTE = 5 };

// Steps registered components at cadences of real time. Each cadence adds the real delta to
// its accumulator and, once that is strictly above the interval, steps its "always" list and
// then its normal list with the frame's own deltas, keeping the remainder. Lists hold
// non-owning pointers: a component calls DelUpdateComponent before it goes. Main thread only.
class UpdateComponentManager : public Singleton<UpdateComponentManager> {
public:
    static constexpr float noneSpace = 0.01f;
    static constexpr float twentiethSpace = 0.05f;
    static constexpr float tenthSpace = 0.1f;
    static constexpr float halfSecondSpace = 0.5f;
    static constexpr float secondSpace = 1.0f;
    static constexpr float minuteSpace = 60.0f;

    // Appends (no duplicate check); a cadence outside 0..5 is ignored.
    void AddUpdateComponent(IUpdateComponent* component, int space);
    void AddAlwaysUpdateComponent(IUpdateComponent* component, int space);
    // Queues the removal for the start of the next update (safe from inside UpdateM).
    void DelUpdateComponent(IUpdateComponent* component);
    // Empties the normal lists; the always lists and pending removals stay.
    void Clear();
    // One step. An exception from a component leaves the rest of the step undone and passes on.
    void update(float deltaTime, float fixedDeltaTime, float realDeltaTime);

private:
    static constexpr std::array<float, 6> kSpaces{noneSpace,       twentiethSpace, tenthSpace,
                                                  halfSecondSpace, secondSpace,    minuteSpace};
    static void StepList(std::vector<IUpdateComponent*>& list, float d, float f, float r);

    std::array<std::vector<IUpdateComponent*>, 6> lists_;
    std::array<std::vector<IUpdateComponent*>, 6> alwaysLists_;
    std::vector<IUpdateComponent*> listRemoveComponents;
    std::array<float, 6> times_{};  // noneTimes .. minuteTimes
};

}  // namespace Frame
