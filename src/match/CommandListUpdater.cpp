/*
 * Paces a queue of commands by frame number. ExecuteList fills the executor, Update hands the
 * current frame to Step, and Step runs at most one command before calling the per-command action.
 * The end is reported on a later step that finds the queue empty.
 */
#include "match/CommandListUpdater.h"

#include "platform/core/Engine.h"

CommandListUpdater* CommandListUpdater::instanse = nullptr;

void CommandListUpdater::ExecuteList(const std::vector<ManagerUtils::CommandPtr>& list,
                                     Action onExecuted, Action onListExecuted) {
    // The actions are replaced while the commands are appended, so a list still playing reports
    // through the new ones.
    onCommandExecuted = std::move(onExecuted);
    onCommandsListExecuted = std::move(onListExecuted);
    for (const auto& command : list)
        executor.Add(command);
    pause = false;
}

void CommandListUpdater::Reset() {
    executor.Reset();
    onCommandExecuted = nullptr;
    onCommandsListExecuted = nullptr;
}

void CommandListUpdater::stop() {
    is_hints_anim = false;
    if (onCommandsListExecuted) {
        Action done = onCommandsListExecuted;
        done();
    }
}

void CommandListUpdater::Step(std::uint64_t frameCount) {
    // Three commands queued before frame 10 run on frames 10, 20 and 30, and the end is reported
    // on 40.
    if (frameCount % FRAME_STEP != 0 || pause) return;
    if (executor.HasNext()) {
        executor.ExecuteNext();
        if (onCommandExecuted) {
            Action each = onCommandExecuted;
            each();
        }
        is_hints_anim = true;
    } else if (is_hints_anim) {
        is_hints_anim = false;
        if (onCommandsListExecuted) {
            // A copy: the action may reset this player and so drop itself.
            Action done = onCommandsListExecuted;
            done();
        }
    }
}

void CommandListUpdater::Update() {
    Step(engine().time().frameCount());
    // A replay steps on frame counts, so its frames must keep coming until it is over.
    if (!pause && (executor.HasNext() || is_hints_anim)) KeepAnimating();
}
