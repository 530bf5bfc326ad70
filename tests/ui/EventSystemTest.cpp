#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Platform::UI {
namespace {

// Records which gestures reached it: into its own log, or into one shared with its neighbours
// (each entry then names the probe), so the order across components shows. A click is marked
// used, so the next handler of the same click sees it so.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    std::vector<std::string> log;
    std::vector<std::string>* shared = nullptr;
    std::string tag;
    glm::vec2 dragged{0, 0};
    std::function<void()> onDown;
    void OnPointerDown(PointerEventData& e) override {
        Note("down", e);
        if (onDown) onDown();
    }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override {
        Note("click", e);
        e.used = true;
    }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override {
        Note("drag", e);
        dragged += e.delta;
    }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        if (shared == nullptr)
            log.push_back(what);
        else
            shared->push_back(tag + ":" + what + (e.used ? "(used)" : ""));
    }
};

// Probes sharing one log, on `object`, in this order.
std::vector<Probe*> SharedProbes(GameObject& object, std::vector<std::string>& log,
                                 std::initializer_list<const char*> tags) {
    std::vector<Probe*> probes;
    for (const char* tag : tags) {
        auto& p = object.AddComponent<Probe>();
        p.shared = &log;
        p.tag = tag;
        probes.push_back(&p);
    }
    return probes;
}

using EventSystemTest = UiTest;

// Two overlapping pictures: the later sibling is on top, unless something lets the pointer
// through it.
TEST_F(EventSystemTest, RaycastFindsTheTopmostElementThatTakesThePointer) {
    struct Case {
        const char* name;
        void (*setUp)(Image& top, GameObject& topObject);
        const char* want;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](Image&, GameObject&) {}, "top"},
        {"not a raycast target", [](Image& top, GameObject&) { top.raycastTarget = false; },
         "bottom"},
        {"group that does not block raycasts",
         [](Image&, GameObject& o) { o.AddComponent<CanvasGroup>().blocksRaycasts = false; },
         "bottom"},
        {"inactive object", [](Image&, GameObject& o) { o.SetActive(false); }, "bottom"},
        {"disabled graphic", [](Image& top, GameObject&) { top.SetEnabled(false); }, "bottom"},
        {"transparent but a target still catches it",
         [](Image& top, GameObject&) { top.color.a = 0; }, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& holder = engine().CreateObject("Holder", root);
        Picture(holder, "bottom", 50, 50, 200, 200);
        Image& top = Picture(holder, "top", 100, 100, 200, 200);
        c.setUp(top, top.gameObject());
        GameObject* hit = events->RaycastObject({150, 150});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.want);
        engine().Destroy(holder);
    }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsHitFirstAndEmptySpaceHitsNothing) {
    GameObject& second = engine().CreateObject("Front Canvas");
    auto& front = second.AddComponent<Canvas>();
    front.scaler.referenceResolution = {kWidth, kHeight};
    Picture(second, "front", 0, 0, 100, 100);
    Picture(*root, "back", 0, 0, 100, 100);
    front.sortingOrder = -1;
    EXPECT_EQ(events->RaycastObject({50, 50})->name(), "back");
    front.sortingOrder = 1;
    EXPECT_EQ(events->RaycastObject({50, 50})->name(), "front");
    EXPECT_EQ(events->RaycastObject({300, 500}), nullptr);
}

TEST_F(EventSystemTest, RotatedElementIsHitInsideItsTurnedRectangleOnly) {
    RectTransform& rt = CreateRect(*root, "diamond");
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition({200, 400});
    rt.SetSizeDelta({100, 100});
    rt.localRotation = 45;
    rt.gameObject().AddComponent<Image>();
    // (200, 400) in canvas units is pixel (200, 400). Turned by 45 degrees the square is a
    // diamond: a corner of the unturned square is outside it, the diamond's tip is inside.
    EXPECT_EQ(events->RaycastObject({200 + 48, 400 + 48}), nullptr);
    EXPECT_NE(events->RaycastObject({200 + 68, 400}), nullptr);
    EXPECT_NE(events->RaycastObject({200, 400 - 68}), nullptr);
}

