/*
 * Plays a parsed script against the table, one step at a time, as a coroutine that Start()
 * launches. For a step that touches the table, Play() first lets it settle and, where the result
 * is checked, takes a snapshot of the dump's "piles". It then pushes pointer or key events into
 * the engine's input queue, settles again and has Missed() compare the two snapshots. The table is
 * reached through a set of hooks shared by the whole program, which may be set, replaced or
 * cleared while a script runs, so they are tested again after waiting. Fail() records the first
 * failure and asks the engine to quit.
 */
#include "app/script/ScriptPlayer.h"

#include <filesystem>
#include <fstream>

#include "engine/PileId.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Keys.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/AppHost.h"

namespace App {

using namespace Platform;
using SolitaireEngine::PileId;

namespace {
// Shared by all players and lent through the static SetTable() and ClearTable(). Any hook may be
// empty, and calling an empty std::function throws, hence the tests before the calls below.
ScriptTable table;

// Frames a drag takes from the card to its target: enough moves for the event system to see a
// drag start and for the card to follow.
constexpr int kDragSteps = 8;

// Asks for screenPointOf as well, because Play() calls that hook without a test of its own once
// the table is quiet. The dump hook is not part of this and is tested separately.
bool TableReady() {
    return table.ready && table.ready() && table.screenPointOf;
}
// A table without a busy hook counts as quiet as soon as it is ready.
bool TableQuiet() {
    return TableReady() && !(table.busy && table.busy());
}

// Where cards lie, read from the dump's "piles": each pile id (as text) with its cards from the
// bottom up, each card [id, face up].
using Piles = nlohmann::ordered_json;

// The index counts from the bottom of the pile, so 0 is the bottom card.
struct Place {
    std::int32_t pile = 0;
    std::size_t index = 0;
};

// Searches pile by pile and stops at the first match. A dump without "piles" arrives here as a
// JSON null, since operator[] on a mutable object adds the missing key, and then no card is found.
std::optional<Place> Where(const Piles& piles, std::int32_t card) {
    if (!piles.is_object()) return std::nullopt;
    for (const auto& [key, cards] : piles.items()) {
        if (!cards.is_array()) continue;
        // The key becomes a number only on a match; std::stol throws on text that does not begin
        // with one, so pile keys must be decimal ids.
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i].is_array() && !cards[i].empty() && cards[i][0] == card)
                return Place{static_cast<std::int32_t>(std::stol(key)), i};
    }
    return std::nullopt;
}

std::string PileName(std::int32_t pile) {
    if (!PileId::IsPile(pile)) return "pile " + std::to_string(pile);
    const std::string name = PileId::SpokenName(pile);
    return pile == PileId::Stock || pile == PileId::Waste ? "the " + name : name;
}

// Positive ids are cards and the rest are piles: 12 gives "card 12", while a pile's name is
// followed by its id in brackets, so the message can be matched to the script.
std::string Named(std::int32_t id) {
    return id > 0 ? "card " + std::to_string(id) : PileName(id) + " (" + std::to_string(id) + ")";
}

// Where `card` lies, in words: "card 12 lies on card 40 in column 3" or "... at the bottom of
// the waste".
std::string Describe(const Piles& piles, std::int32_t card) {
    const auto at = Where(piles, card);
    if (!at) return "card " + std::to_string(card) + " is not on the table";
    const std::string pile = PileName(at->pile) + " (" + std::to_string(at->pile) + ")";
    if (at->index == 0) return "card " + std::to_string(card) + " lies at the bottom of " + pile;
    // The index is at least 1 here, as the bottom card has returned above. The lookup on a const
    // object needs an existing key, which holds because Where() has just read the pile id from it.
    const auto below = piles[std::to_string(at->pile)][at->index - 1][0].get<std::int32_t>();
    return "card " + std::to_string(card) + " lies on card " + std::to_string(below) + " in " +
           pile;
}

// Whether `card` lies on `place`: directly on that card, or anywhere in that pile.
bool LiesOn(const Piles& piles, std::int32_t card, std::int32_t place) {
    const auto at = Where(piles, card);
    if (!at) return false;
    if (place < 0) return at->pile == place;
    const auto under = Where(piles, place);
    // In a pile [[40, true], [12, true]] card 12 has index 1 and card 40 index 0, so 12 lies on 40
    // (0 + 1 == 1) but 40 does not lie on 12. A card further up the same pile does not count
    // either.
    return under && under->pile == at->pile && under->index + 1 == at->index;
}

// Gives 0 for a missing pile, so the failure message can be built from any dump.
std::size_t PileSize(const Piles& piles, std::int32_t pile) {
    const auto it = piles.find(std::to_string(pile));
    return it != piles.end() && it->is_array() ? it->size() : 0;
}

