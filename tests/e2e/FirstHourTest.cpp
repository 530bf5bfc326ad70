// What a new player meets in the first hour of the booted game: the display and the table
// keeping out of each other's way, in both layouts.
#include <functional>
#include <glm/geometric.hpp>

#include "BootedTable.h"
#include "economy/FlyBoxGift.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "view/CardItemsDeck.h"
#include "view/HideBottomPanelAnim.h"
#include "view/StatusBar.h"

namespace E2ETest {
namespace {

class FirstHourTest : public BootedTable {
protected:
    // The lowest card edge of every column, in screen pixels from the top.
    float LowestColumnEdge() {
        float lowest = 0;
        for (CardItem* root : View().GetTableuStacks()) {
            const CardItem* last = root->getChildestCard();
            if (!last || last == root) continue;
            const auto* canvas = last->rect()->canvas();
            lowest = std::max(lowest, canvas->CanvasToScreen(last->rect()->WorldCorners()[0]).y);
        }
        return lowest;
    }
    // A face-up column card and a place the rules let it go to; none when there is no such
    // move.
    static std::pair<CardItem*, CardItem*> AMoveOnTheTable() {
        std::vector<CardItem*> places = View().GetFoundationStacks();
        for (CardItem* root : View().GetTableuStacks())
            places.push_back(root->getChildestCard());
        for (CardItem* root : View().GetTableuStacks()) {
            CardItem* top = root->getChildestCard();
            for (CardItem* p : places)
                if (p->rootCard != root && p != root &&
                    Stage().GetSolitaire()->CanAttach(top->Id, p->Id))
                    return {top, p};
        }
        return {nullptr, nullptr};
    }
    // A finger goes down at `from` and moves to `to` over eight frames, staying down; Lift
    // raises it.
    void HoldADrag(glm::vec2 from, glm::vec2 to) {
        double at = runner->engine().time().realtimeSinceStartup() + 0.5 * runner->frameInterval();
        runner->Schedule(at, Platform::InputEvent::PointerDown(from.x, from.y));
        for (int i = 1; i <= 8; ++i) {
            const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / 8);
            runner->Schedule(at += runner->frameInterval(),
                             Platform::InputEvent::PointerMove(p.x, p.y));
        }
    }
    void Lift(glm::vec2 at) {
        runner->Schedule(
            runner->engine().time().realtimeSinceStartup() + 0.5 * runner->frameInterval(),
            Platform::InputEvent::PointerUp(at.x, at.y));
    }
    // A won deal whose dance the player tapped away: the result window is on its way in.
    void TapTheDanceAway() {
        Boot(0, 1);
        PlayTheSolution();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(
            runner->RunUntil([] { return Dancing(); }, Frame::WinWindowsScreen::kShowSeconds + 3));
        TapAt({kWidth / 2.0f, kHeight / 2.0f});
        ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("New Game").has_value(); }, 3));
    }
    static float TopOnScreen(const Platform::GameObject& o) {
        const auto* rt = o.GetComponent<Platform::UI::RectTransform>();
        return rt->canvas()->CanvasToScreen(rt->WorldCorners()[1]).y;
    }
};

TEST_F(FirstHourTest, DuringTheLandscapeReplayNoColumnRunsUnderItsControls) {
    Boot(0, 1);
    screen.SetSize({kHeight, kWidth});
    runner->RunFor(2.5);
    HUDController& hud = *HUDController::instance;
    ASSERT_FALSE(hud.IsPortrait());
    Stage().OnSolutionPressed();
    runner->RunFor(2);
    const Platform::GameObject* controls =
        hud.widgets().bottomPanelLandscape->solutionButtonsContainer;
    ASSERT_TRUE(controls->activeInHierarchy());
    const float controlsTop = TopOnScreen(*controls);
    EXPECT_LE(*hud.TableFloorOnScreen(), controlsTop + 0.5f) << "the columns' floor";
    EXPECT_FALSE(hud.widgets().tableFloor[1]->gameObject().activeInHierarchy())
        << "the bottom row would lie under the replay's controls";
    // The replay builds long columns; none ends under the controls once the replay is paused
    // and the spacing pass after the last landing has run.
    float lowest = 0;
    for (int i = 0; i < 40 && Shell::GameSettings::Instance().isSolutionMode; ++i) {
        runner->RunFor(1);
        Stage().OnPauseSolution();
        runner->RunFor(0.6);
        lowest = std::max(lowest, LowestColumnEdge());
        Stage().OnPlaySolution(StageManager::Speed::Solution1x);
    }
    EXPECT_GT(lowest, 0);
    EXPECT_LE(lowest, controlsTop);
}

