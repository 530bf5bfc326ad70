/*
 * Exercises the component that turns a horizontal scroll view into pages. Each page gets a scroll
 * position between 0 and 1, and an indicator toggle when there is more than one page; buttons,
 * swipes, toggles and a timer all change the same current index, and the view then glides to the
 * matching position. Build makes the view and connects the component before it has the pages
 * counted, so tests that change its settings later have to start the count again.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "WindowsFixture.h"
#include "frame/windows/UIScrollRectFocus.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {

// A horizontal scroll view of 800 x 600 units with `pages` pages and indicator toggles.
class PagedFixture : public WindowsTest::WindowsFixture {
protected:
    Platform::GameObject& canvas = CanvasRoot("Canvas");
    Platform::UI::ScrollRect* scroll = nullptr;
    Frame::UIScrollRectFocus* focus = nullptr;
    Platform::UI::ToggleGroup* tips = nullptr;

    // Registered before Build runs, because the indicators are made from this template when the
    // pages are counted.
    PagedFixture() {
        Template("Element/Dot", [](Platform::GameObject& o) {
            o.AddComponent<Platform::UI::Image>();
            o.AddComponent<Platform::UI::Toggle>();
        });
    }

    // May be called more than once in a test: the members then point at the newest view, and the
    // earlier one stays on the canvas.
    void Build(int pages) {
        Platform::UI::RectTransform& view = Platform::UI::CreateRect(canvas, "Pages");
        view.SetSizeDelta({800, 600});
        view.gameObject().AddComponent<Platform::UI::Image>();
        view.gameObject().AddComponent<Platform::UI::RectMask>();
        Platform::UI::RectTransform& grid = Platform::UI::CreateRect(view.gameObject(), "Grid");
        for (int i = 0; i < pages; ++i)
            Platform::UI::CreateRect(grid.gameObject(), "Page " + std::to_string(i));
        Platform::GameObject& hidden =
            Platform::UI::CreateRect(grid.gameObject(), "Off").gameObject();
        hidden.SetActive(false);  // inactive children are no pages
        scroll = &view.gameObject().AddComponent<Platform::UI::ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        // Without inertia the view does not coast on its own, so the positions the tests read come
        // from the snapping.
        scroll->inertia = false;
        scroll->SetContent(&grid);
        tips = &Platform::UI::CreateRect(canvas, "Tips")
                    .gameObject()
                    .AddComponent<Platform::UI::ToggleGroup>();
        focus = &view.gameObject().AddComponent<Frame::UIScrollRectFocus>();
        focus->UIGrid = Platform::Handle<Platform::UI::RectTransform>(&grid);
        focus->_tipsRoot = Platform::Handle<Platform::UI::ToggleGroup>(tips);
        focus->indicatorTemplate = "Element/Dot";
        // Comes last because it needs the grid, the indicator root and the template name set
        // above.
        focus->InitPageArray();
    }
    std::size_t Indicators() const { return tips->gameObject().childCount(); }
};

TEST_F(PagedFixture, OnePageSitsAtZeroWithoutIndicators) {
    Build(1);
    EXPECT_EQ(focus->GetTotalPages(), 1);
    // The spacing i / (n - 1) has no value for a single page, so it is expected at 0.
    EXPECT_EQ(focus->pageArray, std::vector<float>{0});
    EXPECT_EQ(Indicators(), 0u);
}

TEST_F(PagedFixture, PagesSpreadEvenlyWithOneIndicatorEach) {
    Build(2);
    EXPECT_EQ(focus->pageArray, (std::vector<float>{0, 1}));
    EXPECT_EQ(Indicators(), 2u);
    Build(0);  // a second view on the same canvas is unaffected by the first
    EXPECT_EQ(focus->GetTotalPages(), 0);
    // The index is not clamped to a page that does not exist; with no pages it simply remains 0.
    focus->SetCurrentPageIndex(3);  // no pages: nothing
    EXPECT_EQ(focus->GetCurrentPageIndex(), 0);
}

TEST_F(PagedFixture, FourPagesAndTheLastPageBeyondTheEnd) {
    Build(4);
    // Page i sits at i / (n - 1): with 4 pages that gives 0, 1/3, 2/3 and 1.
    EXPECT_EQ(focus->pageArray, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
    // An index beyond the end is held at the last page: 9 becomes 3, whose position is 1.
    focus->SetCurrentPageIndex(9);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 3);
    EXPECT_FLOAT_EQ(focus->targetPagePosition, 1);
}

TEST_F(PagedFixture, TheViewSnapsToTheTargetPage) {
    Build(3);
    // Moves to page 1 of 3, which lies at 1 / 2. The index changes at once, but the view needs the
    // following 1.5 seconds to arrive.
    focus->ToRight();
    runner.RunFor(1.5);
    EXPECT_NEAR(focus->ScrollPosition(), 0.5f, 0.01f);
    EXPECT_TRUE(tips->toggles()[1]->isOn());
    focus->ToLeft();
    focus->ToLeft();  // already on the first page
    runner.RunFor(1.5);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 0);
    EXPECT_NEAR(focus->ScrollPosition(), 0.0f, 0.01f);
}

TEST_F(PagedFixture, SwipesChangeThePageOnlyWhenLongerThanTheNeededOffset) {
    struct Case {
        bool moveMulti;
        float dx;
        float seconds;
        int expected;
    };
    // All cases start on page 1 of 4. A negative dx is a swipe to the left and leads to a later
    // page: -301 gives 2, or 3 when multi-page moves are on and the swipe took only 0.1 seconds.
    // At 0.2 seconds it moves a single page again.
    const Case cases[] = {
        {false, -300, 0.5f, 1},  // exactly the offset: no change
        {false, -301, 0.5f, 2}, {false, 301, 0.5f, 0},
        {false, 120, 0.05f, 1}, {true, -301, 0.1f, 3},  // quick and long: to the last page
        {true, 301, 0.1f, 0},   {true, -301, 0.2f, 2},  // too slow for the jump
    };
    Build(4);
    for (const Case& c : cases) {
        focus->SetCurrentPageIndex(1);
        focus->_moveMulti = c.moveMulti;
        // Release is called directly here, so the drag that would normally come before it is set
        // by hand.
        focus->isDrag = true;
        focus->Release({500, 400}, {500 + c.dx, 400}, c.seconds);
        EXPECT_EQ(focus->GetCurrentPageIndex(), c.expected) << c.moveMulti << " " << c.dx;
        EXPECT_FALSE(focus->isDrag);
    }
}

TEST_F(PagedFixture, AnIndicatorTurnedOnSelectsItsPage) {
    Build(3);
    // The link works in both directions: paging turns a toggle on, and turning a toggle on changes
    // the page.
    tips->toggles()[2]->SetIsOn(true);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 2);
}

TEST_F(PagedFixture, AutomaticPagingMovesOnAndWrapsToTheFirstPage) {
    PlatformTest::LogCapture log;
    Build(3);
    focus->_autoScroll = true;
    focus->_autoScrollTime = 1;
    // Build has already counted the pages with automatic paging off, so the call is repeated for
    // the new settings to take effect.
    focus->InitPageArray();
    EXPECT_TRUE(log.Contains("AutoScrollNext"));
    // The extra 0.05 seconds puts each check just after a tick: at about 1.05, 2.05 and 3.05
    // seconds.
    runner.RunFor(1.05);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 1);
    runner.RunFor(1.0);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 2);
    runner.RunFor(1.0);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(tips->toggles()[0]->isOn());
    focus->gameObject().SetActive(false);
    EXPECT_FALSE(focus->autoScrolling());
}

// The view covers x from 140 to 940 and y from 660 to 1260, so the press at 900, 960 lands inside
// it. The finger then travels 500 units to the left, well over the needed 300, and the page goes
// from 0 to 1.
TEST_F(PagedFixture, ADragThroughTheEventSystemTurnsThePage) {
    canvas.AddComponent<Platform::UI::EventSystem>();
    Build(3);
    runner.RunFrames(1);
    // The view is centred on the 1080 x 1920 canvas: screen pixels are canvas units here.
    runner.Drag(900, 960, 400, 960, 5);
    runner.RunFrames(8);
    EXPECT_EQ(focus->GetCurrentPageIndex(), 1);
    runner.RunFor(1.5);
    EXPECT_NEAR(focus->ScrollPosition(), 0.5f, 0.02f);
}

}  // namespace
