#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/ui/RectTransform.h"

namespace Frame {

// One open window of the pop-up service.
struct PopUpData {
    Platform::Handle<Platform::GameObject> Obj;
    Platform::Handle<Platform::UI::RectTransform> RT;
    // Where it slides in from and back to, in the holder's coordinates.
    glm::vec2 Position{0, 0};
    // Run once when the window is finally closed; may be empty.
    std::function<void()> Callback;
};

// The list of open windows and their slides: a window slides from its direction's start
// position to the middle of the holder in 1 / SPEED seconds, and back when it closes.
class PopUpAnimator : public Platform::Component {
public:
    enum class Direction {
        None = 0,
        FromLeft = 1,
        FromRight = 2,
        FromDown = 3,
        FromUp = 4,
        Central = 5
    };
    static constexpr float SPEED = 2.5f;
    static constexpr float kDistance = 2000;
    static glm::vec2 StartPosition(Direction direction);

    // Opens `window` (its object must have a RectTransform): it fills the holder and slides in
    // from `direction`, or shows at once when Central. A window still sliding out is finished
    // first (removed, its callback run); a window still sliding in is put in its place at once.
    void Show(Platform::GameObject& window, Direction direction,
              std::function<void()> onClosed = {});
    // Closes the last open window: at once when it has no slide (None, Central), otherwise by
    // sliding it back out (it is removed, and its callback runs, when the slide ends). A
    // window still sliding in is removed at once; one still sliding out is finished and the
    // window below it is then closed. Nothing with no open window.
    void CloseLastWindow();
    // Hides the last window, runs its callback and removes it from the list.
    void DestroyLastWindow();
    // Whether a window with the same name as `window` is open.
    bool IsPresentWindowInPopUp(const Platform::GameObject& window) const;

    const std::vector<PopUpData>& windows() const { return window; }
    std::size_t windowsCount() const { return window.size(); }
    bool isAnimating = false;
    bool isForvard = false;
    float animationTime = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Step(float deltaTime);
    std::vector<PopUpData> window;
    Platform::Event<Platform::GameObject*, bool>::Id pressSubscription_ = 0;
};

}  // namespace Frame