// The left and right screen edges of a text as drawn (its rendered width about its middle).
std::pair<float, float> TextSpan(const Platform::UI::Text& text) {
    const auto* rt = text.gameObject().GetComponent<Platform::UI::RectTransform>();
    const auto* canvas = rt->canvas();
    const auto corners = rt->WorldCorners();
    // The rectangle can be wider than its text, so the span is built from the rendered width
    // around the rectangle's middle. Corners at 100 and 300 with a text 80 wide give 160 to 240,
    // before the conversion to pixels.
    const float middle = (corners[0].x + corners[2].x) / 2;
    const float half = text.renderedSize().x / 2;
    return {canvas->CanvasToScreen({middle - half, 0}).x,
            canvas->CanvasToScreen({middle + half, 0}).x};
}

TEST_F(FirstHourTest, TheCountersKeepTheirSpacingAtLongValuesInBothLayouts) {
    Boot(0, 1);
    for (const glm::ivec2 size : {glm::ivec2{kWidth, kHeight}, glm::ivec2{kHeight, kWidth}}) {
        screen.SetSize(size);
        runner->RunFor(1.5);
        for (StatusBar* bar : HUDController::instance->widgets().statusBars) {
            if (!bar->gameObject().activeInHierarchy()) continue;
            bar->SetMove(118);
            bar->SetTime(6000);
            bar->SetScore(-1250);
            runner->RunFrames(3);
            const auto moves = TextSpan(*bar->moveText);
            const auto time = TextSpan(*bar->timeText);
            const auto score = TextSpan(*bar->scoreText);
            // A space's width at the least, at these sizes a handful of pixels.
            EXPECT_GE(time.first - moves.second, 5) << size.x << "x" << size.y;
            EXPECT_GE(score.first - time.second, 5) << size.x << "x" << size.y;
            EXPECT_GT(moves.second - moves.first, 20) << "the text is drawn";
        }
    }
}

TEST_F(FirstHourTest, TheDisplaysButtonsKeepToTheSafeAreaInBothLayouts) {
    Boot(0, 1);
    struct Case {
        glm::ivec2 size;
        glm::vec4 insets;  // left, top, right, bottom
    };
    for (const Case& c :
         {Case{{kWidth, kHeight}, {0, 60, 0, 45}}, Case{{kHeight, kWidth}, {150, 100, 150, 100}}}) {
        screen.SetSize(c.size);
        screen.SetSafeAreaInsets(c.insets.x, c.insets.y, c.insets.z, c.insets.w);
        runner->RunFor(2.5);
        HUDController& hud = *HUDController::instance;
        const Platform::GameObject* layout =
            hud.IsPortrait() ? hud.widgets().portraitLayout : hud.widgets().landSpaceLayout;
        int buttons = 0;
        // Every shown button of the layout, its children's too.
        std::function<void(const Platform::GameObject&)> check =
            [&](const Platform::GameObject& o) {
                if (!o.activeInHierarchy()) return;
                for (std::size_t i = 0; i < o.childCount(); ++i)
                    check(o.child(i));
                if (!o.GetComponent<Platform::UI::Button>()) return;
                ++buttons;
                const auto* rt = o.GetComponent<Platform::UI::RectTransform>();
                const auto corners = rt->WorldCorners();
                const glm::vec2 a = rt->canvas()->CanvasToScreen(corners[0]);
                const glm::vec2 b = rt->canvas()->CanvasToScreen(corners[2]);
                const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
                EXPECT_GE(lo.x, c.insets.x - 0.5f) << o.name() << " at " << c.size.x;
                EXPECT_GE(lo.y, c.insets.y - 0.5f) << o.name() << " at " << c.size.x;
                EXPECT_LE(hi.x, c.size.x - c.insets.z + 0.5f) << o.name() << " at " << c.size.x;
                EXPECT_LE(hi.y, c.size.y - c.insets.w + 0.5f) << o.name() << " at " << c.size.x;
            };
        check(*layout);
        EXPECT_GT(buttons, 8) << "the layout's buttons were found";
    }
}

