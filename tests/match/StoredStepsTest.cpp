// The stored steps of a match are checked against the table one by one as they replay: the
// restore and the search for a lost deal pair walk them with the same checks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/Data.h"
#include "engine/Solitaire.h"
#include "match/ContinueModeGame.h"
#include "platform/storage/Resources.h"

namespace {

using SolitaireEngine::Data;
using SolitaireEngine::Solitaire;

// A shipped draw-one deal: 24 cards on the stock, the top of each column face up.
std::unique_ptr<Solitaire> ShippedDeal() {
    const Platform::Resources assets(Platform::Resources::Locate(SOLITAIRE_ASSETS_DIR));
    const SolutionAsset shipped(*assets.LoadText("deals/OneCard-RecycleAny-Medium"));
    const SolutionAsset::Pair pair = shipped.At(0);
    auto parsed = CalendarParser::PairParse(pair[0], pair[1], true, -1);
    EXPECT_TRUE(parsed) << parsed.error();
    return std::make_unique<Solitaire>(parsed.value().deck, parsed.value().solution);
}

std::int32_t ColumnTop(const Solitaire& e, int column) {
    const auto& pile = e.GetData().GetHolder()[static_cast<std::size_t>(Data::PileIndex(column))];
    return pile.element.back().id;
}

DataCardResume Draw(bool wand = false) {
    DataCardResume step{-99, -99, 1, false, 0};
    step.wand = wand;
    return step;
}
DataCardResume Recycle() {
    return {0, 0, 0, false, 0};
}

TEST(StoredStepsTest, TheFirstStepTheTableCannotTakeStopsTheWalkWherever) {
    const std::unique_ptr<Solitaire> probe = ShippedDeal();
    // A face-up column card that is no ace: an empty foundation refuses it by the rules.
    std::int32_t notAnAce = 0;
    for (int column = -105; column >= -111 && notAnAce == 0; --column)
        if (const std::int32_t top = ColumnTop(*probe, column); (top - 1) % 13 != 0) notAnAce = top;
    ASSERT_NE(notAnAce, 0);
    struct Case {
        const char* what;
        std::vector<DataCardResume> steps;
        bool byRules;
        std::optional<std::size_t> misfit;
    };
    const Case cases[] = {
        {"draws through the whole stock", std::vector<DataCardResume>(24, Draw()), false, {}},
        {"a recycle while the stock holds cards", {Draw(), Recycle()}, false, 1},
        {"a card that does not exist", {Draw(), {60, -101, 0, true, 0}}, false, 1},
        {"a move onto its own place", {{notAnAce, notAnAce, 0, true, 0}}, false, 0},
        {"a wand step that is a draw", {Draw(), Draw(true)}, false, 1},
        {"a move the rules refuse, unchecked", {{notAnAce, -101, 0, true, 0}}, false, {}},
        {"a move the rules refuse, by the rules", {{notAnAce, -101, 0, true, 0}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Solitaire> e = ShippedDeal();
        std::vector<std::size_t> played;
        const auto misfit = ContinueModeGame::WalkSteps(
            *e, c.steps, c.byRules, [&](int, std::size_t i, int) { played.push_back(i); });
        EXPECT_EQ(misfit, c.misfit);
        // Every step before the misfit played, in order, and none after it.
        const std::size_t expected = c.misfit.value_or(c.steps.size());
        ASSERT_EQ(played.size(), expected);
        for (std::size_t i = 0; i < played.size(); ++i)
            EXPECT_EQ(played[i], i);
    }
}

}  // namespace
