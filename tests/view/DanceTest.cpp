// The win dance: the programme rotation, the track maths, and the dance on the real table on
// simulated time (waking, the snakes, the scatter, the early end by a tap).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/storage/Resources.h"
#include "settings/AnimationSettings.h"
#include "settings/GameSettings.h"
#include "view/CardImage.h"
#include "view/dance/DanceIniter.h"
#include "view/dance/DanceManager.h"
#include "view/dance/DancerCard.h"
#include "view/dance/DancerData.h"

namespace {

using Dance::DanceManager;
using Dance::DancerData;
using Track = DancerData::Track;

// Loaded once and kept for the whole run, so pointers to it stay valid in every test. A file that
// is missing or does not parse gives empty settings, and the tests then fail on the tracks they
// look up.
const Shell::AnimationSettings& ShippedShapes() {
    static const Shell::AnimationSettings shapes = [] {
        const Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
        const auto text = resources.LoadText("AnimationSettings.json");
        auto parsed = text ? Shell::AnimationSettings::Parse(*text) : std::nullopt;
        return parsed.value_or(Shell::AnimationSettings{});
    }();
    return shapes;
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// ---- The programme table --------------------------------------------------------------------

struct ProgrammeCase {
    // The three lists run side by side: entry i is one track with its shape, its number of cards
    // and its lap time in seconds.
    int counter;
    std::vector<std::string> shapes;
    std::vector<int> cards;
    std::vector<float> laps;
};

TEST(DanceProgramme, EntriesNameTheirTracksCardsAndLaps) {
    const std::vector<std::string> lines{"CirclLines1", "CirclLines2", "CirclLines3",
                                         "CirclLines4", "CirclLines5", "CirclLines6",
                                         "CirclLines7", "CirclLines8", "CirclLines9"};
    // The cards of a programme add up to the deck, as in 19: 12 + 8 * 5 = 52. Counters 31 and -1
    // lie just outside the valid range 0 to 30 and give a programme with no tracks.
    const std::vector<ProgrammeCase> cases{
        {0, {"Star"}, {52}, {5}},
        {1, {"LeftArrow", "RightArrow", "CenterCircl"}, {13, 13, 26}, {2, 2, 4}},
        {19, lines, {12, 5, 5, 5, 5, 5, 5, 5, 5}, {8, 4, 4, 4, 4, 4, 4, 4, 4}},
        {30, {"ThreeCross"}, {52}, {12}},
        {31, {}, {}, {}},
        {-1, {}, {}, {}},
    };
    const Shell::AnimationSettings& shapes = ShippedShapes();
    for (const ProgrammeCase& c : cases) {
        SCOPED_TRACE("programme " + std::to_string(c.counter));
        const DancerData data = DanceIniter::Programme(c.counter, &shapes);
        // The loop indexes the expected lists by the programme's own count, so the two must agree
        // first.
        ASSERT_EQ(data.Count(), static_cast<int>(c.shapes.size()));
        for (int i = 0; i < data.Count(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(data.track[k], *shapes.Find(c.shapes[k])) << c.shapes[k];
            EXPECT_EQ(data.CardCount(i), c.cards[k]);
            EXPECT_FLOAT_EQ(data.CircleTime(i), c.laps[k]);
        }
    }
}

TEST(DanceProgramme, EveryProgrammeRunsAllFiftyTwoCardsOnValidTracks) {
    for (int counter = 0; counter < DanceIniter::kProgrammes; ++counter) {
        // A local copy that is not const, because Init prepares the data in place.
        DancerData data = DanceIniter::Programme(counter, &ShippedShapes());
        EXPECT_GT(data.Count(), 0) << counter;
        EXPECT_EQ(std::accumulate(data.cardCount.begin(), data.cardCount.end(), 0), 52) << counter;
        EXPECT_TRUE(data.Init()) << counter;
    }
}

TEST(DanceProgramme, WithoutShapesNoProgrammeIsValid) {
    DancerData data = DanceIniter::Programme(0, nullptr);
    // The track is still added without its shape, so a count above zero does not mean a programme
    // can run; only Init tells.
    ASSERT_EQ(data.Count(), 1);
    EXPECT_FALSE(data.Init());
}

// ---- Track maths ----------------------------------------------------------------------------

struct InitCase {
    const char* name;
    std::vector<Track> tracks;
    std::vector<int> cards;
    std::vector<float> laps;
    bool valid;
};

TEST(DancerData, InitRejectsTracksWithoutLengthCardsOrLapTime) {
    const Track square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // An empty set passes because there is nothing to reject, so whoever starts a dance must check
    // Count as well. One bad track is enough to fail a whole set, as the last row shows.
    const std::vector<InitCase> cases{
        {"no tracks", {}, {}, {}, true},
        {"a square", {square}, {52}, {5}, true},
        {"one node", {{{0.5f, 0.5f}}}, {52}, {5}, false},
        {"no nodes", {{}}, {52}, {5}, false},
        {"all nodes in one point", {{{0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.2f}}}, {52}, {5}, false},
        {"no cards", {square}, {0}, {5}, false},
        {"negative cards", {square}, {-3}, {5}, false},
        {"no lap time", {square}, {52}, {0}, false},
        {"a bad track after a good one", {square, square}, {26, 26}, {5, 0}, false},
    };
    for (const InitCase& c : cases) {
        DancerData data;
        for (std::size_t i = 0; i < c.tracks.size(); ++i)
            data.Add(c.tracks[i], c.cards[i], c.laps[i]);
        EXPECT_EQ(data.Init(), c.valid) << c.name;
        // The clocks and loop marks are sized and reset for every track even when Init refuses the
        // data.
        EXPECT_EQ(data.currentTime, std::vector<float>(c.tracks.size(), 0.0f)) << c.name;
        EXPECT_EQ(data.isLoop, std::vector<bool>(c.tracks.size(), false)) << c.name;
    }
}

TEST(DancerData, SidesIncludeTheClosingSide) {
    DancerData data;
    data.Add({{0, 0}, {0.4f, 0}, {0.4f, 0.3f}}, 10, 4);
    ASSERT_TRUE(data.Init());
    // Sides 0.4 and 0.3 meet at a right angle, so the closing side back to the first node is 0.5
    // and the lap is 1.2 long.
    const std::vector<float>& sides = data.TrackDeltaNode(0);
    ASSERT_EQ(sides.size(), 3u);
    EXPECT_FLOAT_EQ(sides[0], 0.4f);
    EXPECT_FLOAT_EQ(sides[1], 0.3f);
    EXPECT_FLOAT_EQ(sides[2], 0.5f);
    EXPECT_FLOAT_EQ(data.TrackLength(0), 1.2f);
}

TEST(DancerData, PositionsWalkTheSquaresSidesInOrder) {
    DancerData data;
    data.Add({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4, 4);
    ASSERT_TRUE(data.Init());
    // The argument is the share of the whole lap, here 4 units long: 0.4 is 1.6 units, one full
    // side and 0.6 of the next, so (1, 0.6). Past 1 the position stays at the start and does not
    // wrap; wrapping would put 1.5 at (1, 1).
    const std::vector<std::pair<float, glm::vec2>> cases{
        {0.0f, {0, 0}},  {0.125f, {0.5f, 0}}, {0.25f, {1, 0}}, {0.4f, {1, 0.6f}}, {0.5f, {1, 1}},
        {0.75f, {0, 1}}, {0.875f, {0, 0.5f}}, {1.0f, {0, 0}},  {1.5f, {0, 0}},  // past the end
    };
    for (const auto& [u, expected] : cases)
        ExpectNear(data.CalculatePosition(0, u), expected, "at " + std::to_string(u));
}

TEST(DancerData, PivotsSpreadRoundTheTrackAndComeReversed) {
    DancerData data;
    data.Add({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4, 4);
    ASSERT_TRUE(data.Init());
    // The head at 1/8: cards at 1/8, 3/8, 5/8, 7/8 of the way round, the first card last.
    const std::vector<glm::vec2> pivots = data.GetTrackPivots(0, 0.125f);
    // The first entry is the card at 7/8, which is 3.5 units round and so half way down the last
    // side; the head at 1/8 comes last.
    const std::vector<glm::vec2> expected{{0, 0.5f}, {0.5f, 1}, {1, 0.5f}, {0.5f, 0}};
    ASSERT_EQ(pivots.size(), expected.size());
    for (std::size_t k = 0; k < pivots.size(); ++k)
        ExpectNear(pivots[k], expected[k], "card " + std::to_string(k));
    // Past the end the spacing folds back to the start.
    const std::vector<glm::vec2> wrapped = data.GetTrackPivots(0, 0.5f);
    // From 1/2 the cards stand at 1/2, 3/4, 1 and 5/4. The last two fold to 0 and 1/4, so the
    // reversed list begins with 1/4, the corner (1, 0).
    const std::vector<glm::vec2> folded{{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (std::size_t k = 0; k < wrapped.size(); ++k)
        ExpectNear(wrapped[k], folded[k], "wrapped card " + std::to_string(k));
}

TEST(DancerData, LapClocksFoldWholeLapsAndMarkTheLoop) {
    DancerData data;
    data.Add({{0, 0}, {1, 0}, {1, 1}}, 5, 5);
    ASSERT_TRUE(data.Init());
    data.AddTimeToCircle(0, 4);
    EXPECT_FALSE(data.isLoop[0]);
    // 4 s of a 5 s lap.
    EXPECT_FLOAT_EQ(data.NormalizeCircleTime(0), 0.8f);
    data.AddTimeToCircle(0, 8);  // 12 s: two laps and 2 s
    // The mark keeps what the folded clock can no longer tell: that at least one whole lap has
    // passed.
    EXPECT_TRUE(data.isLoop[0]);
    EXPECT_FLOAT_EQ(data.currentTime[0], 2);
}

TEST(DancerCard, FlightEndsAtItsTargetAndThenRefusesToStep) {
    Dance::DancerCard card;
    EXPECT_TRUE(card.IsSleep());
    card.SetFlyToStart({0, 0}, {60, 30}, 0.6f);
    EXPECT_FALSE(card.IsSleep());
    ExpectNear(card.NextFrameToStart(0.3f), {30, 15}, "half way");
    // The steps add up to 0.8 s for a flight of 0.6 s; the overshoot is cut off at the target, and
    // the card goes to sleep.
    ExpectNear(card.NextFrameToStart(0.5f), {60, 30}, "landed");
    EXPECT_TRUE(card.IsSleep());
    // Callers must ask IsSleep before each step, since a card with no flight left throws.
    EXPECT_THROW(card.NextFrameToStart(0.1f), std::logic_error);
}

// ---- The dance on the table -----------------------------------------------------------------

class DanceOnTable : public ViewTest::TableTest {
protected:
    // Both belong to the view; the fixture only borrows them.
    DanceIniter* dance = nullptr;
    DanceManager* manager = nullptr;
    // The action the view last handed to the shield. It stays here after the shield comes down, so
    // a test can still fire a late tap.
    std::function<void()> tap;
    // Every raise and lowering in order; raising with a tap action is logged as true as well.
    std::vector<bool> fullShield;
    // Counts runs of the end action given to ShowDance, so a repeat shows as 2.
    int ended = 0;

    void SetUp() override {
        TableTest::SetUp();
        dance = view->dance;
        ASSERT_TRUE(dance);
        manager = dance->manager;
        ASSERT_TRUE(manager);
        // A pointer, which lets a test swap in empty settings before it starts the dance.
        dance->shapes = &ShippedShapes();
        // A fixed seed, so the random choices repeat from run to run.
        manager->random.seed(3);
        view->links.raiseFullShieldWithTap = [this](std::function<void()> action) {
            tap = std::move(action);
            fullShield.push_back(true);
        };
        view->links.setFullShield = [this](bool raise) { fullShield.push_back(raise); };
    }

    void StartDance(int programme) {
        // The programme is picked through the shared settings counter, which the start then moves
        // on by one.
        Shell::GameSettings::Instance().danceCurrentCounter = programme;
        view->ShowDance([this] { ++ended; });
    }
    glm::vec2 Local(int card) const { return manager->CardPosition(card); }
    glm::vec2 Area() const { return manager->dancePlace->size(); }
    // Track nodes are shares of the dance area; this turns one into the same coordinates that
    // Local returns.
    glm::vec2 OnArea(glm::vec2 normalized) const {
        return manager->PositionInDancePlace(normalized);
    }
    bool Shown(int card) const {
        return manager->cardObj[static_cast<std::size_t>(card)]->activeSelf();
    }
    int CountAt(glm::vec2 at) const {
        int n = 0;
        // Half a unit of slack absorbs float rounding.
        for (int c = 0; c < DanceManager::kCards; ++c)
            if (glm::distance(Local(c), at) < 0.5f) ++n;
        return n;
    }
};

TEST_F(DanceOnTable, CountersRotateThroughTheThirtyOneProgrammes) {
    Shell::GameSettings& settings = Shell::GameSettings::Instance();
    ASSERT_EQ(settings.danceTotalCounter, 31);
    settings.danceCurrentCounter = 0;
    // Runs one step past the last programme, so the wrap is covered: dance 30 sets the counter
    // back to 0, and dance 31 plays programme 0 again.
    for (int k = 0; k <= 31; ++k) {
        const int expected = k % 31;
        const DancerData data = dance->GetNextDanceTrack();
        EXPECT_EQ(data.cardCount, DanceIniter::Programme(expected, &ShippedShapes()).cardCount)
            << "dance " << k;
        EXPECT_EQ(settings.danceCurrentCounter, (k + 1) % 31) << "after dance " << k;
    }
    // A counter left past the total (an older, larger rotation) dances nothing once and then
    // starts the rotation again.
    settings.danceCurrentCounter = 40;
    EXPECT_EQ(dance->GetNextDanceTrack().Count(), 0);
    EXPECT_EQ(settings.danceCurrentCounter, 0);
}

TEST_F(DanceOnTable, CardsRiseFromTheirFoundationsAndAreReleasedOverTwoSeconds) {
    Deal();
    StartDance(0);
    for (const auto& [id, card] : view->cardsOnStage)
        if (!card->isRoot) {
            // The dance has its own 52 cards, so the table's cards must be hidden or each would
            // show twice.
            EXPECT_FALSE(card->gameObject().activeSelf()) << "table card " << id;
        }
    // Each suit's thirteen cards on its foundation, face drawn, all shown.
    for (int c = 0; c < DanceManager::kCards; ++c) {
        EXPECT_TRUE(Shown(c));
        const CardImage* face = manager->cardsImage[static_cast<std::size_t>(c)];
        // The index encodes the card: 27 is suit 2, rank 1. The same division picks its foundation
        // below.
        EXPECT_EQ(face->suit(), c / 13);
        EXPECT_EQ(face->rank(), c % 13);
        const glm::vec2 world = manager->cardRT[static_cast<std::size_t>(c)]->position();
        const glm::vec2 pile =
            view->foundationStacks[static_cast<std::size_t>(c / 13)]->rect()->position();
        EXPECT_NEAR(world.x, pile.x, 0.01f) << c;
        EXPECT_NEAR(world.y, pile.y, 0.01f) << c;
    }
    const glm::vec2 start = OnArea(ShippedShapes().Star.front());
    // Counts the cards no longer on their pile. The pile's position is taken into each card's own
    // coordinates, where a card still at rest sees it at zero.
    auto left = [&] {
        int n = 0;
        for (int c = 0; c < DanceManager::kCards; ++c) {
            const glm::vec2 pile = manager->cardRT[static_cast<std::size_t>(c)]->WorldToLocal(
                view->foundationStacks[static_cast<std::size_t>(c / 13)]->rect()->position());
            if (glm::length(pile) > 0.5f) ++n;
        }
        return n;
    };
    runner.RunFor(0.5);
    // 52 cards over two seconds is 26 a second, so 13 in the first half second; the slack of 2
    // covers frame steps.
    EXPECT_NEAR(left(), 13, 2) << "a quarter of the cards after half a second";
    runner.RunFor(0.5);
    EXPECT_NEAR(left(), 26, 2) << "half of them after one second";
    EXPECT_TRUE(manager->isWakingDeck);
    // 2.65 s in all: the last card leaves at about 2 s and flies for 0.6 s.
    runner.RunFor(1.65);
    EXPECT_EQ(CountAt(start), 52) << "every card reached the start 0.6 s after its release";
    EXPECT_EQ(ended, 0);
}

TEST_F(DanceOnTable, TheSnakeComesOutOverTheFirstLapThenAllCardsRun) {
    StartDance(0);  // the star: 52 cards, a lap every 5 s
    // Just past the 2.6 s that the release and the last flight take, so the laps have begun.
    runner.RunFor(2.7);
    ASSERT_TRUE(manager->isCircleAnimate);
    const glm::vec2 start = OnArea(ShippedShapes().Star.front());
    runner.RunFor(2.5);
    // The cards still waiting stand at the start node. Half of a 5 s lap has let out half of the
    // 52.
    EXPECT_NEAR(52 - CountAt(start), 26, 3) << "half the snake is out half a lap in";
    runner.RunFor(3);
    // 5.5 s into the laps the whole snake is out; one card may be passing the start at this
    // moment.
    EXPECT_LE(CountAt(start), 1) << "after a lap every card runs";
    // Every card on the star, inside the dance area.
    const glm::vec2 area = Area();
    for (int c = 0; c < DanceManager::kCards; ++c) {
        const glm::vec2 p = Local(c);
        EXPECT_TRUE(p.x >= 0 && p.x <= area.x && p.y >= 0 && p.y <= area.y) << c;
    }
}

TEST_F(DanceOnTable, AfterTwentySecondsTheCardsScatterAndTheEndRunsOnce) {
    StartDance(2);
    // The cards need about 2.6 s to reach the track and then dance for 20 s, so the scatter starts
    // near 22.6 s. It lasts half a second: 22.85 s falls inside it and 23.35 s after it.
    runner.RunFor(22.5);
    EXPECT_TRUE(manager->isCircleAnimate) << "still dancing at 22.5 s";
    runner.RunFor(0.35);
    EXPECT_TRUE(manager->isOutsideFlying);
    // When the dance ends by itself, the end action waits until the scatter is over; a tap runs it
    // at once.
    EXPECT_EQ(ended, 0);
    runner.RunFor(0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(manager->isAnimate);
    for (int c = 0; c < DanceManager::kCards; ++c)
        EXPECT_FALSE(Shown(c)) << c;
    EXPECT_EQ(fullShield.back(), false) << "the shield comes down";
    // Extra time in which a second run of the end action would show.
    runner.RunFor(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(DanceOnTable, ATapScattersEveryCardOutOfTheAreaWithinHalfASecond) {
    Deal();
    StartDance(1);
    // Waking takes about 2.6 s, which leaves 4.4 s on the track, more than this programme's
    // longest lap of 4 s, so every card is moving.
    runner.RunFor(7);
    ASSERT_TRUE(tap) << "the shield takes the tap";
    tap();
    EXPECT_EQ(ended, 1) << "the end action runs at the tap";
    EXPECT_EQ(fullShield.back(), false);
    ASSERT_TRUE(manager->isOutsideFlying);
    const glm::vec2 area = Area();
    for (int c = 0; c < DanceManager::kCards; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const glm::vec2 from = manager->startOutsizeCardPos[i],
                        to = manager->finalOutsizeCardPos[i];
        // Outside on one axis is enough; the other may still lie within the area.
        EXPECT_FALSE(to.x > 0 && to.x < area.x && to.y > 0 && to.y < area.y) << c;
        // Towards the nearer side.
        if (from.x > area.x / 2)
            EXPECT_GE(to.x, 0) << c;
        else
            EXPECT_LE(to.x, area.x) << c;
        // The same rule for the height: a card past the middle may leave beyond the far edge or
        // sideways, but not back across zero.
        if (from.y > area.y / 2)
            EXPECT_GE(to.y, 0) << c;
        else
            EXPECT_LE(to.y, area.y) << c;
    }
    // A second tap while the cards fly changes nothing.
    tap();
    // Half of the half-second scatter. Had the second tap started the flight again, the positions
    // below would be off.
    runner.RunFor(0.25);
    for (int c = 0; c < DanceManager::kCards; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const glm::vec2 mid =
            (manager->startOutsizeCardPos[i] + manager->finalOutsizeCardPos[i]) * 0.5f;
        // The slack grows with the path, a tenth of it plus one unit, because one frame step
        // covers more ground on a long flight: 31 units on a path of 300.
        EXPECT_LT(
            glm::distance(Local(c), mid),
            0.1f * glm::distance(manager->startOutsizeCardPos[i], manager->finalOutsizeCardPos[i]) +
                1)
            << "half way at a quarter second, card " << c;
    }
    // 0.55 s after the tap, just past the end of the scatter.
    runner.RunFor(0.3);
    EXPECT_FALSE(manager->isAnimate);
    for (int c = 0; c < DanceManager::kCards; ++c)
        EXPECT_FALSE(Shown(c)) << c;
    runner.RunFor(1);
    EXPECT_EQ(ended, 1) << "the dance's own end does not repeat the end action";
    // The next deal brings the table's cards back.
    Deal(1);
    for (const auto& [id, card] : view->cardsOnStage)
        if (!card->isRoot) {
            EXPECT_TRUE(card->gameObject().activeInHierarchy()) << id;
        }
}

TEST_F(DanceOnTable, AProgrammeWithoutTracksShowsNothingAndATapStillEndsIt) {
    const Shell::AnimationSettings none;
    dance->shapes = &none;
    StartDance(0);
    // Longer than a whole normal dance of about 23 s, so an end on a timer would have shown.
    runner.RunFor(30);
    EXPECT_EQ(ended, 0) << "nothing ends it by itself";
    EXPECT_FALSE(manager->isAnimate);
    // The counter moves when the programme is fetched, before it is known whether its tracks can
    // run.
    EXPECT_EQ(Shell::GameSettings::Instance().danceCurrentCounter, 1) << "the rotation moved on";
    ASSERT_TRUE(tap);
    tap();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fullShield.back(), false);
}

TEST_F(DanceOnTable, WithoutAShieldToTapAProgrammeWithoutTracksEndsAtOnce) {
    const Shell::AnimationSettings none;
    dance->shapes = &none;
    // With no link to take a tap, nothing could end an empty dance later, so the end has to come
    // inside the start call.
    view->links.raiseFullShieldWithTap = nullptr;
    StartDance(0);
    // No frame has run yet, so the end action was called before ShowDance returned.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fullShield, (std::vector<bool>{true, false})) << "the shield went up and down";
}

TEST_F(DanceOnTable, ANewDealDuringTheDanceEndsItWithoutTheWonDealsEnd) {
    Deal();
    StartDance(0);
    runner.RunFor(3);
    ASSERT_TRUE(manager->isAnimate);
    Deal(1);
    // Checked without running a frame: the deal itself must stop the dance and hide its cards.
    EXPECT_FALSE(manager->isAnimate);
    for (int c = 0; c < DanceManager::kCards; ++c)
        EXPECT_FALSE(Shown(c)) << c;
    // Runs past the time at which the old dance would have ended by itself.
    runner.RunFor(25);
    ASSERT_TRUE(tap);
    // The kept action still belongs to the won deal, so it has to notice that its dance is over
    // and do nothing.
    tap();  // a tap action the new deal's shield did not replace
    EXPECT_EQ(ended, 0) << "the won deal's result never opens over the new deal";
}

}  // namespace