TEST_F(EventSystemTest, ButtonClicksOnPressAndReleaseOverItOnly) {
    Image& image = Picture(*root, "button", 100, 100, 200, 100);
    auto& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    TapAt(150, 150);
    EXPECT_EQ(clicks, 1);

    // Released outside: no click (and the press tint is gone).
    runner.Schedule(FrameTimes()(1), InputEvent::PointerDown(150, 150));
    runner.RunFrames(1);
    EXPECT_TRUE(button.isPressed());
    runner.Schedule(FrameTimes()(1), InputEvent::PointerUp(380, 700));
    runner.RunFrames(1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    TapAt(150, 150);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    image.gameObject().AddComponent<CanvasGroup>().interactable = false;
    TapAt(150, 150);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ATapInPlaceClicksTheButtonThatSlidAwayUnderThePointer) {
    // A button on a window still arriving moves on between the press and the release.
    Image& image = Picture(*root, "button", 100, 100, 200, 100);
    auto& button = image.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    struct Case {
        const char* name;
        glm::vec2 release;
        int clicks;
    };
    const Case cases[] = {
        {"released where it went down", {150, 150}, 1},
        {"released within the drag threshold", {156, 153}, 1},
        {"released far away", {380, 700}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        image.rectTransform().SetAnchoredPosition({100, -100});
        runner.Schedule(FrameTimes()(1), InputEvent::PointerDown(150, 150));
        runner.RunFrames(1);
        image.rectTransform().SetAnchoredPosition({100, -400});  // no longer under the pointer
        runner.Schedule(FrameTimes()(1), InputEvent::PointerUp(c.release.x, c.release.y));
        runner.RunFrames(1);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(EventSystemTest, PressOnALabelReachesTheButtonAroundIt) {
    Image& image = Picture(*root, "button", 100, 100, 200, 100);
    auto& button = image.gameObject().AddComponent<Button>();
    Image& icon = Picture(image.gameObject(), "icon", 0, 0, 50, 50);
    (void)icon;
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    TapAt(110, 110);  // on the icon, a child without handlers
    EXPECT_EQ(clicks, 1);
}

// Every handler component on the object hit hears each gesture, in the order the components
// were added, and shares one event (a click one of them used is used for the next).
TEST_F(EventSystemTest, EveryHandlerOnTheObjectGetsTheEventInComponentOrder) {
    Image& image = Picture(*root, "pad", 0, 0, 400, 400);
    std::vector<std::string> log;
    SharedProbes(image.gameObject(), log, {"a", "b"});
    runner.Drag(100, 100, 100, 150, 2);
    runner.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a:down", "b:down", "a:begin", "b:begin", "a:drag",
                                             "b:drag", "a:drag", "b:drag", "a:up", "b:up",
                                             "a:click", "b:click(used)", "a:end", "b:end"}));
}

// The nearest object with a handler takes the event alone: handlers further up the tree do not
// hear it, even when the object has several.
TEST_F(EventSystemTest, HandlersOnAncestorsOfTheTakerDoNotHearTheEvent) {
    Image& outer = Picture(*root, "outer", 0, 0, 400, 400);
    Image& inner = Picture(outer.gameObject(), "inner", 0, 0, 100, 100);
    std::vector<std::string> log;
    SharedProbes(outer.gameObject(), log, {"outer"});
    SharedProbes(inner.gameObject(), log, {"inner1", "inner2"});
    TapAt(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"inner1:down", "inner2:down", "inner1:up", "inner2:up",
                                             "inner1:click", "inner2:click(used)"}));
}

