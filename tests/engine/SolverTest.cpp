#include <gtest/gtest.h>

#include <algorithm>

#include "TableFixtures.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

namespace SolitaireEngine {
namespace {

using namespace Testing;

std::vector<Card> DealOf(const Data& data) {
    std::vector<Card> cards;
    for (int i = Data::COMMUNITY_MIN_INDEX; i <= Data::COMMUNITY_MAX_INDEX; ++i)
        for (const Card& card : data.GetHolder()[i].element)
            cards.push_back(card);
    for (const Card& card : data.GetHolder()[Data::DECK_INDEX].element)
        cards.push_back(card);
    return cards;
}

class SolverAttempts : public ::testing::TestWithParam<bool> {};

// Bending swaps faces of cards that no command has named yet, in the working table and in the
// deal handed out alike, so every recorded command must hold for the bent deal.
TEST_P(SolverAttempts, BentDealsStillMatchEveryRecordedCommand) {
    const bool oneCard = GetParam();
    int wins = 0, bentWins = 0;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        const Data shuffled(seed);
        const Data untouched = shuffled;
        Solver solver(shuffled, oneCard, false, true, seed * 31);
        const bool won = solver.SolveAndBuild();
        // The solver works on copies.
        for (int h = 0; h < Data::CONTAINER_COUNT; ++h)
            ASSERT_EQ(shuffled.GetHolder()[h].element, untouched.GetHolder()[h].element);
        if (!won) continue;
        ++wins;
        bentWins += solver.Bends() > 0 ? 1 : 0;
        const auto report =
            VerifySolution(DealOf(solver.DataOriginal()), solver.CommandStream(), oneCard);
        EXPECT_TRUE(report.ok) << "seed " << seed << ": " << report.error;
        EXPECT_LE(solver.Recycles(), Solver::MAX_RECYCLES);

        // A bent deal is the same pack with the same cards face up where they were.
        auto bent = DealOf(solver.DataOriginal());
        auto dealt = DealOf(shuffled);
        for (std::size_t i = 0; i < dealt.size(); ++i)
            EXPECT_EQ(bent[i].isOpened, dealt[i].isOpened);
        auto byId = [](const Card& a, const Card& b) { return a.id < b.id; };
        std::sort(bent.begin(), bent.end(), byId);
        std::sort(dealt.begin(), dealt.end(), byId);
        EXPECT_EQ(bent, dealt);
    }
    // Both the plain and the bending paths must have been taken.
    EXPECT_GT(wins, 50);
    EXPECT_GT(bentWins, 0);
    EXPECT_LT(bentWins, wins + 1);
}

TEST_P(SolverAttempts, WithoutBendingTheDealIsNeverChanged) {
    const bool oneCard = GetParam();
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const Data shuffled(seed);
        Solver solver(shuffled, oneCard, false, false, seed);
        const bool won = solver.SolveAndBuild();
        EXPECT_EQ(solver.Bends(), 0);
        EXPECT_EQ(DealOf(solver.DataOriginal()), DealOf(shuffled));
        if (won) {
            const auto report = VerifySolution(DealOf(shuffled), solver.CommandStream(), oneCard);
            EXPECT_TRUE(report.ok) << report.error;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DrawModes, SolverAttempts, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "DrawOne" : "DrawThree"; });

}  // namespace
}  // namespace SolitaireEngine