// Why the table after a step is not what the step asked for, or nullopt when it is.
std::optional<std::string> Missed(const GameScript::Step& step, const Piles& before,
                                  const Piles& after) {
    using Kind = GameScript::Step::Kind;
    // "tap -100" is judged like "stock", which gives it the message with the two pile sizes.
    const bool stock =
        step.kind == Kind::Stock || (step.kind == Kind::Tap && step.id == PileId::Stock);
    if (stock) {
        // Any difference will do, so drawing cards and turning the waste over both pass.
        if (before != after) return std::nullopt;
        return "the stock drew nothing (" + std::to_string(PileSize(after, PileId::Stock)) +
               " in the stock, " + std::to_string(PileSize(after, PileId::Waste)) +
               " in the waste)";
    }
    switch (step.kind) {
        case Kind::Tap: {
            if (step.id < 0) {
                if (before != after) return std::nullopt;
                return "tapping " + Named(step.id) + " changed nothing on the table";
            }
            const auto was = Where(before, step.id);
            const auto is = Where(after, step.id);
            // A move means another pile: from column 3 to column 5 passes, a new position within
            // column 3 does not. A card absent from either snapshot fails too.
            if (was && is && was->pile != is->pile) return std::nullopt;
            return "card " + std::to_string(step.id) + " did not move: " + Describe(after, step.id);
        }
        case Kind::Drag:
        case Kind::Expect:
            // Only the table afterwards counts here; where the card lay before the step plays no
            // part.
            if (LiesOn(after, step.id, step.target)) return std::nullopt;
            return Describe(after, step.id) + ", not on " + Named(step.target);
        default:
            return std::nullopt;
    }
}

// A finger down and up again a frame later, as a quick tap is seen.
Routine TapAt(InputQueue& input, glm::vec2 at) {
    input.Push(InputEvent::PointerDown(at.x, at.y));
    // Press and release fall in different frames; the wait after the release gives the event
    // system a frame to handle it before the script goes on.
    co_await NextFrame{};
    input.Push(InputEvent::PointerUp(at.x, at.y));
    co_await NextFrame{};
}
}  // namespace

void ScriptPlayer::SetTable(ScriptTable t) {
    table = std::move(t);
}

// From here on TableReady() is false, so a gesture step waits in Settle() until another table is
// set or its time runs out.
void ScriptPlayer::ClearTable() {
    table = {};
}

const ScriptTable& ScriptPlayer::Table() {
    return table;
}

void ScriptPlayer::Start() {
    gameObject().DontDestroyOnLoad();
    StartRoutine(Play());
}

// This neither throws nor ends the routine, so Play() must co_return right after each call or it
// would go on to the next step.
void ScriptPlayer::Fail(const GameScript::Step& step, const std::string& reason) {
    failed_ = true;
    Log::Error("script stopped at line {}: {}", step.line, reason);
    app_->exitCode = kFailureExitCode;
    engine().Quit();
}

std::optional<glm::vec2> ScriptPlayer::ButtonPoint(const std::string& name) const {
    GameObject* object = engine().Find(name);
    if (!object) return std::nullopt;
    auto* rt = object->GetComponent<UI::RectTransform>();
    const UI::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return std::nullopt;
    const auto corners = rt->WorldCorners();
    // Corners 0 and 2 are opposite, so half their sum is the middle: (100, 40) and (300, 80) give
    // (200, 60), still in canvas units before the conversion to screen pixels.
    return canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
}

bool ScriptPlayer::WriteDump(const std::string& path) const {
    if (!table.dump) return false;
    const std::string text = table.dump().dump() + "\n";
    // Written beside and renamed, so a reader polling the file never sees half a dump.
    const std::filesystem::path target(path);
    const std::filesystem::path temporary = target.string() + ".part";
    {
        // The inner block closes the stream before the rename, since Windows may refuse to rename
        // a file that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Flushing brings out a write error, such as a full disk, while the old target is still in
        // place.
        out.flush();
        if (!out) return false;
    }
    // With an error_code the rename reports failure through the return value instead of throwing
    // inside the routine.
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    return !ec;
}

// Returns the same way whether the table settled or the time ran out, so the caller must ask
// TableQuiet() afterwards. On a quiet table it returns without waiting a frame.
Routine ScriptPlayer::Settle() {
    const double until = engine().time().realtimeSinceStartup() + kSettleTimeout;
    // A deal met on the way (it may begin a frame after the table takes input) is laid down
    // at once, as the press would.
    while (!TableQuiet() && engine().time().realtimeSinceStartup() < until) {
        // Runs again in each frame until the table is quiet, so finishDeal must bear being called
        // repeatedly.
        if (table.takesInput && table.finishDeal && table.takesInput()) table.finishDeal();
        co_await NextFrame{};
    }
}