TEST_F(FirstHourTest, AResumedMatchShowsItsCountersAtOnceAndItsClockGoesOn) {
    Boot(0, 1);
    Tap(-100);
    runner->RunFor(2);
    Tap(-100);
    runner->RunFor(1);
    const Economy::PlayerData& before = *Economy::GameDataManager::Instance().mPlayerData;
    ASSERT_EQ(before.mMoves, 2);
    ASSERT_GE(before.mTimer, 2);
    const float stopped = before.mTimer;

    Restart();
    Boot(-1, 1);
    runner->RunFor(1.5);
    auto shown = [] {
        for (StatusBar* bar : HUDController::instance->widgets().statusBars)
            if (bar->gameObject().activeInHierarchy()) return bar;
        return static_cast<StatusBar*>(nullptr);
    };
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->move(), 2) << "the moves before the next move";
    EXPECT_EQ(shown()->moveText->text, StatusBar::MoveText(2));
    // Stored at the last move, a second before the end.
    EXPECT_GE(shown()->time(), static_cast<int>(stopped) - 1);
    const int resumed = shown()->time();
    runner->RunFor(3);
    EXPECT_GE(shown()->time(), resumed + 2) << "the clock goes on without a move";
    EXPECT_EQ(shown()->move(), 2);
}

// Whether the place frame lies over `place` (its middle on the place's middle).
bool FramedOver(const CardItem& place) {
    const Platform::UI::RectTransform* frame =
        SolitaireStageViewHelperClass::instance()->parts().placeHighlight;
    if (!frame || !frame->gameObject().activeInHierarchy()) return false;
    const auto c = place.rect()->WorldCorners();
    return glm::distance(frame->position(), (c[0] + c[2]) * 0.5f) < 1.0f;
}

TEST_F(FirstHourTest, TheHintFliesForAboutHalfASecondWithItsTargetFramed) {
    Boot(0, 1);
    const Platform::UI::RectTransform* frame = View().parts().placeHighlight;
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->gameObject().activeInHierarchy());
    Stage().OnHintsPressed();
    ASSERT_TRUE(runner->RunUntil([&] { return frame->gameObject().activeInHierarchy(); }, 1))
        << "the hint's place is framed";
    const double start = runner->engine().time().time();
    while (frame->gameObject().activeInHierarchy() && runner->engine().time().time() - start < 3)
        runner->RunFrames(1);
    const double flight = runner->engine().time().time() - start;
    EXPECT_GE(flight, 0.35) << "a flight a player can follow";
    EXPECT_LE(flight, 0.9);
}

TEST_F(FirstHourTest, TheDropTargetIsFramedWhileACardIsDragged) {
    Boot(0, 1);
    const auto [card, place] = AMoveOnTheTable();
    ASSERT_TRUE(card && place) << "deal 1 has a move on the table";
    const glm::vec2 from = PointOf(card->Id), to = PointOf(place->Id);
    // The finger goes down, moves onto the place and stays down there.
    HoldADrag(from, to);
    EXPECT_FALSE(View().parts().placeHighlight->gameObject().activeInHierarchy());
    ASSERT_TRUE(runner->RunUntil([&, place = place] { return FramedOver(*place); }, 1))
        << "the place the card would land on is framed";
    Lift(to);
    runner->RunFrames(12);
    EXPECT_FALSE(View().parts().placeHighlight->gameObject().activeInHierarchy())
        << "gone with the drop";
}

