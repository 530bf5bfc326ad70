#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/WindowData.h"
#include "platform/core/Component.h"
#include "platform/core/HookTable.h"
#include "platform/gfx/Screen.h"
#include "platform/routines/Routine.h"
#include "platform/text/Translate.h"
#include "platform/ui/Text.h"

namespace Frame {

// The end-of-deal result: score, time and moves with their bests, and the buttons that go on.
// Drawn for portrait; in landscape its scaled part shrinks to half.
class ResultWindowScreen : public Platform::Component {
public:
    static constexpr float kPortraitScale = 1.0f;
    static constexpr float kLandscapeScale = 0.5f;
    // The titles of a window opened without one: a won deal, any other end.
    static constexpr const char* kWonTitle = N_("You won!");
    static constexpr const char* kOverTitle = N_("Deal over");
    // Whether the deal just ended set a new best time; set by the stage controller.
    static std::function<bool()> isNewBestTime;
    // The hooks above, for the wiring check; a static hook added here goes into it too.
    static Platform::HookTable staticHooks() {
        return {"ResultWindowScreen", {Platform::Required("isNewBestTime", isNewBestTime)}};
    }

    Platform::Handle<Platform::UI::Text> titleText;
    Platform::Handle<Platform::UI::Text> scoreText, bestScoreText;
    Platform::Handle<Platform::UI::Text> timeText, bestTimeText;
    Platform::Handle<Platform::UI::Text> movesText, bestMovesText;
    Platform::Handle<Platform::GameObject> buttonRoot;
    Platform::Handle<Platform::GameObject> highScoreEffect;
    // What the orientation scale applies to (the window itself when empty).
    Platform::Handle<Platform::UI::RectTransform> scaleRoot;

    // Handed in by whoever builds the window, since the windows sit below the settings record:
    // whether the deal just ended was won (unset: it was not), and the store of what the deal's
    // end changed (unset: nothing is stored).
    std::function<bool()> isGameWon;
    std::function<void()> saveSettings;

    // Keeps the values; isWin is asked of isGameWon now. isAwarded is not used.
    void Init(std::string title, std::vector<UserWindow::ResultTextLineData> lines, bool isAwarded,
              std::vector<UserWindow::ResultButtonData> buttons);
    // Fills the values (line 0 score, 1 time, 2 moves: current in Text1, best in Text2), makes
    // the buttons the first time (later uses hand the new buttons to the same elements), and
    // saves the settings, after the high-score effect when a won deal set a new best time.
    Platform::Routine Build();

    bool isTitle = false, isList = false, isWin = false;
    const std::vector<Platform::Handle<UserWindow::ResultButtonIniter>>& buttonItems() const {
        return items_;
    }

protected:
    void Update() override;

private:
    std::string title_;
    std::vector<UserWindow::ResultTextLineData> lines_;
    std::vector<UserWindow::ResultButtonData> buttons_;
    std::vector<Platform::Handle<UserWindow::ResultButtonIniter>> items_;
    std::optional<Platform::Orientation> checked_;
};

}  // namespace Frame
