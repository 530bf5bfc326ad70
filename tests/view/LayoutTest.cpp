// Column spacing, card scale, and the layout by orientation and hand.
#include <tuple>

#include "ViewFixture.h"
#include "platform/ui/Canvas.h"
#include "view/BetweenDistanceCard.h"
#include "view/DeviceOrientationHandler.h"
#include "view/LandscapeTableLayout.h"
#include "view/SmartOrientationStage.h"

namespace ViewTest {
namespace {

using Type = Shell::GameSettings::OrientationType;

struct StepCase {
    const char* name;
    glm::ivec2 screen;
    bool vertical;
    int length;
    float open, close;
};
class SpacingStepTest : public TableTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpacingStepTest, TheStepShrinksOnlyForColumnsTooLongForTheScreen) {
    const StepCase& c = GetParam();
    screen.SetSize(c.screen);
    DeviceOrientationHandler::instance()->isVertical = c.vertical;
    EXPECT_NEAR(CardItem::OffSetChildCard(c.length, false), c.open, 0.01);
    EXPECT_NEAR(CardItem::OffSetChildCard(c.length, true), c.close, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, SpacingStepTest,
    ::testing::Values(StepCase{"LandscapeTwelve", {1920, 1080}, false, 12, -74.25f, -15.0f},
                      StepCase{"LandscapeTen", {1920, 1080}, false, 10, -90, -40},
                      StepCase{"PhoneTwentyOne", {1080, 1920}, true, 21, -90, -40},
                      StepCase{"PhoneAtLimitIsCapped", {1080, 1920}, true, 22, -90, -40},
                      StepCase{"TabletTwelve", {1536, 2048}, true, 12, -90, -21.667f},
                      StepCase{"TabletTen", {1536, 2048}, true, 10, -90, -40}),
    [](const auto& info) { return std::string(info.param.name); });

class LongColumnTest : public TableTest {
protected:
    // The last column in landscape with four more face-up cards from the stock: eleven cards,
    // six of them face down, and its spacing pass run.
    CardItem* LongLandscapeColumn() {
        Shell::GameSettings::Instance().orientationType = Type::LandSpace;
        DeviceOrientationHandler::instance()->followScreenShape = false;
        Deal();
        view->SetNewGame(false);
        CardItem* column = Column(6);
        for (int i = 0; i < 4; ++i) {
            CardItem* card = Top(deck->deckHiddenContainer);
            card->openCard(true);
            view->MoveCard(card, Top(column), true, nullptr);
            Settle();
        }
        runner.RunFor(0.3);
        return column;
    }
};

TEST_F(LongColumnTest, InLandscapeItClosesUpAfterTheLandingThatMadeItLong) {
    CardItem* column = LongLandscapeColumn();
    ASSERT_FALSE(DeviceOrientationHandler::instance()->isVertical);
    const std::vector<CardItem*> cards = column->getChildCardsList();
    ASSERT_EQ(cards.size(), 11u);
    EXPECT_EQ(column->gameObject().GetComponent<BetweenDistanceCard>()->length, 12);
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const bool close = !cards[i - 1]->isOppened;
        EXPECT_NEAR(cards[i]->rect()->anchoredPosition().y, close ? -15.0f : -74.25f, 0.01)
            << "card " << i;
    }
}

// A run put back on the card it came from (a refused drag snaps back, an undo flies back)
// leaves the column as long as it was, yet the run's bottom card takes the step of the card it
// lands on; the cards riding on it must still lie where that step lays them.
struct SnapBackCase {
    const char* name;
    bool animation;
};
class RunPutBackTest : public LongColumnTest, public ::testing::WithParamInterface<SnapBackCase> {};

TEST_P(RunPutBackTest, ARunPutBackOnItsOwnCardLeavesNoCardAtAStaleStep) {
    CardItem* column = LongLandscapeColumn();
    const std::vector<CardItem*> cards = column->getChildCardsList();
    ASSERT_EQ(cards.size(), 11u);
    CardItem* run = cards[6];
    CardItem* under = cards[5];
    ASSERT_TRUE(run->isOppened);
    ASSERT_FALSE(under->isOppened);
    ASSERT_NEAR(cards[7]->rect()->anchoredPosition().y, -74.25f, 0.01);

    view->MoveCard(run, under, GetParam().animation, nullptr);
    Settle();
    runner.RunFor(0.3);

    ASSERT_EQ(column->getChildCardsList(), cards);
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const glm::vec2 want = view->GetOffset(cards[i]->parentCard);
        EXPECT_NEAR(cards[i]->rect()->anchoredPosition().y, want.y, 0.01) << "card " << i;
        // Still as closed up as before: the column did not change length.
        EXPECT_NEAR(want.y, cards[i - 1]->isOppened ? -74.25f : -15.0f, 0.01) << "card " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Gestures, RunPutBackTest,
                         ::testing::Values(SnapBackCase{"SnappedBack", false},
                                           SnapBackCase{"FlownBack", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a card's edge lies on the screen, in pixels from the top (bottom edge, or top edge).
float ScreenEdge(const CardItem& card, bool top) {
    const Platform::UI::Canvas* canvas = card.rect()->canvas();
    const auto corners = card.rect()->WorldCorners();
    return canvas->CanvasToScreen(corners[top ? 1 : 0]).y;
}

// A card still in motion on its column when the column closes up (a tap with no place to go
// shakes it, the magic wand flies it home) must come to rest at the new step, not at the place
// its motion set out for.
struct InMotionCase {
    const char* name;
    void (*setOff)(SolitaireStageViewHelperClass& view, CardItem& card);
};
class InMotionTest : public LongColumnTest, public ::testing::WithParamInterface<InMotionCase> {};

TEST_P(InMotionTest, ACardInMotionWhileItsColumnClosesUpComesToRestAtTheNewStep) {
    CardItem* column = LongLandscapeColumn();
    const std::vector<CardItem*> cards = column->getChildCardsList();
    ASSERT_EQ(cards.size(), 11u);
    CardItem* top = cards.back();
    const float before = top->rect()->anchoredPosition().y;
    GetParam().setOff(*view, *top);
    runner.RunFor(0.02);
    // A band low on the screen closes the column up while the card moves.
    const float edge = ScreenEdge(*cards.front(), true);
    const float floor = edge + 2.5f * (ScreenEdge(*cards.front(), false) - edge);
    view->links.tableFloor = [floor] { return std::optional<float>(floor); };
    view->SetDistanceBetweenCard(true);
    Settle();
    runner.RunFor(0.5);

    const glm::vec2 want = view->GetOffset(top->parentCard);
    ASSERT_LT(std::abs(want.y), std::abs(before) - 1) << "the column closed up";
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const glm::vec2 at = cards[i]->rect()->anchoredPosition();
        const glm::vec2 step = view->GetOffset(cards[i]->parentCard);
        EXPECT_NEAR(at.x, step.x, 0.5) << "card " << i;
        EXPECT_NEAR(at.y, step.y, 0.5) << "card " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Motions, InMotionTest,
    ::testing::Values(InMotionCase{"Shaken", [](SolitaireStageViewHelperClass& view,
                                                CardItem& card) { view.ShakeCard(&card); }},
                      InMotionCase{"FlyingHome",
                                   [](SolitaireStageViewHelperClass& view, CardItem& card) {
                                       card.rect()->SetAnchoredPosition({200, -400});
                                       view.updateOffset(&card, true);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LongColumnTest, EveryStepShrinksAlikeToEndAboveTheDisplaysBottomBand) {
    CardItem* column = LongLandscapeColumn();
    const std::vector<CardItem*> cards = column->getChildCardsList();
    ASSERT_EQ(cards.size(), 11u);
    const float top = ScreenEdge(*cards.front(), true);
    const float card = ScreenEdge(*cards.front(), false) - top;
    // The formula's steps would carry the last card well past this band.
    ASSERT_GT(ScreenEdge(*cards.back(), false), top + 2.5f * card);
    const float floor = top + 2.5f * card;
    view->links.tableFloor = [floor] { return std::optional<float>(floor); };
    view->SetDistanceBetweenCard(true);
    runner.RunFor(0.3);

    const float bottom = ScreenEdge(*cards.back(), false);
    EXPECT_LE(bottom, floor);
    EXPECT_GT(bottom, floor - 0.1f * card) << "the column uses the room it has";
    // The steps keep their proportions: a face-down step stays 15 / 74.25 of a face-up one.
    const float open = cards[10]->rect()->anchoredPosition().y;
    const float close = cards[1]->rect()->anchoredPosition().y;
    ASSERT_FALSE(cards[0]->isOppened);
    ASSERT_TRUE(cards[9]->isOppened);
    EXPECT_NEAR(close / open, 15.0f / 74.25f, 1e-3);

    // With the band gone the column opens up again to the formula's steps.
    view->links.tableFloor = nullptr;
    view->SetDistanceBetweenCard(true);
    runner.RunFor(0.3);
    EXPECT_NEAR(cards[10]->rect()->anchoredPosition().y, -74.25f, 0.01);
}

TEST_F(TableTest, InLandscapeTheCardScaleIsCappedAndInPortraitItIsNot) {
    view->parts().sizeCardLandSpace->SetSizeDelta({180, 250});
    view->parts().sizeCardPortrait->SetSizeDelta({300, 420});
    EXPECT_FLOAT_EQ(view->ConvertSizeCard(false).x, 1.2f);
    EXPECT_NEAR(view->ConvertSizeCard(true).x, 300.0f / 140.0f, 1e-4);
    view->ScaleCard(false);
    EXPECT_FLOAT_EQ(Column(0)->rect()->localScale.x, 1.2f);
    EXPECT_FLOAT_EQ(view->GetStockStack()->rect()->localScale.y, 1.2f);
}

class OrientationTest : public TableTest {
protected:
    int device = 1;
    int applied = 0;
    DeviceOrientationHandler* handler = nullptr;
    void SetUp() override {
        TableTest::SetUp();
        handler = DeviceOrientationHandler::instance();
        handler->followScreenShape = false;
        handler->deviceSource = [this] { return device; };
        handler->OnVerticalOrientationChanged.Subscribe([this](bool) { ++applied; });
        Shell::GameSettings::Instance().orientationType = Type::Auto;
        runner.RunFor(1.2);
        applied = 0;
    }
};

TEST_F(OrientationTest, TurningTheDeviceTwiceWithinASecondIsAppliedOnceAfterTheSettle) {
    device = 3;
    runner.RunFrames(1);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(handler->isVertical);
    device = 1;
    runner.RunFor(0.4);
    device = 3;
    runner.RunFor(0.4);
    EXPECT_EQ(applied, 1) << "still settling";
    device = 1;
    runner.RunFor(0.15);
    EXPECT_EQ(applied, 1);
    runner.RunFor(0.1);
    EXPECT_EQ(applied, 2) << "applied at the first frame after one second";
    EXPECT_TRUE(handler->isVertical);
}

struct TypeCase {
    Type type;
    int device;
    bool vertical;
};
class OrientationTypeTest : public OrientationTest,
                            public ::testing::WithParamInterface<TypeCase> {};

TEST_P(OrientationTypeTest, TheSettingDecidesWhateverTheDeviceDoes) {
    Shell::GameSettings::Instance().orientationType = GetParam().type;
    device = GetParam().device;
    runner.RunFor(0.2);
    EXPECT_EQ(handler->isVertical, GetParam().vertical);
}

INSTANTIATE_TEST_SUITE_P(Types, OrientationTypeTest,
                         ::testing::Values(TypeCase{Type::Portrait, 3, true},
                                           TypeCase{Type::Portrait, 1, true},
                                           TypeCase{Type::LandSpace, 1, false},
                                           TypeCase{Type::Auto, 4, false},
                                           TypeCase{Type::Auto, 2, true}));

TEST_F(TableTest, WithTheLeftHandSwitchOnTheRootsReachTheirLeftAnchorsOneSecondAfterARefresh) {
    Deal();
    SmartOrientationStage& smart = *table.orientation;
    const SmartOrientationStage::SmartTransformHand& stock = smart.stackTransforms[0];
    ASSERT_EQ(stock.target, deck->deckHiddenContainer);
    EXPECT_EQ(World(stock.target), stock.portraitRight->position());
    Shell::GameSettings::Instance().isHandSet = true;
    view->UpdateViewSettings();
    runner.RunFor(0.9);
    EXPECT_EQ(World(stock.target), stock.portraitRight->position()) << "not before the settle";
    runner.RunFor(0.2);
    EXPECT_EQ(World(stock.target), stock.portraitLeft->position());
    for (const auto& entry : smart.foundationTransforms)
        EXPECT_EQ(World(entry.target), entry.portraitLeft->position());
    // The cards went along with their piles.
    EXPECT_EQ(World(Top(deck->deckHiddenContainer)), stock.portraitLeft->position());
}

TEST_F(TableTest, AWindowTurnedToLandscapePutsThePilesOnTheirLandscapeAnchors) {
    Deal();
    screen.SetSize({1920, 1080});
    runner.RunFor(2.5);
    EXPECT_FALSE(DeviceOrientationHandler::instance()->isVertical);
    for (const auto& entry : table.orientation->tableuSmartHandTransforms)
        EXPECT_EQ(World(entry.target), entry.landscapeRight->position());
    EXPECT_FLOAT_EQ(Canvas().canvasSize().y, 1080);
}

// The landscape table on screens of every common shape: the piles as one block that never
// overlaps itself (the waste's fan included) and stays on the screen.
struct ScreenCase {
    const char* name;
    glm::ivec2 size;
    bool leftHand;
    // The screen's unsafe edges in pixels: left, top, right, bottom.
    glm::vec4 insets{0, 0, 0, 0};
};
class LandscapeTableTest : public TableTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    struct Box {
        const char* pile;
        glm::vec2 min, max;
    };
    // A root's rectangle in screen pixels; the waste's reaches over its fan of three, `fan` the
    // step between two of them in the root's units (y up).
    Box ScreenBox(const char* pile, CardItem* root, glm::vec2 fan = {0, 0}) {
        const auto corners = root->rect()->WorldCorners();
        const glm::vec2 a = Canvas().CanvasToScreen(corners[0]);
        const glm::vec2 b = Canvas().CanvasToScreen(corners[2]);
        const glm::vec2 reach =
            2.0f * glm::vec2(fan.x, -fan.y) * root->rect()->localScale.x * Canvas().scaleFactor();
        Box box{pile, glm::min(a, b), glm::max(a, b)};
        box.min = glm::min(box.min, box.min + reach);
        box.max = glm::max(box.max, box.max + reach);
        return box;
    }
    std::vector<Box> Piles() {
        std::vector<Box> boxes{ScreenBox("stock", view->GetStockStack()),
                               ScreenBox("waste", view->GetDeckStack(), deck->fanStep)};
        for (CardItem* f : view->GetFoundationStacks())
            boxes.push_back(ScreenBox("foundation", f));
        // A column grows down to the display's bottom band: nothing may lie beside its cards.
        for (CardItem* c : view->GetTableuStacks()) {
            boxes.push_back(ScreenBox("column", c));
            boxes.back().max.y = static_cast<float>(screen.size().y) - 1;
        }
        return boxes;
    }
    void TurnTo(const ScreenCase& c) {
        Shell::GameSettings::Instance().isHandSet = c.leftHand;
        Deal();
        screen.SetSize(c.size);
        screen.SetSafeAreaInsets(c.insets.x, c.insets.y, c.insets.z, c.insets.w);
        view->UpdateViewSettings();
        runner.RunFor(2.5);
        ASSERT_FALSE(DeviceOrientationHandler::instance()->isVertical);
    }
};

TEST_P(LandscapeTableTest, ThePilesNeitherOverlapNorLeaveTheScreen) {
    const ScreenCase& c = GetParam();
    TurnTo(c);
    std::vector<Box> boxes = Piles();
    // Within the safe area; a column runs down to its bottom edge.
    const float bottom = static_cast<float>(c.size.y) - c.insets.w;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Box& a = boxes[i];
        if (std::string(a.pile) == "column") a.max.y = bottom - 1;
        EXPECT_GE(a.min.x, c.insets.x) << a.pile << " " << i;
        EXPECT_GE(a.min.y, c.insets.y) << a.pile << " " << i;
        EXPECT_LE(a.max.x, c.size.x - c.insets.z) << a.pile << " " << i;
        EXPECT_LE(a.max.y, bottom) << a.pile << " " << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& b = boxes[j];
            const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y ||
                               b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << a.pile << " " << i << " overlaps " << b.pile << " " << j;
        }
    }
}

// The largest cards that fit: the block of piles takes the screen's width, or the four stacked
// foundations its height, whichever is the less; and at 1280 x 800 the cards are at least as wide
// as the 120 pixels of a peer program's (AisleRiot's, of our cards' shape) at that size.
TEST_P(LandscapeTableTest, TheCardsAreTheLargestThatFit) {
    const ScreenCase& c = GetParam();
    TurnTo(c);
    const std::vector<Box> boxes = Piles();
    float left = 1e9f, right = -1e9f, foundationsBottom = 0;
    for (const Box& b : boxes) {
        left = std::min(left, b.min.x);
        right = std::max(right, b.max.x);
        if (std::string(b.pile) == "foundation")
            foundationsBottom = std::max(foundationsBottom, b.max.y);
    }
    // Canvas units to pixels in the safe area the table is laid out in.
    const Platform::GameObject* area = runner.engine().Find("Table Canvas/Anchors");
    ASSERT_NE(area, nullptr);
    const float k =
        Canvas().scaleFactor() * area->GetComponent<Platform::UI::RectTransform>()->localScale.x;
    const float safeW = c.size.x - c.insets.x - c.insets.z;
    const float safeBottom = c.size.y - c.insets.w;
    const float margin = LandscapeTableLayout::kMargin;
    const bool fullWidth = right - left >= safeW - 2 * margin * k - 3;
    const bool fullHeight = foundationsBottom >= safeBottom - margin / 3 * k - 3;
    EXPECT_TRUE(fullWidth || fullHeight)
        << "piles " << left << ".." << right << " of " << safeW << ", foundations down to "
        << foundationsBottom << " of " << safeBottom;
    const float cardW = boxes.front().max.x - boxes.front().min.x;
    if (c.size == glm::ivec2{1280, 800} && c.insets == glm::vec4(0)) {
        EXPECT_GE(cardW, 120.0f);
    }
    // No width goes spare beside the seventh column: the stock and its waste are the next pile
    // along, one side gap away.
    const Box stock = ScreenBox("stock", view->GetStockStack());
    const Box last = ScreenBox(
        "column", c.leftHand ? view->GetTableuStacks().front() : view->GetTableuStacks().back());
    const float gap = c.leftHand ? last.min.x - stock.max.x : stock.min.x - last.max.x;
    EXPECT_LE(gap, cardW * 0.25f) << "between the columns and the stock";
}

// Upright, the seven columns take the canvas's width, a narrow gap apart; the top row's piles
// (the waste's fan included) lie apart.
class PortraitTableTest : public LandscapeTableTest {};

TEST_P(PortraitTableTest, TheColumnsTakeTheWidthAndNoPileOverlapsAnother) {
    const ScreenCase& c = GetParam();
    Shell::GameSettings::Instance().isHandSet = c.leftHand;
    Deal();
    screen.SetSize(c.size);
    view->UpdateViewSettings();
    runner.RunFor(2.5);
    ASSERT_TRUE(DeviceOrientationHandler::instance()->isVertical);
    std::vector<Box> boxes = Piles();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& a = boxes[i];
            const Box& b = boxes[j];
            if (std::string(a.pile) == "column" && std::string(b.pile) == "column") {
                EXPECT_TRUE(a.max.x <= b.min.x || b.max.x <= a.min.x) << i << " and " << j;
                continue;
            }
            const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y ||
                               b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << a.pile << " " << i << " overlaps " << b.pile << " " << j;
        }
    const Box first = ScreenBox("column", view->GetTableuStacks().front());
    const Box last = ScreenBox("column", view->GetTableuStacks().back());
    EXPECT_GE(last.max.x - first.min.x, c.size.x * 0.985f) << "the columns leave width spare";
    EXPECT_LE(last.max.x, c.size.x);
    EXPECT_GE(first.min.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, PortraitTableTest,
                         ::testing::Values(ScreenCase{"Hd", {720, 1280}, false},
                                           ScreenCase{"Tall", {1080, 2340}, false},
                                           ScreenCase{"TallLeftHand", {1080, 2340}, true},
                                           ScreenCase{"Tablet", {1536, 2048}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Screens, LandscapeTableTest,
    ::testing::Values(
        ScreenCase{"Svga", {800, 600}, false}, ScreenCase{"Xga", {1024, 768}, false},
        ScreenCase{"Qxga", {2048, 1536}, false}, ScreenCase{"XgaLeftHand", {1024, 768}, true},
        ScreenCase{"Wxga", {1280, 800}, false}, ScreenCase{"FullHd", {1920, 1080}, false},
        ScreenCase{"Phone", {2340, 1080}, false}, ScreenCase{"PhoneLeftHand", {2340, 1080}, true},
        ScreenCase{"WxgaInsets", {1280, 800}, false, {300, 200, 300, 200}},
        ScreenCase{"PhoneCutOut", {2340, 1080}, true, {120, 0, 90, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandscapeTableTest, AWideScreenGrowsTheCardsAndCentresTheTable) {
    auto measure = [this](glm::ivec2 size) {
        TurnTo({"", size, false});
        const std::vector<Box> boxes = Piles();
        float left = 1e9f, right = -1e9f;
        for (const Box& b : boxes) {
            left = std::min(left, b.min.x);
            right = std::max(right, b.max.x);
        }
        // Card width as a share of the screen's height, the air on either side in pixels.
        const Box& card = boxes.front();
        return std::tuple{(card.max.x - card.min.x) / static_cast<float>(size.y), left,
                          static_cast<float>(size.x) - right};
    };
    const auto [square, squareLeft, squareRight] = measure({1024, 768});
    const auto [wide, wideLeft, wideRight] = measure({1920, 1080});
    const auto [phone, phoneLeft, phoneRight] = measure({2340, 1080});
    EXPECT_GT(wide, square * 1.15f) << "the cards grow with the room across";
    EXPECT_GE(phone, wide - 1e-3f);
    EXPECT_NEAR(wideLeft, wideRight, 2);
    EXPECT_NEAR(phoneLeft, phoneRight, 2) << "one table in the middle, not piles at the edges";
    EXPECT_LT(phoneRight, 2340 * 0.2f);
    EXPECT_LT(squareLeft, 40);
}

}  // namespace
}  // namespace ViewTest