TEST_F(FirstHourTest, OneTapOnTheResultWindowsNewGameDealsTheNextDeal) {
    TapTheDanceAway();
    if (HasFatalFailure()) return;
    // The player taps the button as soon as it shows, while the window still slides in.
    runner->RunFrames(2);
    Stage().SetNextDealPair(4);
    TapAt(*ButtonPoint("New Game"));
    ExpectTheNextDeal(4, 5);
}

TEST_F(FirstHourTest, APressWhileTheResultWindowSlidesInReachesTheButtonArrivingUnderIt) {
    TapTheDanceAway();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(WindowsAtRest()) << "the window is still on its way in";
    // Where the button will rest: the player's pointer waits there (it tapped the dance away
    // at the same place, or saw the window before) and goes down while the window slides.
    Platform::UI::RectTransform* window =
        Frame::PopUpManager::Instance()->animator->windows().back().RT.Get();
    ASSERT_NE(window, nullptr);
    const glm::vec2 sliding = window->anchoredPosition();
    window->SetAnchoredPosition({0, 0});
    const glm::vec2 rest = *ButtonPoint("New Game");
    window->SetAnchoredPosition(sliding);
    Stage().SetNextDealPair(4);
    runner->Schedule(runner->engine().time().realtimeSinceStartup() + 0.5 * runner->frameInterval(),
                     Platform::InputEvent::PointerDown(rest.x, rest.y));
    runner->RunFrames(6);
    Lift(rest);
    ExpectTheNextDeal(4, 5);
}

// The box glides off the cards: put over one it moves off by the next frame, and its pictures
// step aside for a card dragged under it, which the drag does not open.
TEST_F(FirstHourTest, TheGiftBoxKeepsOffTheCardsAndStepsAsideForACardDraggedUnderIt) {
    giftBoxFlies = true;
    Boot(0, 1);
    HUDController& hud = *HUDController::instance;
    ASSERT_NE(hud.GiftBox().box(), nullptr);
    auto [card, place] = AMoveOnTheTable();
    ASSERT_TRUE(card && place);
    auto* rt = hud.GiftBox().box()->GetComponent<Platform::UI::RectTransform>();
    const glm::vec2 from = PointOf(card->Id);
    hud.GiftBox().box()->SetActive(true);
    hud.GiftBox().box()->GetComponent<Economy::FlyBoxGift>()->Stop();
    rt->SetPosition(rt->canvas()->ScreenToCanvas(from));
    runner->RunFrames(1);
    EXPECT_NE(Platform::UI::EventSystem::Current()->RaycastObject(from), hud.GiftBox().box())
        << "the box stays over the card";
    // Dragged through the box, the card shows above it and goes where it was dragged.
    const Platform::GameObject& icon =
        hud.GiftBox().box()->child(hud.GiftBox().box()->childCount() - 1);
    const glm::vec2 boxAt = rt->canvas()->CanvasToScreen(rt->position());
    HoldADrag(from, boxAt);
    runner->RunFrames(10);
    EXPECT_FALSE(icon.activeInHierarchy()) << "the box is drawn over the dragged card";
    Lift(boxAt);
    runner->RunFrames(12);
    Settle();
    EXPECT_TRUE(icon.activeInHierarchy());
    EXPECT_TRUE(hud.GiftBox().box()->activeInHierarchy()) << "a drag does not open the box";
}

