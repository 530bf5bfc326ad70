#pragma once

#include <functional>
#include <vector>

#include "match/CommandListExecutor.h"
#include "platform/core/Component.h"

// Plays a list of commands at a steady pace, one on every tenth frame, so that each hint flight
// or solution move can be followed by eye. One in the stage scene.
class CommandListUpdater : public Platform::Component {
public:
    using Action = std::function<void()>;
    static constexpr int FRAME_STEP = 10;

    // The scene's object; null when there is none (while awake).
    static CommandListUpdater* instanse;

    // Queues `list` after anything still queued, keeps both actions (either may be empty) and
    // un-pauses.
    void ExecuteList(const std::vector<ManagerUtils::CommandPtr>& list, Action onCommandExecuted,
                     Action onListExecuted);
    void Pause() { pause = true; }
    void Continue() { pause = false; }
    // Drops the queue and forgets both actions.
    void Reset();
    // Ends the current list now: reports its end when an action is set.
    void stop();
    // One step of the pacing; the per-frame update calls it with the frame number.
    void Step(std::uint64_t frameCount);

    ManagerUtils::CommandListExecutor executor;
    Action onCommandExecuted;
    Action onCommandsListExecuted;
    bool pause = false;
    bool is_hints_anim = false;

protected:
    void Awake() override { instanse = this; }
    void OnDestroy() override {
        if (instanse == this) instanse = nullptr;
    }
    void Update() override;
};
