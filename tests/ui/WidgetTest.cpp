/*
 * Drives toggles, sliders, dropdowns and input fields with simulated taps, drags and typing, and
 * checks their values, visuals and notifications. Each fixture builds its widget from boxes at
 * fixed pixels, so the tap points in the tests follow from those boxes and have to move with them.
 * Input takes effect when a frame runs: TapAt, Type and Key run one themselves, while a Drag needs
 * RunFrames after it. Subscribers append to local vectors, which pins the values sent as well as
 * how often they were sent.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Keys.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace Platform::UI {
namespace {

class WidgetTest : public UiTest {
protected:
    // Builds a 100 x 50 background with its top at y, so a tap at (50, y + 25) hits the middle.
    // The mark is the graphic that shows the state. The state is set before the toggle joins its
    // group, so the group meets it with its starting value.
    Toggle& MakeToggle(const std::string& name, float y, ToggleGroup* group, bool on = false) {
        Image& bg = Picture(*root, name, 0, y, 100, 50);
        Image& mark = Picture(bg.gameObject(), "mark", 10, 10, 30, 30);
        auto& t = bg.gameObject().AddComponent<Toggle>();
        t.SetGraphic(&mark);
        t.SetIsOn(on, false);
        if (group) t.SetGroup(group);
        return t;
    }
};

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsGraphic) {
    Toggle& t = MakeToggle("sound", 0, nullptr);
    std::vector<bool> seen;
    t.onValueChanged.Subscribe([&](bool v) { seen.push_back(v); });
    TapAt(50, 25);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic()->enabled());
    TapAt(50, 25);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.graphic()->enabled());
    // One notification per tap, in order, and none besides.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, ToggleGroupKeepsExactlyOneOn) {
    auto& group = root->AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 0, &group, true);
    Toggle& b = MakeToggle("b", 100, &group);
    Toggle& c = MakeToggle("c", 200, &group);
    TapAt(50, 125);  // b
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    EXPECT_FALSE(c.isOn());
    EXPECT_EQ(group.ActiveToggle(), &b);
    // Without allowSwitchOff the chosen one stays on when clicked again.
    TapAt(50, 125);
    EXPECT_TRUE(b.isOn());
    // The rule also holds for changes made from code: the group refuses to let its last active
    // toggle go off, whether by a click or by SetIsOn.
    b.SetIsOn(false);
    EXPECT_TRUE(b.isOn());
    group.allowSwitchOff = true;
    TapAt(50, 125);
    EXPECT_FALSE(b.isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, ToggleGroupStartsWithItsFirstMemberOnWhenNoneIs) {
    auto& group = root->AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 0, &group);
    Toggle& b = MakeToggle("b", 100, &group);
    // Neither toggle was made on, and the check comes after a frame, so the group may make its
    // choice then rather than at the moment a toggle joins.
    runner.RunFrames(1);
    EXPECT_TRUE(a.isOn());
    EXPECT_FALSE(b.isOn());
}

TEST_F(WidgetTest, DestroyedToggleLeavesItsGroup) {
    auto& group = root->AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", 0, &group, true);
    MakeToggle("b", 100, &group);
    engine().Destroy(a.gameObject());
    // Checked without running a frame: the destroyed toggle has to be out of the list at once. The
    // remaining toggle is not switched on in its place, so the group has no active one for now.
    EXPECT_EQ(group.toggles().size(), 1u);
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

class SliderTest : public UiTest {
protected:
    // A 200-unit slider from x = 100 to 300 with a fill and a handle.
    Slider& Make(Slider::Direction direction = Slider::Direction::LeftToRight) {
        // The area is stretched over the whole background and the handle moves inside it, so the
        // full 200 units count as travel: a press at x = 150 is (150 - 100) / 200 = 25%.
        Image& bg = Picture(*root, "slider", 100, 100, 200, 40);
        RectTransform& fill = Box(bg.gameObject(), "fill", 0, 0, 0, 0);
        RectTransform& area = CreateRect(bg.gameObject(), "area", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        RectTransform& handle = CreateRect(area.gameObject(), "handle");
        auto& s = bg.gameObject().AddComponent<Slider>();
        s.direction = direction;
        s.SetFillRect(&fill);
        s.SetHandleRect(&handle);
        return s;
    }
};

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
    Slider& s = Make();
    s.minValue = 10, s.maxValue = 20;
    std::vector<float> seen;
    s.onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    // The range 10 to 20 turns these into 12.5, 15 and 17.5. Four frames cover the press, the two
    // moves and the release, and the release must not send a fourth value.
    runner.Drag(150, 120, 250, 120, 2);  // 25% then 50% then 75%
    runner.RunFrames(4);
    EXPECT_NEAR(s.value(), 17.5f, 1e-4);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 12.5f, 1e-4);
    // Visuals follow: the fill's right anchor and the handle's anchors sit at 75%.
    auto* fill = s.gameObject().FindChild("fill")->GetComponent<RectTransform>();
    auto* handle = s.gameObject().FindChild("area/handle")->GetComponent<RectTransform>();
    EXPECT_NEAR(fill->layout.anchorMax.x, 0.75f, 1e-4);
    EXPECT_NEAR(handle->layout.anchorMin.x, 0.75f, 1e-4);
    // Dragging past the end stops at the end.
    runner.Drag(250, 120, 390, 120, 2);
    runner.RunFrames(4);
    EXPECT_EQ(s.value(), 20.0f);
}

TEST_F(SliderTest, ValuesAreClampedRoundedAndMirroredByDirection) {
    struct Case {
        const char* name;
        Slider::Direction direction;
        bool whole;
        float set;
        float want;
        float wantNormalized;
    };
    // The range is 0 to 10. Rounding happens before normalising, so 3.6 becomes 4 and then 0.4.
    // Direction changes where the value is shown, not the value: right to left, 2.5 is still 0.25
    // of the range.
    const Case cases[] = {
        {"inside", Slider::Direction::LeftToRight, false, 3.3f, 3.3f, 0.33f},
        {"below", Slider::Direction::LeftToRight, false, -4, 0, 0},
        {"above", Slider::Direction::LeftToRight, false, 40, 10, 1},
        {"whole numbers round", Slider::Direction::LeftToRight, true, 3.6f, 4, 0.4f},
        {"right to left", Slider::Direction::RightToLeft, false, 2.5f, 2.5f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider& s = Make(c.direction);
        s.maxValue = 10;
        s.wholeNumbers = c.whole;
        s.SetValue(c.set);
        EXPECT_NEAR(s.value(), c.want, 1e-4);
        EXPECT_NEAR(s.normalizedValue(), c.wantNormalized, 1e-4);
        // Each case builds its slider at the same place under the same name, so the old one is
        // removed first.
        engine().Destroy(s.gameObject());
    }
}

TEST_F(SliderTest, RightToLeftSliderReadsThePointerFromTheRight) {
    Slider& s = Make(Slider::Direction::RightToLeft);
    TapAt(150, 120);  // a quarter from the left is three quarters from the right
    EXPECT_NEAR(s.value(), 0.75f, 1e-4);
    auto* fill = s.gameObject().FindChild("fill")->GetComponent<RectTransform>();
    // The fill grows from the right edge: at a value of 0.75 it spans the anchors from 0.25 to 1.
    EXPECT_NEAR(fill->layout.anchorMin.x, 0.25f, 1e-4);
    EXPECT_NEAR(fill->layout.anchorMax.x, 1.0f, 1e-4);
}

class DropdownTest : public UiTest {
protected:
    // The control covers y 100 to 160. With rows of 50 and no padding, row i of a list below it
    // starts at 160 + 50 * i, and four visible rows end at 360. The tap points in the tests are
    // worked out from these numbers.
    Dropdown& Make(int options) {
        Image& bg = Picture(*root, "dropdown", 50, 100, 300, 60);
        auto& d = bg.gameObject().AddComponent<Dropdown>();
        d.style.itemHeight = 50;
        d.style.padding = 0;
        d.maxVisibleItems = 4;
        std::vector<std::string> names;
        for (int i = 0; i < options; ++i)
            names.push_back("Option " + std::to_string(i));
        d.SetOptions(names);
        return d;
    }
};

TEST_F(DropdownTest, ClickOpensTheListBelowAndChoosingAnOptionClosesIt) {
    Dropdown& d = Make(3);
    std::vector<int> seen;
    d.onValueChanged.Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(d.value(), 0);
    // The middle of the control; the tap opens the list but must not report a value.
    TapAt(200, 130);
    ASSERT_TRUE(d.isExpanded());
    ASSERT_EQ(d.ItemObjects().size(), 3u);
    // The list hangs below the control: item 2 spans y 260..310 on screen.
    TapAt(200, 285);
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(DropdownTest, PressOutsideTheOpenListClosesItWithoutChoosing) {
    Dropdown& d = Make(3);
    TapAt(200, 130);
    ASSERT_TRUE(d.isExpanded());
    // Far outside both the control and the three rows under it, which end at y = 310.
    TapAt(390, 790);
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 0);
    // Valid indices are 0 to 2, so one step beyond either end is refused.
    EXPECT_FALSE(d.SetValue(3));
    EXPECT_FALSE(d.SetValue(-1));
}

TEST_F(DropdownTest, ListOpensAboveWhenThereIsNoRoomBelow) {
    Dropdown& d = Make(3);
    // Only 40 pixels remain below the control on the 800-pixel screen, while three rows need 150.
    d.gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({50, -700});  // y 700..760
    TapAt(200, 730);
    ASSERT_TRUE(d.isExpanded());
    // World corners count y upwards, the opposite of the screen pixels used for taps: screen y 700
    // is 800 - 700 = 100 here.
    auto corners = d.ItemObjects()[0]->GetComponent<RectTransform>()->WorldCorners();
    // Canvas units: the control's top is at 100 units; the list sits on it.
    EXPECT_GE(corners[0].y, 100 - 1e-3);
}

TEST_F(DropdownTest, LongListsScrollInsideTheirMaskedViewport) {
    Dropdown& d = Make(10);
    TapAt(200, 130);
    // Each of the ten options has an item object, although only four fit in the viewport; clipping
    // hides the rest and also keeps presses from reaching them.
    ASSERT_EQ(d.ItemObjects().size(), 10u);
    // Only four rows fit (y 160..360); row 5 would be at 410..460 but is clipped, so a press
    // there goes to the blocker and closes the list.
    TapAt(200, 435);
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 0);
}

class InputFieldTest : public UiTest {
protected:
    // The text component sits on a child that covers the same 300 x 60 box as the background, and
    // is handed to the field after the limit is set.
    InputField& Make(int limit) {
        Image& bg = Picture(*root, "field", 0, 0, 300, 60);
        RectTransform& textRt = Box(bg.gameObject(), "text", 0, 0, 300, 60);
        auto& text = textRt.gameObject().AddComponent<Text>();
        auto& f = bg.gameObject().AddComponent<InputField>();
        f.characterLimit = limit;
        f.SetTextComponent(&text);
        return f;
    }
    // Pushed text waits in the shared TextInput, so a frame must run before the field can take it.
    void Type(const std::string& s) {
        TextInput::Get().Push(s);
        runner.RunFrames(1);
    }
    void Key(int key) {
        runner.Key(key);
        runner.RunFrames(1);
    }
};

TEST_F(InputFieldTest, TakesTypedTextOnlyWhileSelected) {
    InputField& f = Make(10);
    // This text is dropped, not kept for later: after the tap below the field holds just what was
    // typed while it was focused.
    Type("ignored");
    EXPECT_EQ(f.text(), "");
    TapAt(100, 30);
    EXPECT_TRUE(f.isFocused());
    EXPECT_TRUE(TextInput::Get().active());
    Type("Ann");
    Type("é");
    EXPECT_EQ(f.text(), "Anné");
    Key(Keys::Backspace);  // removes the whole two-byte character
    EXPECT_EQ(f.text(), "Ann");
}

TEST_F(InputFieldTest, TextIsBoundedAndKeepsNoControlCharacters) {
    InputField& f = Make(5);
    TapAt(100, 30);
    // Tab, newline and the delete character vanish without using up room, so three of the five
    // places are taken.
    Type("a\tb\nc\x7f");
    EXPECT_EQ(f.text(), "abc");
    // The limit counts characters, not bytes: "abcdé" is five characters in six bytes.
    Type("défgh");  // room for two more characters, whole code points only
    EXPECT_EQ(f.text(), "abcdé");
    f.characterLimit = 100000;  // bounded all the same
    // Plain ASCII, so here the byte count equals the character count and can be compared with the
    // fixed maximum, which wins over the larger limit.
    f.SetText(std::string(1000, 'x'));
    EXPECT_EQ(f.text().size(), static_cast<std::size_t>(InputField::kMaxCharacters));
    f.SetText("<b>x</b>");
    // Tags typed by a user must appear as written, so the field's text component does not
    // interpret them.
    EXPECT_FALSE(f.gameObject().FindChild("text")->GetComponent<Text>()->richText);
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
    InputField& f = Make(10);
    std::vector<std::string> ended;
    f.onEndEdit.Subscribe([&](const std::string& s) { ended.push_back(s); });
    TapAt(100, 30);
    Type("Bo");
    Key(Keys::Return);
    EXPECT_FALSE(f.isFocused());
    EXPECT_FALSE(TextInput::Get().active());
    // Focusing the field again keeps its text: the second edit appends to "Bo" and ends as "Bob".
    // Each edit reports once, whichever way it ends.
    TapAt(100, 30);
    Type("b");
    TapAt(300, 600);  // empty space
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bo", "Bob"}));
}

}  // namespace
}  // namespace Platform::UI
