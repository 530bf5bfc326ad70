/*
 * Turns engine input events into handler calls, keeping one Pointer record for each pressed
 * pointer id. Down creates the record and picks its targets, Move may turn the press into a drag,
 * and Up removes the record and then sends release, click and end of drag in that order. Moves
 * without a record only drive hovering. Targets are kept as handles because handlers may destroy
 * objects between events. Keys reach the selected text handler as they arrive, while typed text is
 * collected until Update.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

namespace {
// Enabled systems in the order they were enabled; when the last one is disabled, the one before it
// becomes current again.
std::vector<EventSystem*> gSystems;

// The nearest object from `object` up that has a handler of type I, or nullptr.
template <typename I>
GameObject* OwnerOf(GameObject* object) {
    // FindHandler writes this only on success, so it stays nullptr for a null object or when no
    // handler is found.
    GameObject* owner = nullptr;
    FindHandler<I>(object, &owner);
    return owner;
}

// An object counts as its own ancestor, and a null object has none.
bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

// Built on first use and shared by all systems, so subscribers can register before any event
// system exists.
Event<GameObject*, bool>& EventSystem::BeforePress() {
    static Event<GameObject*, bool> event;
    return event;
}

EventSystem* EventSystem::Current() {
    return gSystems.empty() ? nullptr : gSystems.back();
}

void EventSystem::OnEnable() {
    gSystems.push_back(this);
    subscription_ = engine().inputEvent.Subscribe([this](const InputEvent& e) { Process(e); });
}

void EventSystem::OnDisable() {
    engine().inputEvent.Unsubscribe(subscription_);
    subscription_ = 0;
    gSystems.erase(std::remove(gSystems.begin(), gSystems.end(), this), gSystems.end());
    // Presses in progress are dropped without a release or click; a later PointerUp for them finds
    // no record and is ignored.
    pointers_.clear();
}

void EventSystem::OnDestroy() {
    SetSelected(nullptr);
}

GameObject* EventSystem::RaycastObject(glm::vec2 pixels) const {
    Graphic* g = Canvas::RaycastAll(pixels);
    return g ? &g->gameObject() : nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const {
    return pointers_.count(pointerId) != 0;
}

void EventSystem::SetSelected(Component* handler) {
    Component* old = selected_.Get();
    // Selecting the same handler again changes nothing and sends no OnDeselect.
    if (old == handler) return;
    selected_ = Handle<Component>(handler);
    if (auto* t = dynamic_cast<ITextInputHandler*>(old)) t->OnDeselect();
    // Any component may be selected, but text input is switched on only for one that handles text.
    TextInput::Get().SetActive(dynamic_cast<ITextInputHandler*>(handler) != nullptr);
}

void EventSystem::Update() {
    // Taken before the handler is checked, so text typed with nothing selected is discarded
    // instead of reaching whatever is selected later.
    auto typed = TextInput::Get().TakeAll();
    auto* handler = dynamic_cast<ITextInputHandler*>(selected_.Get());
    if (!handler) return;
    for (const std::string& s : typed)
        handler->OnTextInput(s.c_str());
}

PointerEventData EventSystem::MakeData(int id, const Pointer& p, glm::vec2 delta) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = p.position;
    d.pressPosition = p.pressPosition;
    d.delta = delta;
    d.dragging = p.dragging;
    d.pressTarget = p.pressTarget.Get();
    return d;
}

void EventSystem::Process(const InputEvent& e) {
    const glm::vec2 at{e.x, e.y};
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            Down(e.pointerId, at);
            break;
        case InputEvent::Kind::PointerMove:
            Move(e.pointerId, at);
            break;
        case InputEvent::Kind::PointerUp:
            Up(e.pointerId, at);
            break;
        case InputEvent::Kind::KeyDown:
            if (auto* t = dynamic_cast<ITextInputHandler*>(selected_.Get())) t->OnKey(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            break;
        case InputEvent::Kind::Wheel:
            // The wheel needs no press: it goes to the nearest scroll handler at or above the
            // object hit, with fresh event data.
            if (GameObject* owner = OwnerOf<IScrollHandler>(RaycastObject(at))) {
                PointerEventData d;
                d.position = d.pressPosition = at;
                d.scroll = e.wheel;
                ExecuteOn<IScrollHandler>(owner, [&](IScrollHandler& h) { h.OnScroll(d); });
            }
            break;
    }
}

void EventSystem::Hover(glm::vec2 at) {
    GameObject* now = OwnerOf<IPointerHoverHandler>(RaycastObject(at));
    GameObject* before = hovered_.Get();
    // Owners are compared, not the objects hit, so moving between two children of one button is no
    // change.
    if (now == before) return;
    hovered_ = Handle<GameObject>(now);
    if (before)
        ExecuteOn<IPointerHoverHandler>(before,
                                        [](IPointerHoverHandler& h) { h.OnPointerHover(false); });
    if (now)
        ExecuteOn<IPointerHoverHandler>(now,
                                        [](IPointerHoverHandler& h) { h.OnPointerHover(true); });
}

void EventSystem::Down(int id, glm::vec2 at) {
    if (pointers_.count(id)) Up(id, at);  // a lost release: finish the old press first
    Graphic* top = Canvas::RaycastAll(at);
    GameObject* hit = top ? &top->gameObject() : nullptr;
    if (BeforePress().HasHandlers()) {
        const bool takes = OwnerOf<IPointerClickHandler>(hit) ||
                           OwnerOf<IPointerDownHandler>(hit) || OwnerOf<IDragHandler>(hit);
        BeforePress().Invoke(hit, takes);
        // Subscribers may have moved or removed what was hit, so nothing found before the call is
        // used after it.
        top = Canvas::RaycastAll(at);
        hit = top ? &top->gameObject() : nullptr;
    }
    // A press on a child of the selected control keeps the selection; one on empty space clears
    // it. This runs before the press handlers, so a text control pressed now can select itself
    // afterwards.
    if (Component* sel = selected_.Get(); sel && !IsSelfOrAncestor(&sel->gameObject(), hit))
        SetSelected(nullptr);
    Pointer p;
    p.pressPosition = p.position = at;
    p.eligibleForClick = true;
    // Each kind of handler is looked up separately and may sit on a different ancestor: for a
    // button in a scroll view, the click belongs to the button and the drag to the view.
    GameObject* clickOwner = OwnerOf<IPointerClickHandler>(hit);
    GameObject* downOwner = OwnerOf<IPointerDownHandler>(hit);
    p.clickTarget = Handle<GameObject>(clickOwner);
    p.dragTarget = Handle<GameObject>(OwnerOf<IDragHandler>(hit));
    if (top && top->passesDrags) {
        // Looked up with the top graphic out of the way; the press below is only sent if the
        // gesture turns into a drag.
        top->raycastTarget = false;
        GameObject* below = RaycastObject(at);
        // Put back before any handler runs, or the graphic would stay out of reach of later
        // presses.
        top->raycastTarget = true;
        // If nothing below takes drags, the drag target found through the top graphic stays.
        if (GameObject* drag = OwnerOf<IDragHandler>(below)) {
            p.dragTarget = Handle<GameObject>(drag);
            p.pressBelow = Handle<GameObject>(OwnerOf<IPointerDownHandler>(below));
        }
    }
    // An object with only a click handler still becomes the press target, though no OnPointerDown
    // is sent for it.
    p.pressTarget = Handle<GameObject>(downOwner ? downOwner : clickOwner);
    // Stored before the handlers run, so IsPointerDown is already true inside OnPointerDown.
    auto [it, inserted] = pointers_.insert_or_assign(id, p);
    if (downOwner) {
        // One event for all of them, so a handler that marks it used is seen by the next.
        PointerEventData d = MakeData(id, it->second, {0, 0});
        ExecuteOn<IPointerDownHandler>(downOwner,
                                       [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    }
}

void EventSystem::Move(int id, glm::vec2 at) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        // The mouse without a button: what lies under it shows it can be pressed.
        Hover(at);
        return;
    }
    Pointer& p = it->second;
    const glm::vec2 delta = at - p.position;
    p.position = at;
    GameObject* dragObject = p.dragTarget.Get();
    // Measured from where the press began, not from the last move: with a threshold of 10, three
    // moves of 4 pixels in one direction start the drag on the third.
    if (!p.dragging && dragObject && glm::length(at - p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        GameObject* pressed = p.pressTarget.Get();
        // When the pressed object takes the drag itself, it keeps its press and can still click if
        // released over itself.
        if (pressed && pressed != dragObject) {
            // Another element takes the gesture: the pressed one lets go and will not click.
            PointerEventData d = MakeData(id, p, delta);
            ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            p.eligibleForClick = false;
            p.pressTarget = {};
        }
        if (GameObject* below = p.pressBelow.Get()) {
            // The element under a drag-passing graphic is pressed where the finger went down.
            p.pressBelow = {};
            // From here on this object is the press target, so Up sends its release to it.
            p.pressTarget = Handle<GameObject>(below);
            PointerEventData d = MakeData(id, p, {0, 0});
            d.position = p.pressPosition;
            ExecuteOn<IPointerDownHandler>(below,
                                           [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        }
        if (GameObject* beginOwner = OwnerOf<IBeginDragHandler>(dragObject)) {
            // The start carries the whole way from the press: pressed at x 100 and moved to 106
            // and then 112, OnBeginDrag gets 12 and the OnDrag after it gets 6.
            PointerEventData d = MakeData(id, p, at - p.pressPosition);
            ExecuteOn<IBeginDragHandler>(beginOwner,
                                         [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        }
    }
    it = pointers_.find(id);  // a handler may have started another press
    // Ends here for a press still under the threshold, and for one whose record OnBeginDrag caused
    // to be removed.
    if (it == pointers_.end() || !it->second.dragging) return;
    if (GameObject* o = it->second.dragTarget.Get()) {
        PointerEventData d = MakeData(id, it->second, delta);
        ExecuteOn<IDragHandler>(o, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Up(int id, glm::vec2 at) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    // Copied and erased before any handler runs, so IsPointerDown is false during the release and
    // a handler can start a new press with the same id.
    pointers_.erase(it);
    const glm::vec2 delta = at - p.position;
    p.position = at;
    if (GameObject* pressed = p.pressTarget.Get()) {
        PointerEventData d = MakeData(id, p, delta);
        ExecuteOn<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    if (p.eligibleForClick) {
        // Looked up after the release was sent, since its handlers may have changed what lies
        // here.
        GameObject* clickNow = OwnerOf<IPointerClickHandler>(RaycastObject(at));
        GameObject* clickObject = p.clickTarget.Get();
        // A tap that stayed in place clicks what it pressed even when that slid away under
        // the pointer meanwhile (a button on a window still arriving).
        const bool tapInPlace = !p.dragging && glm::length(at - p.pressPosition) < dragThreshold;
        // Distance is tested apart from dragging, because a press without a drag target never
        // becomes a drag: released 40 pixels away, off its button, it does not click.
        if (clickObject &&
            (clickNow == clickObject || (tapInPlace && clickObject->activeInHierarchy()))) {
            PointerEventData d = MakeData(id, p, delta);
            ExecuteOn<IPointerClickHandler>(clickObject,
                                            [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
    }
    // A drag released over its own click target gets the click first and the end of the drag last.
    if (p.dragging)
        if (GameObject* endOwner = OwnerOf<IEndDragHandler>(p.dragTarget.Get())) {
            PointerEventData d = MakeData(id, p, delta);
            ExecuteOn<IEndDragHandler>(endOwner, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        }
}

}  // namespace Platform::UI
