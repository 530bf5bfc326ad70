// The table takes input as soon as it is there: the start waits for nothing but what still
// loads, and a press or a key during the deal lays the deal down at once and is then applied.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "BootedTable.h"
#include "boot/LoadingUI.h"
#include "match/ContinueModeGame.h"
#include "view/BetweenDistanceCard.h"
#include "view/CardMove.h"

namespace {

using E2ETest::BootedTable;

class PlayableAtOnceTest : public BootedTable {
protected:
    // Starts the game and runs until a press would reach the table; returns the simulated
    // seconds that took. Without a deal the stored match goes on.
    double StartUntilTheTableTakesInput(std::optional<int> deal) {
        Frame::GameRuntime::Options o = Options();
        Frame::GameRuntime::Options built =
            App::GameOptions(dir.path().string(), {.deal = deal, .draw = 1, .startWindows = false});
        o.stageBuilder = std::move(built.stageBuilder);
        StartGame(std::move(o));
        EXPECT_TRUE(runner->RunUntil(
            [] { return Table().takesInput && Table().takesInput() && Table().screenPointOf; }, 10))
            << "the table never took input";
        if (HUDController::instance) HUDController::instance->_flyGiftAni = nullptr;
        return runner->engine().time().realtimeSinceStartup();
    }
    static std::size_t Count(std::int32_t root) {
        const auto dump = Table().dump();
        const auto& piles = dump["piles"];
        const auto it = piles.find(std::to_string(root));
        return it != piles.end() ? it->size() : 0;
    }
    // The deal is down, the tap or key drew one card, and the table is the engine's.
    void ExpectTheDealDownAndOneCardDrawn() {
        EXPECT_FALSE(View().isDealingCards()) << "the deal still plays out";
        Settle();
        EXPECT_EQ(Count(-100), 23u) << "the draw was lost";
        EXPECT_EQ(Count(-300), 1u);
        EXPECT_EQ(View().GetAllCards(), EngineListing());
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(Count(-105 - c), static_cast<std::size_t>(c + 1)) << "column " << c + 1;
    }
};

TEST_F(PlayableAtOnceTest, AFreshStartTakesInputWithinAFewFramesAndATapDuringTheDealIsApplied) {
    const double took = StartUntilTheTableTakesInput(1);
    // It once waited 0.5 s before loading the stage and 1 s before closing the loading window.
    EXPECT_LE(took, 0.3) << "simulated seconds from start to a table that takes input";
    ASSERT_TRUE(View().isDealingCards()) << "the deal was over before the first press";
    Tap(-100);
    ExpectTheDealDownAndOneCardDrawn();
}

TEST_F(PlayableAtOnceTest, AKeyDuringTheDealLaysItDownAndIsApplied) {
    StartUntilTheTableTakesInput(1);
    ASSERT_TRUE(View().isDealingCards());
    runner->Key('d');
    runner->RunFrames(4);
    ExpectTheDealDownAndOneCardDrawn();
}

// The table lies where it stays from the moment it takes input: in landscape the piles once
// reached their places only a second after the start (the turning device's settle time), and
// a drag in that second was dropped where the piles were going to be.
TEST_F(PlayableAtOnceTest, ThePilesDoNotMoveAfterTheTableTakesInput) {
    for (const glm::ivec2 size : {glm::ivec2(kHeight, kWidth), glm::ivec2(kWidth, kHeight)}) {
        SCOPED_TRACE(size.x > size.y ? "landscape" : "portrait");
        screen.SetSize(size);
        StartUntilTheTableTakesInput(1);
        View().FinishDeal();
        std::vector<glm::vec2> at;
        for (int pile = -111; pile <= -100; ++pile)
            at.push_back(PointOf(pile));
        runner->RunFor(2);
        for (int pile = -111, i = 0; pile <= -100; ++pile, ++i) {
            const glm::vec2 now = PointOf(pile);
            EXPECT_NEAR(now.x, at[i].x, 0.5f) << "pile " << pile;
            EXPECT_NEAR(now.y, at[i].y, 0.5f) << "pile " << pile;
        }
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
}

// A card held over its place while its column is laid out again stays under the finger. The
// deal's settle second re-spaces every column, and since the table takes input at once that
// pass falls into play: it put the held card back in its column until the next frame's update,
// and a release in that frame was judged from the column's place and dropped nowhere.
TEST_F(PlayableAtOnceTest, ACardHeldWhileItsColumnIsLaidOutAgainIsDroppedWhereTheFingerIs) {
    for (const glm::ivec2 size : {glm::ivec2(kHeight, kWidth), glm::ivec2(kWidth, kHeight)}) {
        SCOPED_TRACE(size.x > size.y ? "landscape" : "portrait");
        screen.SetSize(size);
        StartUntilTheTableTakesInput(1);
        View().FinishDeal();
        Settle();
        // A column's top card that goes onto another column's, from a column the pass lays
        // out (two cards or more).
        CardItem* held = nullptr;
        CardItem* onto = nullptr;
        CardItem* column = nullptr;
        for (int from = -105; from >= -111 && !held; --from) {
            CardItem* root = View().FindCardItemObject(from);
            if (!root || root->getChildCardsList().size() < 2) continue;
            CardItem* top = root->getChildestCard();
            for (int to = -105; to >= -111 && !held; --to) {
                CardItem* other = to == from ? nullptr : View().FindCardItemObject(to);
                CardItem* target = other ? other->getChildestCard() : nullptr;
                if (!target || target->isRoot || !Stage().solitaire->CanAttach(top->Id, target->Id))
                    continue;
                held = top, onto = target, column = root;
            }
        }
        ASSERT_TRUE(held) << "deal 1 has no move from one column to another";
        auto* spacing = column->gameObject().GetComponent<BetweenDistanceCard>();
        ASSERT_TRUE(spacing);
        const std::size_t objects = column->getChildCardsList().size() + 1;

        // The finger takes the card over its place and holds it there.
        const glm::vec2 from = PointOf(held->Id), to = PointOf(onto->Id);
        const double now = runner->engine().time().realtimeSinceStartup();
        const double frame = runner->frameInterval();
        runner->Schedule(now + 0.5 * frame, Platform::InputEvent::PointerDown(from.x, from.y));
        for (int i = 1; i <= 8; ++i) {
            const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / 8);
            runner->Schedule(now + (0.5 + i) * frame, Platform::InputEvent::PointerMove(p.x, p.y));
        }
        runner->RunFrames(10);
        const auto* move = held->gameObject().GetComponent<CardMove>();
        ASSERT_TRUE(move && move->moveType == CardMove::MoveType::Drag) << "the card is not held";

        // The stage lays the columns out again; the finger lets go on the frame after the
        // held card's column was laid out.
        View().SetDistanceBetweenCard(true);
        ASSERT_TRUE(runner->RunUntil(
            [&] { return spacing->length == static_cast<std::int32_t>(objects); }, 1))
            << "the column was not laid out again";
        const double then = runner->engine().time().realtimeSinceStartup();
        runner->Schedule(then + 0.5 * frame, Platform::InputEvent::PointerUp(to.x, to.y));
        runner->RunFrames(1);
        Settle();
        const auto item = View().FindCardItem(held->Id);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->parentId, onto->Id) << "the held card was not dropped where the finger was";
        EXPECT_EQ(View().GetAllCards(), EngineListing());
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
}

TEST_F(PlayableAtOnceTest, AResumedMatchTakesInputWithinAFewFrames) {
    StartUntilTheTableTakesInput(1);
    Tap(-100);
    Settle();
    const auto table = EngineListing();
    Restart();
    const double took = StartUntilTheTableTakesInput(std::nullopt);
    EXPECT_LE(took, 0.3) << "simulated seconds from start to the resumed table";
    EXPECT_EQ(Frame::LoadingUI::Current(), nullptr);
    // Laid out as it was left: no face-up card still turning over before the first tap.
    runner->RunFrames(2);
    EXPECT_FALSE(Table().busy()) << "the resumed table still moves";
    Settle();
    EXPECT_EQ(EngineListing(), table);
    EXPECT_EQ(View().GetAllCards(), EngineListing());
}

}  // namespace
