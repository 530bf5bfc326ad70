#include "app/script/ScriptPlayer.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputEvent.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/AppHost.h"

namespace App {

using namespace Platform;

namespace {
ScriptTable table;

// Frames a drag takes from the card to its target: enough moves for the event system to see a
// drag start and for the card to follow.
constexpr int kDragSteps = 8;

bool TableReady() {
    return table.ready && table.ready() && table.screenPointOf;
}
bool TableQuiet() {
    return TableReady() && !(table.busy && table.busy());
}

// A finger down and up again a frame later, as a quick tap is seen.
Routine TapAt(InputQueue& input, glm::vec2 at) {
    input.Push(InputEvent::PointerDown(at.x, at.y));
    co_await NextFrame{};
    input.Push(InputEvent::PointerUp(at.x, at.y));
    co_await NextFrame{};
}
}  // namespace

void ScriptPlayer::SetTable(ScriptTable t) {
    table = std::move(t);
}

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
    return canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
}

bool ScriptPlayer::WriteDump(const std::string& path) const {
    if (!table.dump) return false;
    const std::string text = table.dump().dump() + "\n";
    // Written beside and renamed, so a reader polling the file never sees half a dump.
    const std::filesystem::path target(path);
    const std::filesystem::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    return !ec;
}

Routine ScriptPlayer::Play() {
    using Kind = GameScript::Step::Kind;
    auto& input = engine().input();
    for (const GameScript::Step& step : script_.steps) {
        const bool gesture = step.kind == Kind::Tap || step.kind == Kind::Drag ||
                             step.kind == Kind::Stock || step.kind == Kind::Press ||
                             step.kind == Kind::Dump;
        if (gesture) {
            const double until = engine().time().realtimeSinceStartup() + kSettleTimeout;
            auto settled = [until, this] {
                return TableQuiet() || engine().time().realtimeSinceStartup() >= until;
            };
            co_await WaitUntil(settled);
            if (!TableQuiet()) {
                Fail(step, "the table did not come to rest");
                co_return;
            }
        }
        switch (step.kind) {
            case Kind::Tap:
            case Kind::Stock: {
                const std::int32_t id = step.kind == Kind::Stock ? -100 : step.id;
                const auto at = table.screenPointOf(id);
                if (!at) {
                    Fail(step, "no object " + std::to_string(id) + " on the table");
                    co_return;
                }
                co_await TapAt(input, *at);
                break;
            }
            case Kind::Drag: {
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
            case Kind::Wait:
                co_await WaitForSeconds{step.seconds};
                break;
            case Kind::Screenshot: {
                if (!app_->requestScreenshot) {
                    Fail(step, "screenshots are not available here");
                    co_return;
                }
                screenshotState_ = 1;
                app_->requestScreenshot(step.text,
                                        [this](bool ok) { screenshotState_ = ok ? 2 : 3; });
                auto written = [this] { return screenshotState_ != 1; };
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
    }
    engine().Quit();
}

}  // namespace App
