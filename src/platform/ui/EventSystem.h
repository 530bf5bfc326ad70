#pragma once

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/PointerEvents.h"

namespace Platform::UI {

// Turns the frame's pointer input into UI events on the topmost element under the pointer:
// press, release, click, drag start, drag and drag end, for the mouse and every touch alike
// (each pointer id is followed on its own). Handlers are looked up on the element hit and then
// on its ancestors (see PointerEvents.h); the nearest object with a handler for the event gets
// it, in every handler component it holds, in component order (a sound component beside a
// button hears the same press as the button). A drag starts once the pointer has moved
// dragThreshold pixels from where it went down; if the drag is taken by another element than
// the press (a scroll view around a button), the pressed element gets its release at once and
// no click.
//
// Keyboard: key presses and typed text go to the selected text control, if any; a press
// anywhere else deselects it.
//
// Put one on an object of the scene; it reads the engine's input events as they arrive at the
// start of the frame. Current() is the one enabled last.
class EventSystem : public Component {
public:
    float dragThreshold = 10;

    static EventSystem* Current();

    // The object of the topmost graphic under the screen point, or nullptr.
    GameObject* RaycastObject(glm::vec2 pixels) const;
    // Makes `handler` (a component) the receiver of text; nullptr deselects. The previous one
    // gets OnDeselect.
    void SetSelected(Component* handler);
    Component* selected() const { return selected_.Get(); }
    bool IsPointerDown(int pointerId = 0) const;

    // Handles one event (the engine's input events arrive here).
    void Process(const InputEvent& event);

    // Raised at every press before it is aimed, with what lies under the pointer at the
    // moment and whether that takes presses: a subscriber may bring to rest what is still
    // moving into place (a window sliding in lands at once, unless the press is on one of its
    // own buttons), and the press is then aimed at what lies there afterwards, so that it
    // reaches what the player sees arriving under the pointer. Subscribers unsubscribe
    // before they go.
    static Event<GameObject*, bool>& BeforePress();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pointer {
        glm::vec2 pressPosition{0, 0};
        glm::vec2 position{0, 0};
        Handle<GameObject> pressTarget;
        Handle<GameObject> clickTarget;
        Handle<GameObject> dragTarget;
        // Under a graphic that passes drags: what is pressed below it once the drag begins.
        Handle<GameObject> pressBelow;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    PointerEventData MakeData(int id, const Pointer& p, glm::vec2 delta) const;
    void Hover(glm::vec2 at);
    Handle<GameObject> hovered_;
    void Down(int id, glm::vec2 at);
    void Move(int id, glm::vec2 at);
    void Up(int id, glm::vec2 at);

    std::map<int, Pointer> pointers_;
    Handle<Component> selected_;
    Event<const InputEvent&>::Id subscription_ = 0;
};

// The nearest handler of type I on `object` or its ancestors (enabled components on active
// objects only); nullptr if none. `owner` receives the object it sits on.
template <typename I>
I* FindHandler(GameObject* object, GameObject** owner = nullptr);

// Calls `call(handler)` for every handler of type I on exactly `object` (enabled components,
// the object active), in component order; returns how many were called. The handlers are
// listed before the first call and each is checked again just before its own, so a handler
// that disables, destroys or adds components (or deactivates the object) during the event is
// safe: a removed or disabled one is skipped, one added meanwhile waits for the next event.
template <typename I, typename F>
int ExecuteOn(GameObject* object, F&& call);

}  // namespace Platform::UI

#include "platform/core/GameObject.h"

namespace Platform::UI {
template <typename I>
I* FindHandler(GameObject* object, GameObject** owner) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (!o->activeInHierarchy() || o->IsPendingDestroy()) continue;
        for (const auto& c : o->components()) {
            if (!c->enabled() || c->IsPendingDestroy()) continue;
            if (auto* h = dynamic_cast<I*>(c.get())) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}

template <typename I, typename F>
int ExecuteOn(GameObject* object, F&& call) {
    if (object == nullptr) return 0;
    std::vector<Handle<Component>> listed;
    for (const auto& c : object->components())
        if (dynamic_cast<I*>(c.get()) != nullptr) listed.emplace_back(c.get());
    int called = 0;
    for (const Handle<Component>& h : listed) {
        Component* c = h.Get();
        if (c == nullptr || !c->enabled() || c->IsPendingDestroy()) continue;
        if (!object->activeInHierarchy() || object->IsPendingDestroy()) break;
        call(*dynamic_cast<I*>(c));
        ++called;
    }
    return called;
}
}  // namespace Platform::UI
