#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/WindowData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace Frame {

// The pop-up service of the game's windows. The windows are objects of the stage scene, set
// here as references; showing one activates it under `holder` and lets the animator slide it
// in. Lives on the scene object "PopUpWindow".
class PopUpManager : public Platform::Component {
public:
    static constexpr const char* kObjectName = "PopUpWindow";
    using Direction = PopUpAnimator::Direction;

    // The manager of the scene's "PopUpWindow" object, or nullptr when the scene has none.
    static PopUpManager* Instance();

    Platform::Handle<Platform::GameObject> holder;
    Platform::Handle<PopUpAnimator> animator;
    Platform::Handle<Platform::GameObject> settingScreen, SkinShopScreen, LuckPanelScreen,
        RewardPanelScreen, dialogScreen, winEffectScreen, winNormalScreen, ShowRewardScreen,
        DrawCashToMoneyScreen, DrawGoldToMoneyScreen, winDailyScreen, guideScreen, _dialyTaskScreen,
        _achivementTaskScreen, _onlineTaskScreen, _changeAgainScreen, _nextLoginGiftScreen;
    Platform::Handle<Platform::GameObject> calendarScreen, statsScreen;
    // The rules window (the window settings' rule template).
    Platform::Handle<Platform::GameObject> rulePref;
    // The main menu, opened by the display's menu button.
    Platform::Handle<Platform::GameObject> mainMenuScreen;
    // Two frames, one per orientation; exactly one is active.
    std::array<Platform::Handle<Platform::GameObject>, 2> flayFrame;
    Platform::Handle<Platform::GameObject> _topRoot;

    void Show(Platform::GameObject& window, Direction direction,
              std::function<void()> onClosed = {});
    // Closes the last window; when the back key counted it, takes its count off.
    void Close();
    // Marks `window`, just opened, as one the back key closes (the windows opened outside the
    // show operations call it themselves).
    void CountForBackKey(Platform::GameObject& window);
    // The window on top of the open windows, or nullptr when none shows.
    Platform::GameObject* TopWindow() const;
    // Whether the back key closes `window` by itself (the menu, the settings, the shop...);
    // false for a dialog, a reward or a result, which the back key answers with their own way
    // out.
    bool ClosesByBackKey(const Platform::GameObject& window) const;
    // How many open windows the back key closes by itself.
    std::size_t BackKeyWindows() const;
    // Activates `window` itself under `holder` and returns it.
    Platform::GameObject& SpawnPref(Platform::GameObject& window, Platform::GameObject& holder);
    void SetFlayFrame(int index);
    Platform::GameObject* GetTopRoot() const { return _topRoot.Get(); }

    // The show operations. Each does nothing when its window is missing or already open; those
    // the back key may close count one on the back-key counter when the window opens.
    void ShowMainMenu();
    void ShowSettings();
    void ShowSkinShop();
    void ShowLuckPanel();
    void ShowRule();
    void ShowChangeAgainScreen();
    void ShowDrawCashToMoneyScreen();
    void ShowDrawGoldToMoneyScreen();
    void ShowGuideScreen();
    void ShowWin(std::function<void()> onClosed);
    void ShowResult(std::string title, std::vector<UserWindow::ResultTextLineData> lines,
                    bool isAwarded, std::vector<UserWindow::ResultButtonData> buttons);
    void ShowScroll(std::string title, std::vector<UserWindow::ResultTextLineData> lines,
                    bool isAwarded, std::vector<UserWindow::ResultButtonData> buttons);
    void ShowDialog(std::string head, std::string info,
                    std::vector<UserWindow::ResultButtonData> buttons, bool needLookAD = false,
                    Platform::UI::Text::Align alignment = Platform::UI::Text::Align::MiddleCenter);
    // A window of the scene that has no show operation of its own (the manual, the
    // statistics, the calendar, the menu): opened by the controls that lead to it, counted for
    // the back key, closed with Close().
    void ShowWindow(Platform::GameObject& window, Direction direction = Direction::Central);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The open windows the back key closes by itself, in opening order.
    std::vector<Platform::Handle<Platform::GameObject>> counted_;
    void DropHiddenCounts();
    // Places and opens `window` unless it is missing or already open; `prepare` runs between
    // the two. Returns whether it opened.
    bool Open(Platform::GameObject* window, bool back, Direction direction,
              const std::function<void(Platform::GameObject&)>& prepare = {},
              std::function<void()> onClosed = {});
};

}  // namespace Frame