Routine ScriptPlayer::Play() {
    using Kind = GameScript::Step::Kind;
    auto& input = engine().input();
    for (const GameScript::Step& step : script_.steps) {
        // The result of these four kinds is compared with the table afterwards. A press or a key
        // is sent without such a check.
        const bool checked = step.kind == Kind::Tap || step.kind == Kind::Drag ||
                             step.kind == Kind::Stock || step.kind == Kind::Expect;
        // A dump waits too, so it shows a table at rest. A screenshot does not: after a press or a
        // key it may catch cards in flight unless "wait until-idle" comes first.
        const bool gesture = checked || step.kind == Kind::Press || step.kind == Kind::Key ||
                             step.kind == Kind::Dump || (step.kind == Kind::Wait && step.untilIdle);
        if (gesture) {
            co_await Settle();
            if (!TableQuiet()) {
                Fail(step, "the table did not come to rest");
                co_return;
            }
        }
        Piles before;
        if (checked) {
            if (!table.dump) {
                Fail(step, "the table cannot tell where its cards lie");
                co_return;
            }
            // Taken after settling, so the end of a deal or an earlier flight is not mistaken for
            // this step's effect.
            before = table.dump()["piles"];
        }
        switch (step.kind) {
            case Kind::Tap:
            case Kind::Stock: {
                // A stock step carries no id of its own, so the pile's id is filled in here.
                const std::int32_t id = step.kind == Kind::Stock ? PileId::Stock : step.id;
                const auto at = table.screenPointOf(id);
                if (!at) {
                    Fail(step, "no object " + std::to_string(id) + " on the table");
                    co_return;
                }
                co_await TapAt(input, *at);
                break;
            }
            case Kind::Drag: {
                // Both points are looked up before the press, while the table is still at rest. If
                // both are missing, the message names the dragged card.
                const auto from = table.screenPointOf(step.id);
                const auto to = table.screenPointOf(step.target);
                if (!from || !to) {
                    Fail(step, "no object " + std::to_string(from ? step.target : step.id) +
                                   " on the table");
                    co_return;
                }
                input.Push(InputEvent::PointerDown(from->x, from->y));
                for (int i = 1; i <= kDragSteps; ++i) {
                    co_await NextFrame{};
                    // From x = 100 to x = 180 the moves go to 110, 120 and so on up to 180, so the
                    // pointer is already on the target a frame before the release.
                    const glm::vec2 p = *from + (*to - *from) * (float(i) / kDragSteps);
                    input.Push(InputEvent::PointerMove(p.x, p.y));
                }
                co_await NextFrame{};
                input.Push(InputEvent::PointerUp(to->x, to->y));
                co_await NextFrame{};
                break;
            }
            case Kind::Press: {
                const auto at = ButtonPoint(step.text);
                if (!at) {
                    Fail(step, "no button named '" + step.text + "' on the screen");
                    co_return;
                }
                co_await TapAt(input, *at);
                break;
            }
            case Kind::Key:
                input.Push(InputEvent::KeyDown(step.id, step.mods));
                co_await NextFrame{};
                input.Push(InputEvent::KeyUp(step.id, step.mods));
                co_await NextFrame{};
                break;
            case Kind::Expect:
                // Nothing to send: the comparison after the switch does the work.
                break;
            case Kind::Wait:
                // until-idle has waited above, before the switch.
                if (!step.untilIdle) co_await WaitForSeconds{step.seconds};
                break;
            case Kind::Screenshot: {
                if (!app_->requestScreenshot) {
                    Fail(step, "screenshots are not available here");
                    co_return;
                }
                // Set before the request, because a callback that ran at once would otherwise have
                // its result overwritten by 1 and the wait below would not end.
                screenshotState_ = 1;
                app_->requestScreenshot(step.text,
                                        [this](bool ok) { screenshotState_ = ok ? 2 : 3; });
                auto written = [this] { return screenshotState_ != 1; };
                // This wait has no time limit, so the host must call back on failure as well as on
                // success.
                co_await WaitUntil(written);
                if (screenshotState_ == 3) {
                    Fail(step, "could not write " + step.text);
                    co_return;
                }
                break;
            }
            case Kind::Dump:
                if (!WriteDump(step.text)) {
                    Fail(step, "could not write " + step.text);
                    co_return;
                }
                break;
            case Kind::Quit:
                engine().Quit();
                co_return;
        }
        if (checked) {
            // A gesture's move may take a frame to start and the cards a while to land; judge
            // the table once it is at rest.
            co_await NextFrame{};
            co_await Settle();
            if (!TableQuiet()) {
                Fail(step, "the table did not come to rest");
                co_return;
            }
            if (const auto missed = Missed(step, before, table.dump()["piles"])) {
                Fail(step, *missed);
                co_return;
            }
        }
    }
    engine().Quit();
}

}  // namespace App