// A handler that changes its neighbours during the press: a disabled or destroyed neighbour
// is not called, one added during the press hears only the events after it.
TEST_F(EventSystemTest, HandlerChangingItsNeighboursDuringAnEventIsSafe) {
    struct Case {
        const char* name;
        void (*change)(Probe& first, Probe& second);
        std::vector<std::string> press;
        // The release, its click and the next press.
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"neighbour disabled",
         [](Probe&, Probe& s) { s.SetEnabled(false); },
         {"first:down"},
         {"first:up", "first:click", "first:down"}},
        {"neighbour destroyed",
         [](Probe& f, Probe& s) { f.engine().Destroy(s); },
         {"first:down"},
         {"first:up", "first:click", "first:down"}},
        {"object deactivated",
         [](Probe& f, Probe&) { f.gameObject().SetActive(false); },
         {"first:down"},
         {}},
        {"component added",
         [](Probe& f, Probe&) { SharedProbes(f.gameObject(), *f.shared, {"late"}); },
         {"first:down", "second:down"},
         {"first:up", "second:up", "late:up", "first:click", "second:click(used)",
          "late:click(used)", "first:down", "second:down", "late:down"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = Picture(*root, "pad", 0, 0, 400, 400);
        std::vector<std::string> log;
        const std::vector<Probe*> probes =
            SharedProbes(image.gameObject(), log, {"first", "second"});
        bool changed = false;
        probes[0]->onDown = [&] {
            if (!std::exchange(changed, true)) c.change(*probes[0], *probes[1]);
        };
        const auto frame = FrameTimes();
        runner.Schedule(frame(1), InputEvent::PointerDown(50, 50));
        runner.RunFrames(1);
        EXPECT_EQ(log, c.press);
        log.clear();
        runner.Schedule(frame(2), InputEvent::PointerUp(50, 50));
        runner.Schedule(frame(3), InputEvent::PointerDown(50, 50));
        runner.Schedule(frame(4), InputEvent::PointerUp(50, 50));
        runner.RunFrames(2);
        EXPECT_EQ(log, c.after);
        runner.RunFrames(1);
        engine().Destroy(image.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(EventSystemTest, DragStartsAtTheThresholdAndEndsOnRelease) {
    Image& image = Picture(*root, "pad", 0, 0, 400, 400);
    auto& probe = image.gameObject().AddComponent<Probe>();
    events->dragThreshold = 10;
    const auto frame = FrameTimes();
    runner.Schedule(frame(1), InputEvent::PointerDown(100, 100));
    runner.Schedule(frame(2), InputEvent::PointerMove(106, 107));  // 9.2 px: not yet
    runner.RunFrames(2);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down"}));
    runner.Schedule(frame(3), InputEvent::PointerMove(108, 108));  // 11.3 px
    runner.Schedule(frame(4), InputEvent::PointerMove(120, 108));
    runner.Schedule(frame(5), InputEvent::PointerUp(120, 108));
    runner.RunFrames(3);
    // The same element took press and drag, so it still clicks.
    EXPECT_EQ(probe.log,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    EXPECT_EQ(probe.dragged, glm::vec2(14, 1));
}

TEST_F(EventSystemTest, ScrollViewTakingTheDragCancelsTheButtonsClick) {
    Image& viewImage = Picture(*root, "view", 0, 0, 400, 400);
    auto& scroll = viewImage.gameObject().AddComponent<ScrollRect>();
    scroll.inertia = false;  // no glide after the release: the move is exactly the drag
    RectTransform& content = Box(viewImage.gameObject(), "content", 0, 0, 400, 1000);
    scroll.SetContent(&content);
    Image& buttonImage = Picture(content.gameObject(), "button", 0, 0, 400, 100);
    auto& button = buttonImage.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });

    runner.Drag(200, 50, 200, 10, 4);  // up by 40 px: the list scrolls
    runner.RunFrames(7);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());
    EXPECT_NEAR(content.position().y - (kHeight), 40, 1e-3);  // top edge moved up 40 units
}

TEST_F(EventSystemTest, TwoPointersAreFollowedApart) {
    Image& a = Picture(*root, "a", 0, 0, 200, 200);
    Image& b = Picture(*root, "b", 200, 0, 200, 200);
    auto& pa = a.gameObject().AddComponent<Probe>();
    auto& pb = b.gameObject().AddComponent<Probe>();
    const auto frame = FrameTimes();
    runner.Schedule(frame(1), InputEvent::PointerDown(50, 50, 0));
    runner.Schedule(frame(1), InputEvent::PointerDown(250, 50, 1));
    runner.Schedule(frame(1), InputEvent::PointerUp(250, 50, 1));
    runner.RunFrames(1);
    EXPECT_EQ(pa.log, (std::vector<std::string>{"down"}));
    EXPECT_EQ(pb.log, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(events->IsPointerDown(0));
    EXPECT_FALSE(events->IsPointerDown(1));
}

TEST_F(EventSystemTest, DestroyingThePressedElementMidPressIsHarmless) {
    Image& image = Picture(*root, "button", 0, 0, 200, 200);
    auto& probe = image.gameObject().AddComponent<Probe>();
    (void)probe;
    const auto frame = FrameTimes();
    runner.Schedule(frame(1), InputEvent::PointerDown(50, 50));
    runner.RunFrames(1);
    engine().Destroy(image.gameObject());
    runner.Schedule(frame(2), InputEvent::PointerMove(90, 90));
    runner.Schedule(frame(3), InputEvent::PointerUp(90, 90));
    EXPECT_EQ(runner.RunFrames(2), 2);
    EXPECT_FALSE(events->IsPointerDown(0));
}

}  // namespace
}  // namespace Platform::UI
