// Grading deals by the greedy player, making graded deals, and shortening their solutions.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/DealGrade.h"
#include "engine/DealMaker.h"
#include "engine/Solitaire.h"
#include "engine/SolutionShortener.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

namespace {

using namespace SolitaireEngine;
using State = ContractCommand::State;

TEST(DealGrade, RatesFallIntoTheirBandsAndNamesReadBack) {
    struct Case {
        double rate;
        DealGrade grade;
    };
    // The lower edge of a band belongs to it: 0.75 is still Easy and 0.74 is already Medium. A
    // rate as low as 0.025 stays Medium, and 0.0 is Hard.
    for (const Case& c : {Case{1.0, DealGrade::Easy}, Case{0.75, DealGrade::Easy},
                          Case{0.74, DealGrade::Medium}, Case{0.30, DealGrade::Medium},
                          Case{0.025, DealGrade::Medium}, Case{0.0, DealGrade::Hard}})
        EXPECT_EQ(GradeOfWinRate(c.rate), c.grade) << c.rate;
    for (DealGrade grade : {DealGrade::Easy, DealGrade::Medium, DealGrade::Hard}) {
        const std::string name(DealGradeName(grade));
        EXPECT_EQ(DealGradeFromName(name), grade);
        std::string lower = name;
        // Lowers the first letter alone, which works because the names start with a capital: 'E' -
        // 'A' + 'a' gives 'e'.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        EXPECT_EQ(DealGradeFromName(lower), grade);
    }
    // The case of the first letter is the one liberty taken: "hard" reads, but "HARD", "mEdium"
    // and a trailing blank do not.
    for (const char* bad : {"", "hard ", "HARD", "Expert", "mEdium"})
        EXPECT_FALSE(DealGradeFromName(bad)) << bad;
}

TEST(DealGrade, TheRaterIsReproducible) {
    const Solitaire made(true, true, 9, Solver::UNLIMITED_RECYCLES);
    const auto deck = made.GetStartingCards();
    const double a = GreedyWinRate(deck, true, -1, 20, 4);
    // Compared exactly, although these are doubles: the same deck, number of plays and seed must
    // repeat the same games.
    EXPECT_EQ(GreedyWinRate(deck, true, -1, 20, 4), a);
    EXPECT_GE(a, 0.0);
    EXPECT_LE(a, 1.0);
    // With no plays at all the rate is 0.0 and not the result of dividing zero by zero.
    EXPECT_EQ(GreedyWinRate(deck, true, -1, 0, 4), 0.0);
}

// The generator's solutions never turn the stock over more often than the limit it was given.
TEST(DealGrade, TheGeneratorKeepsToItsRecycleLimit) {
    for (bool oneCard : {true, false})
        for (int limit : {0, 1, 2}) {
            // The largest count of turnovers over fifteen seeds, kept separately for each draw
            // mode and limit.
            int most = 0;
            for (std::uint64_t seed = 1; seed <= 15; ++seed) {
                const Solitaire made(true, oneCard, seed, limit);
                const auto report =
                    VerifySolution(made.GetStartingCards(), made.GetSolution(), oneCard);
                // VerifySolution replays the solution on the starting cards, so the recycle count
                // is that of a real win and not a figure the generator reports about itself.
                ASSERT_TRUE(report.ok) << report.error;
                most = std::max(most, report.recycles);
            }
            EXPECT_LE(most, limit) << (oneCard ? "draw one" : "draw three");
        }
}

// A graded deal wins by its solution within the limit and rates as its grade; its solution is
// no longer than the complete solver's and no shorter than the proved least length.
TEST(DealMaker, AGradedDealFitsItsGradeAndLimit) {
    struct Case {
        bool oneCard;
        int limit;
        DealGrade grade;
    };
    for (const Case& c : {Case{true, 0, DealGrade::Easy}, Case{true, 2, DealGrade::Hard},
                          Case{false, -1, DealGrade::Medium}}) {
        SCOPED_TRACE(std::string(DealGradeName(c.grade)) + " limit " + std::to_string(c.limit));
        const GradedDeal deal =
            MakeGradedDeal(c.oneCard, c.limit, c.grade, 31, DealSearchBudget{100000, 100000});
        ASSERT_EQ(deal.deck.size(), 52u);
        const SolutionReport report = VerifySolution(deal.deck, deal.solution, c.oneCard);
        ASSERT_TRUE(report.ok) << report.error;
        // A limit of -1 means no limit, so there is nothing to compare with.
        if (c.limit >= 0) {
            EXPECT_LE(report.recycles, c.limit);
        }
        EXPECT_EQ(report.length, deal.length);
        EXPECT_LE(deal.length, deal.foundLength);
        EXPECT_LE(deal.lowerBound, deal.length);
        // Without a proof the bound may lie below the length; once the length is proved least, the
        // two must meet.
        if (deal.proved) {
            EXPECT_EQ(deal.lowerBound, deal.length);
        }
        // Rates the deal again with the same number of plays and the same seed as the maker, which
        // is why the exact comparison with winRate holds.
        const double rate =
            GreedyWinRate(deal.deck, c.oneCard, c.limit, GreedyRater::PLAYS, GreedyRater::SEED);
        EXPECT_EQ(rate, deal.winRate);
        EXPECT_EQ(GradeOfWinRate(rate), c.grade);
    }
}

// A pass of the stock that plays nothing, put in front of a winning solution, is taken out
// again; the shortened solution still wins within the limit.
TEST(SolutionShortener, RemovesAWastedPassAndNeverGetsLonger) {
    for (bool oneCard : {true, false}) {
        SCOPED_TRACE(oneCard ? "draw one" : "draw three");
        const Solitaire made(true, oneCard, 17, Solver::UNLIMITED_RECYCLES);
        const auto deck = made.GetStartingCards();
        const auto& solution = made.GetSolution();
        const SolutionReport plain = VerifySolution(deck, solution, oneCard);
        ASSERT_TRUE(plain.ok) << plain.error;

        std::vector<ContractCommand> padded;
        // The stock holds 24 cards after the deal (52 less the 28 on the tableau), so a full pass
        // takes 24 single draws or 8 draws of three. ReverseDeck then brings the stock back as it
        // was, and the original solution can follow unchanged.
        for (int drawn = 0; drawn < 24; drawn += oneCard ? 1 : 3)
            padded.emplace_back(oneCard ? State::ShiftDeckOnece : State::ShiftDeckThird);
        padded.emplace_back(State::ReverseDeck);
        padded.insert(padded.end(), solution.begin(), solution.end());
        const SolutionReport wasteful = VerifySolution(deck, padded, oneCard);
        // Checks that the padded line itself still wins; without that, the shortener would return
        // it untouched and the checks below would say nothing.
        ASSERT_TRUE(wasteful.ok) << wasteful.error;

        const auto shorter = ShortenSolution(deck, padded, oneCard, Solver::UNLIMITED_RECYCLES);
        const SolutionReport report = VerifySolution(deck, shorter, oneCard);
        ASSERT_TRUE(report.ok) << report.error;
        EXPECT_LE(report.length, plain.length);
        EXPECT_LT(report.recycles, wasteful.recycles);

        // Under a limit the padded line breaks, nothing is changed.
        if (wasteful.recycles > plain.recycles) {
            // The limit is what the plain solution needs, and the padded one exceeds it by its
            // extra turnover. Such a line does not count as a win under that limit, so it comes
            // back as it went in.
            EXPECT_EQ(ShortenSolution(deck, padded, oneCard, plain.recycles), padded);
        }
    }
}

TEST(SolutionShortener, ASolutionThatDoesNotWinComesBackUnchanged) {
    const Solitaire made(true, true, 5, 2);
    // A copy, so the cut does not touch the solution held by made.
    auto cut = made.GetSolution();
    // Without its last command the line stops just short of the win.
    cut.pop_back();
    EXPECT_EQ(ShortenSolution(made.GetStartingCards(), cut, true, 2), cut);
}

}  // namespace