// A slow tap anywhere on the gliding box counts: the press holds it still under the finger,
// near its rim as well as at its middle.
TEST_F(FirstHourTest, ASlowTapNearTheRimOfTheGlidingGiftBoxOpensIt) {
    giftBoxFlies = true;
    Boot(0, 1);
    HUDController& hud = *HUDController::instance;
    ASSERT_NE(hud.GiftBox().box(), nullptr);
    hud.ShowFlyGift();
    runner->RunFrames(20);
    ASSERT_TRUE(hud.GiftBox().box()->activeInHierarchy());
    auto* rt = hud.GiftBox().box()->GetComponent<Platform::UI::RectTransform>();
    // It glides: a little way every frame, no leaps.
    for (int frame = 0; frame < 15; ++frame) {
        const glm::vec2 before = rt->anchoredPosition();
        runner->RunFrames(1);
        const float step = glm::length(rt->anchoredPosition() - before);
        EXPECT_GT(step, 0.5f) << "frame " << frame;
        EXPECT_LT(step, 8.0f) << "frame " << frame << ": a leap";
    }
    const auto corners = rt->WorldCorners();
    // Near the upper-left rim, over the glow.
    const glm::vec2 rim =
        rt->canvas()->CanvasToScreen(corners[1] + (corners[3] - corners[1]) * 0.1f);
    const double now = runner->engine().time().realtimeSinceStartup();
    runner->Schedule(now + 0.5 * runner->frameInterval(),
                     Platform::InputEvent::PointerDown(rim.x, rim.y));
    runner->Schedule(now + 0.3, Platform::InputEvent::PointerUp(rim.x, rim.y));
    runner->RunFor(0.6);
    EXPECT_FALSE(hud.GiftBox().box()->activeInHierarchy()) << "the tap missed the box";
    EXPECT_TRUE(Frame::PopUpManager::Instance()->animator->windowsCount() > 0)
        << "its reward window opens";
}

TEST_F(FirstHourTest, TheGiftBoxKeepsClearOfTheStockAndTheButtonRail) {
    giftBoxFlies = true;
    Boot(0, 1);
    for (const bool leftHand : {false, true})
        for (const glm::ivec2 size : {glm::ivec2{kWidth, kHeight}, glm::ivec2{kHeight, kWidth}}) {
            Shell::GameSettings::Instance().isHandSet = leftHand;
            screen.SetSize(size);
            View().UpdateViewSettings();
            runner->RunFor(2.5);
            HUDController& hud = *HUDController::instance;
            const auto bounds = hud.FlyGiftBounds();
            ASSERT_TRUE(bounds);
            auto* rt = hud.GiftBox().box()->GetComponent<Platform::UI::RectTransform>();
            // The box at the top corner of where it may fly on the rail's side.
            rt->SetAnchoredPosition({leftHand ? bounds->min.x : bounds->max().x, bounds->max().y});
            auto box = [&](const Platform::UI::RectTransform& r) {
                const auto c = r.WorldCorners();
                const glm::vec2 a = r.canvas()->CanvasToScreen(c[0]),
                                b = r.canvas()->CanvasToScreen(c[2]);
                return std::pair{glm::min(a, b), glm::max(a, b)};
            };
            const auto [giftLo, giftHi] = box(*rt);
            const auto [stockLo, stockHi] = box(*View().GetStockStack()->rect());
            EXPECT_GE(giftLo.y, stockHi.y - 0.5f) << "below the stock at " << size.x;
            if (size.x > size.y) {
                const auto [railLo, railHi] = box(*hud.widgets().bottomPanelLandscape->targetPanel);
                if (leftHand)
                    EXPECT_GE(giftLo.x, railHi.x - 0.5f) << "right of the left-hand rail";
                else
                    EXPECT_LE(giftHi.x, railLo.x + 0.5f) << "left of the button rail";
            }
        }
}

