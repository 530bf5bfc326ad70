#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/script/GameScript.h"
#include "platform/core/Component.h"
#include "platform/core/HookTable.h"
#include "platform/routines/Routine.h"

namespace Platform {
struct AppContext;
}

namespace App {

// What the script player needs of the table; the stage fills it in once the table exists.
struct ScriptTable {
    // True once a deal lies on the table and takes input.
    std::function<bool()> ready;
    // True while cards fly or are dealt: each gesture waits for a quiet table before it starts.
    std::function<bool()> busy;
    // True once a press would reach the table, the deal may still be running; and what a press
    // during the deal does first, laying the rest of it down at once. A gesture step does the
    // same, so a script (the start-up probe among them) never waits for a deal to play out.
    // Both may be empty: the script then waits for the deal's end.
    std::function<bool()> takesInput;
    std::function<void()> finishDeal;
    // A screen pixel where a press lands on object `id` (a card's visible part, a pile's place);
    // nullopt when the table holds no such object.
    std::function<std::optional<glm::vec2>(std::int32_t id)> screenPointOf;
    // The table and the counters in the dump form; its "piles" (each pile id as text with its
    // cards bottom up, each [id, face up]) is what the steps are checked against.
    std::function<nlohmann::ordered_json()> dump;

    Platform::HookTable hookTable() const {
        using Platform::Required;
        return {"ScriptTable",
                {Required("ready", ready), Required("busy", busy),
                 Required("takesInput", takesInput), Required("finishDeal", finishDeal),
                 Required("screenPointOf", screenPointOf), Required("dump", dump)}};
    }
};

// Plays a script at the table through real pointer input: every tap, drag and press goes
// through the input queue and the UI's event system exactly like a finger's, so a script
// exercises the same path as a player. Lives on an object that survives scene loads.
//
// A step that cannot be carried out (an id not on the table, a button not found, a file that
// cannot be written) or whose result is not what it asked for (a tapped card that stayed, a
// dragged card that landed elsewhere, a stock tap that drew nothing, an `expect` that does not
// hold: a window or the gift box over the table takes gestures without a sound) stops the
// script with the line number and the reason in the log, naming where the card lies instead,
// sets the exit code to 3 and quits. `quit` or the end of the script quits with the code
// unchanged.
class ScriptPlayer : public Platform::Component {
public:
    static constexpr int kFailureExitCode = 3;
    // How long a step waits for the table to be ready and quiet before it gives up.
    static constexpr double kSettleTimeout = 20.0;

    ScriptPlayer(GameScript script, Platform::AppContext& app)
        : script_(std::move(script)), app_(&app) {}

    // The table's side; until it is set (and reports ready) the script waits.
    static void SetTable(ScriptTable table);
    static void ClearTable();
    // The table lent now (empty functions when none is).
    static const ScriptTable& Table();

    void Start() override;

    // Whether the script stopped on a step it could not carry out.
    bool failed() const { return failed_; }

private:
    Platform::Routine Play();
    // Waits until the table is quiet or kSettleTimeout has passed.
    Platform::Routine Settle();
    void Fail(const GameScript::Step& step, const std::string& reason);
    std::optional<glm::vec2> ButtonPoint(const std::string& name) const;
    bool WriteDump(const std::string& path) const;

    GameScript script_;
    Platform::AppContext* app_;
    bool failed_ = false;
    // Set by a screenshot's completion.
    int screenshotState_ = 0;  // 0 none pending, 1 pending, 2 written, 3 failed
};

}  // namespace App