TEST_F(FirstHourTest, TheButtonRailLiesOverNoPileAndBesideTheBottomRowInEitherHand) {
    Boot(0, 1);
    HUDController& hud = *HUDController::instance;
    // A draw taken back: the redo button shows in the bottom row, beside no pile either.
    Settle();
    Tap(-100);
    Settle();
    hud.OnUndoPressed();
    Settle();
    ASSERT_TRUE(Stage().CheckCanRedoCommands());
    struct Box {
        std::string name;
        glm::vec2 lo, hi;
    };
    // The waste's reaches over its fan of three, `fan` the step between two (y up).
    auto box = [](std::string name, const Platform::UI::RectTransform& r, glm::vec2 fan = {0, 0}) {
        const auto c = r.WorldCorners();
        const glm::vec2 a = r.canvas()->CanvasToScreen(c[0]), b = r.canvas()->CanvasToScreen(c[2]);
        const glm::vec2 reach =
            2.0f * glm::vec2(fan.x, -fan.y) * r.localScale.x * r.canvas()->scaleFactor();
        Box out{std::move(name), glm::min(a, b), glm::max(a, b)};
        out.lo = glm::min(out.lo, out.lo + reach);
        out.hi = glm::max(out.hi, out.hi + reach);
        return out;
    };
    auto apart = [](const Box& a, const Box& b) {
        return a.hi.x <= b.lo.x + 0.5f || b.hi.x <= a.lo.x + 0.5f || a.hi.y <= b.lo.y + 0.5f ||
               b.hi.y <= a.lo.y + 0.5f;
    };
    const glm::ivec2 sizes[] = {{1280, 800}, {1920, 1080}, {2340, 1080},
                                {800, 600},  {1024, 768},  {2048, 1536}};
    for (const bool leftHand : {false, true}) {
        for (const glm::ivec2 size : sizes) {
            Shell::GameSettings::Instance().isHandSet = leftHand;
            screen.SetSize(size);
            View().UpdateViewSettings();
            runner->RunFor(2.5);
            ASSERT_FALSE(hud.IsPortrait());
            const std::string where =
                std::to_string(size.x) + "x" + std::to_string(size.y) + (leftHand ? " left" : "");
            std::vector<Box> piles{
                box("stock", *View().GetStockStack()->rect()),
                box("waste", *View().GetDeckStack()->rect(), CardItemsDeck::instance()->fanStep)};
            for (CardItem* f : View().GetFoundationStacks())
                piles.push_back(box("foundation", *f->rect()));
            // A column grows down to the bottom row: nothing may lie beside its cards.
            for (CardItem* c : View().GetTableuStacks()) {
                piles.push_back(box("column", *c->rect()));
                piles.back().hi.y = *hud.TableFloorOnScreen();
            }
            piles.push_back(box("bottom row", *hud.widgets().tableFloor[1]));
            const Platform::GameObject* rail =
                hud.widgets().bottomPanelLandscape->mainButtonsContainer;
            int buttons = 0;
            for (std::size_t i = 0; i < rail->childCount(); ++i) {
                const Platform::GameObject& button = rail->child(i);
                if (!button.activeInHierarchy()) continue;
                ++buttons;
                const Box b =
                    box(button.name(), *button.GetComponent<Platform::UI::RectTransform>());
                EXPECT_GE(b.lo.x, -0.5f) << b.name << " at " << where;
                EXPECT_LE(b.hi.x, size.x + 0.5f) << b.name << " at " << where;
                for (const Box& p : piles)
                    EXPECT_TRUE(apart(b, p))
                        << b.name << " lies over the " << p.name << " at " << where;
            }
            EXPECT_EQ(buttons, 3) << "hint, undo and the wand down the side at " << where;
            const Platform::GameObject* redo =
                hud.widgets().redoButtons.back();  // the landscape one
            ASSERT_TRUE(redo->activeInHierarchy()) << "no redo at " << where;
            const Box r = box("redo", *redo->GetComponent<Platform::UI::RectTransform>());
            EXPECT_GE(r.lo.x, -0.5f) << where;
            EXPECT_LE(r.hi.x, size.x + 0.5f) << where;
            piles.push_back(box("rail", *hud.widgets().bottomPanelLandscape->targetPanel));
            for (const Box& p : piles) {
                if (p.name == "bottom row") continue;
                EXPECT_TRUE(apart(r, p)) << "the redo lies over the " << p.name << " at " << where;
            }
        }
    }
    // Pressed, the redo plays the draw again for nothing and goes.
    const int charges = Player().mUnDoTime;
    TapAt(*Middle(hud.widgets().redoButtons.back()));
    Settle();
    runner->RunFrames(2);
    EXPECT_FALSE(Stage().CheckCanRedoCommands());
    EXPECT_TRUE(Stage().CheckCanUndoCommands()) << "the redo button did not play the draw again";
    EXPECT_EQ(Player().mUnDoTime, charges);
    EXPECT_FALSE(hud.widgets().redoButtons.back()->activeInHierarchy());
}

}  // namespace
}  // namespace E2ETest
