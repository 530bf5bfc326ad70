// dealgen: makes and checks the deal files every game is dealt from.
//
//   dealgen generate --draw 1|3 --count N [--seed S] [--recycles K|none] [--grade G] --out FILE
//   dealgen verify FILE --draw 1|3 [--recycles K|none]
//   dealgen rate FILE --draw 1|3 [--recycles K|none]
//   dealgen solve --draw 1|3 [--recycles 0|2|any] [--budget-ms N]   (deal lines on stdin)
//
// A deal file holds pairs of lines (deal line, solution line), each line ended by "\r\n".

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/DealGrade.h"
#include "engine/DealMaker.h"
#include "engine/Random.h"
#include "engine/SearchSolver.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"
#include "engine/Solver.h"

namespace {

using SolitaireEngine::Solitaire;

// Binary mode keeps the "\r\n" line ends as they are stored on every platform. `text` is left
// alone when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

// Writes next to the target and renames over it, so a cut-off run never leaves half a file.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
    // The temporary file sits in the target's own folder, because a rename cannot cross file
    // systems.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename; some platforms refuse to rename an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered text out now, so that a full disk shows in the check below while the old
        // target is still untouched.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

// "none" for no limit, else a count of recycles.
bool ParseRecycles(const std::string& text, int& limit) {
    if (text == "none") {
        limit = SolitaireEngine::Solver::UNLIMITED_RECYCLES;
        return true;
    }
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        // `stoi` stops at the first character that is no digit: "2x" gives 2 with one character
        // used out of two, and is refused here.
        if (used != text.size() || value < 0) return false;
        limit = value;
        return true;
    } catch (const std::exception&) {
        // Reached for text without a number and for one too large for an int, both of which `stoi`
        // reports by throwing.
        return false;
    }
}

// The inverse of `ParseRecycles`, so reports print the word the user would type and not the marker
// value.
std::string RecyclesName(int limit) {
    return limit == SolitaireEngine::Solver::UNLIMITED_RECYCLES ? "none" : std::to_string(limit);
}

// Running sums over the deals of one run; means are made only when printing, by dividing by the
// number of deals. `Rate` fills just `count`, `rate`, `length` and `recycles`.
struct Totals {
    int count = 0;
    double rate = 0;
    // Length of the solutions as first found, against `length` for those actually stored. The two
    // are equal for deals made without rating.
    long long foundLength = 0;
    long long length = 0;
    long long recycles = 0;
    long long shuffles = 0;
    long long lost = 0;
    long long undecided = 0;
    long long lowerBound = 0;
    int proved = 0;
    double solverStates = 0;
    // Deals whose win rate came out as exactly 0.
    int neverWon = 0;
    // Stored length over the proved least length, one a deal.
    std::vector<double> ratios;
};

// Takes its own copy, so sorting does not disturb the caller's order. An empty list gives 0.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest index. For ten values and a share of 0.9,
    // 8.1 becomes index 8, the ninth smallest.
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// `grade` empty: the bending generator's deals as they come; "any": plain shuffles the
// complete solver proves winnable (random winnable deals); else those of that grade.
// `skip`: the first deals of the seed's run are passed over, so one run of N deals can be made
// in parts on several cores and joined into the same file.
int Generate(int draw, int count, int skip, std::optional<std::uint64_t> seed,
             const std::string& out, int recycleLimit, const std::string& gradeName,
             const SolitaireEngine::DealSearchBudget& budget) {
    const auto grade = SolitaireEngine::DealGradeFromName(gradeName);
    // "any" is no grade of its own, so `grade` is empty for it as well; this flag tells it apart
    // from a run with no grade asked for.
    const bool rated = grade || gradeName == "any";
    const bool oneCard = draw == 1;
    // Supplies one seed a deal instead of feeding the dealing directly, so a deal does not depend
    // on how much randomness the ones before it used.
    SolitaireEngine::Utility::Random seeds(
        seed.value_or(SolitaireEngine::Utility::Random::ClockSeed()));
    // Works because either branch of the main loop takes exactly one `Next()` a deal. With the
    // same seed and options, a skip of 100 and a count of 100 give deals 101 to 200 of the long
    // run. Drawing a second seed in a branch would break that.
    for (int i = 0; i < skip; ++i)
        seeds.Next();
    std::string text;
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        std::vector<SolitaireEngine::Card> deck;
        std::vector<SolitaireEngine::ContractCommand> solution;
        if (rated) {
            auto deal =
                SolitaireEngine::MakeGradedDeal(oneCard, recycleLimit, grade, seeds.Next(), budget);
            totals.rate += deal.winRate;
            totals.neverWon += deal.winRate == 0 ? 1 : 0;
            totals.foundLength += deal.foundLength;
            totals.length += deal.length;
            totals.lowerBound += deal.lowerBound;
            totals.proved += deal.proved ? 1 : 0;
            // A bound of 0 cannot be divided by and counts as 1.0. A stored length of 110 over a
            // bound of 100 gives 1.1. Each rated deal adds one entry, so the sum may later be
            // divided by `n`.
            totals.ratios.push_back(deal.lowerBound > 0 ? double(deal.length) / deal.lowerBound
                                                        : 1.0);
            totals.solverStates += static_cast<double>(deal.solverStates);
            totals.recycles += deal.recycles;
            totals.shuffles += deal.shuffles;
            totals.lost += deal.lost;
            totals.undecided += deal.undecided;
            deck = std::move(deal.deck);
            solution = std::move(deal.solution);
        } else {
            // The constructor does the generating; the deck, the solution and the number of
            // attempts are then read from the finished game.
            const Solitaire game(true, oneCard, seeds.Next(), recycleLimit);
            totals.shuffles += game.GeneratorAttempts();
            deck = game.GetStartingCards();
            solution = game.GetSolution();
            // This path gets no measures along with the deal, so the solution is replayed to
            // obtain its length and recycles.
            const auto report = SolitaireEngine::VerifySolution(deck, solution, oneCard);
            totals.foundLength += report.length;
            totals.length += report.length;
            totals.recycles += report.recycles;
        }
        ++totals.count;
        // Deck first, then solution: `Rate` and `Verify` read element 0 of a pair as the deck and
        // element 1 as the solution.
        text += CalendarParser::DeckLine(deck) + "\r\n";
        text += CalendarParser::SolutionLine(solution) + "\r\n";
        // Progress goes to stderr, which leaves only the summary on stdout.
        if ((i + 1) % 100 == 0) std::cerr << "  " << (i + 1) << " of " << count << " deals\n";
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The text is held in memory until all deals are made, so a run stopped earlier leaves an
    // existing file as it was.
    if (!WriteFileAtomically(out, text)) {
        std::cerr << "error: cannot write " << out << "\n";
        return 1;
    }
    const double n = count ? double(count) : 1.0;
    // The strings behind these `c_str()` calls are temporaries that live until the end of the
    // whole call, so they must stay inside it. Without rating, both grade parts print as nothing;
    // for "any" the name as typed is used.
    std::printf(
        "%d deals (draw %d, recycles %s%s%s) written to %s in %.2f s: %.2f shuffles a deal, "
        "mean solution %.1f (%.1f as found), mean recycles %.2f",
        count, draw, RecyclesName(recycleLimit).c_str(), rated ? ", grade " : "",
        grade ? std::string(SolitaireEngine::DealGradeName(*grade)).c_str() : gradeName.c_str(),
        out.c_str(), seconds, totals.shuffles / n, totals.length / n, totals.foundLength / n,
        totals.recycles / n);
    if (rated) {
        // Win rates are fractions and turn into percent only here: a sum of 12.5 over 50 deals
        // prints as 25.0.
        double ratioSum = 0;
        for (double r : totals.ratios)
            ratioSum += r;
        std::printf(
            "; greedy win rate %.1f %%, never won by greedy play %.1f %%, mean solver positions "
            "%.0f, mean least length %.1f (shortest proved for %.1f %%), stored over least: "
            "mean %.4f, 90th percentile %.4f; shuffles proved lost %.2f, undecided %.2f a deal",
            100.0 * totals.rate / n, 100.0 * totals.neverWon / n, totals.solverStates / n,
            totals.lowerBound / n, 100.0 * totals.proved / n, ratioSum / n,
            Percentile(totals.ratios, 0.9), totals.lost / n, totals.undecided / n);
    }
    std::printf("\n");
    return 0;
}

// The rater's win rate over a file, with the stored solutions' length and recycles.
int Rate(const std::string& path, int draw, int recycleLimit) {
    std::string text;
    if (!ReadFile(path, text)) {
        std::cerr << "error: cannot read " << path << "\n";
        return 2;
    }
    const SolutionAsset asset(text);
    Totals totals;
    // Indexed by the grade's enum value; the summary prints slots 0, 1 and 2 as Easy, Medium and
    // Hard, so the enum's order matters.
    int grades[3] = {0, 0, 0};
    for (int k = 0; k < asset.Count(); ++k) {
        const auto pair = asset.At(k);
        auto deck = CalendarParser::DeckParse(pair[0]);
        auto solution = CalendarParser::SolutionCommandsParse(pair[1]);
        // Gives up at the first bad pair, since means over part of a file would mislead; `Verify`
        // instead counts the failure and goes on.
        if (!deck || !solution) {
            std::cerr << path << ": pair " << (k + 1) << " does not parse\n";
            return 1;
        }
        // The number of plays and the seed are the rater's own constants, not options, so ratings
        // of different files rest on the same terms. The deck is not moved from, because the
        // replay below needs it again.
        const double rate = SolitaireEngine::GreedyWinRate(deck.value(), draw == 1, recycleLimit,
                                                           SolitaireEngine::GreedyRater::PLAYS,
                                                           SolitaireEngine::GreedyRater::SEED);
        const auto report =
            SolitaireEngine::VerifySolution(deck.value(), solution.value(), draw == 1);
        ++grades[static_cast<int>(SolitaireEngine::GradeOfWinRate(rate))];
        totals.rate += rate;
        totals.length += report.length;
        totals.recycles += report.recycles;
        ++totals.count;
    }
    const double n = totals.count ? double(totals.count) : 1.0;
    std::printf(
        "%d deals: greedy win rate %.1f %% (recycles %s, %d plays each), mean solution %.1f, "
        "mean recycles %.2f; by grade Easy %d, Medium %d, Hard %d\n",
        totals.count, 100.0 * totals.rate / n, RecyclesName(recycleLimit).c_str(),
        SolitaireEngine::GreedyRater::PLAYS, totals.length / n, totals.recycles / n, grades[0],
        grades[1], grades[2]);
    return totals.count > 0 ? 0 : 1;
}

// Returns 2 for an unreadable file, 1 if anything failed or nothing passed, else 0.
int Verify(const std::string& path, int draw, int recycleLimit) {
    constexpr int kShownFailures = 20;
    std::string text;
    if (!ReadFile(path, text)) {
        std::cerr << "error: cannot read " << path << "\n";
        return 2;
    }
    const SolutionAsset asset(text);
    int passed = 0;
    int failed = 0;
    for (int k = 0; k < asset.Count(); ++k) {
        const auto pair = asset.At(k);
        auto deck = CalendarParser::DeckParse(pair[0]);
        auto solution = CalendarParser::SolutionCommandsParse(pair[1]);
        // Stays empty as long as the pair is good; each check below speaks only if the one before
        // it found nothing.
        std::string error;
        if (!deck) {
            error = "deal line: " + deck.error();
        } else if (!solution) {
            error = "solution line: " + solution.error();
        } else {
            const auto report = SolitaireEngine::VerifySolution(std::move(deck).value(),
                                                                solution.value(), draw == 1);
            error = report.error;
            // The replay is not told the limit, so its recycle count is compared here. The marker
            // for no limit is ruled out first, as it is not a count to compare with. A replay
            // error takes precedence and is not overwritten.
            if (error.empty() && recycleLimit != SolitaireEngine::Solver::UNLIMITED_RECYCLES &&
                report.recycles > recycleLimit)
                error = "the solution turns the stock over " + std::to_string(report.recycles) +
                        " times, more than " + std::to_string(recycleLimit);
        }
        if (error.empty()) {
            ++passed;
            continue;
        }
        // Each failure is counted, but only the first twenty are printed: 25 failures give twenty
        // lines and then "... and 5 more".
        if (++failed <= kShownFailures)
            std::cerr << path << ": pair " << (k + 1) << ": " << error << "\n";
    }
    if (failed > kShownFailures)
        std::cerr << path << ": ... and " << (failed - kShownFailures) << " more failing pairs\n";
    // Pairs are what the loop walks, so a lone last line has to be caught by the line count. It is
    // added after the "more failing pairs" message, which would otherwise count it among the
    // unprinted pairs.
    if (asset.LineCount() % 2 != 0) {
        ++failed;
        std::cerr << path << ": the last line has no partner\n";
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // Asking for at least one pass keeps an empty file from counting as verified.
    return failed == 0 && passed > 0 ? 0 : 1;
}

// One answer line per deal line read: "winnable MS SOLUTION_LINE", "impossible MS" or
// "unknown MS". A line that is not a deal is answered "error" with the reason, and the run
// goes on. Blank lines are passed over.
int Solve(int draw, int recycleLimit, std::int64_t budgetMs) {
    // Filled once and used for each line, so the time limit applies to a single deal and not to
    // the whole input.
    SolitaireEngine::SolveBudget budget;
    budget.recycleLimit = recycleLimit;
    budget.maxMillis = budgetMs;
    std::string line;
    int errors = 0;
    while (std::getline(std::cin, line)) {
        // `getline` removes only the "\n"; lines taken from a deal file still carry the "\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto deck = CalendarParser::DeckParse(line);
        if (!deck) {
            // Printed on stdout in place of the verdict, so answers stay matched one to one with
            // the non-blank lines read.
            std::printf("error %s\n", deck.error().c_str());
            ++errors;
            continue;
        }
        // The clock starts after parsing, so the time covers building the table and the search.
        const auto start = std::chrono::steady_clock::now();
        const SolitaireEngine::Data table(std::move(deck).value());
        const auto result = SolitaireEngine::SearchSolver::Solve(table, draw == 1, budget);
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        switch (result.verdict) {
            case SolitaireEngine::SolveVerdict::Winnable:
                std::printf("winnable %lld %s\n", ms,
                            CalendarParser::SolutionLine(result.solution).c_str());
                break;
            case SolitaireEngine::SolveVerdict::Impossible:
                std::printf("impossible %lld\n", ms);
                break;
            case SolitaireEngine::SolveVerdict::Unknown:
                std::printf("unknown %lld\n", ms);
                break;
        }
        // Output to a pipe is held back in a buffer. Without this, a program that sends a deal and
        // waits for its answer could wait forever.
        std::fflush(stdout);
    }
    // Only lines that do not parse affect the exit code; "impossible" and "unknown" are ordinary
    // answers.
    return errors ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes and checks the deal files of the solitaire game."};
    // Exactly one subcommand must be given, which is why the end of `main` can take what is left
    // to be `verify`.
    app.require_subcommand(1);

    // An empty string means the value is accepted. Checking with `ParseRecycles` itself keeps the
    // command line and the later conversion in agreement; the number parsed here is thrown away.
    const auto recyclesCheck = CLI::Validator(
        [](std::string& text) {
            int limit = 0;
            return ParseRecycles(text, limit) ? std::string() : "expected a count or none";
        },
        "COUNT|none");
    // Runs only when `--grade` is given, so leaving the option out keeps `grade` empty and selects
    // the unrated generator.
    const auto gradeCheck = CLI::Validator(
        [](std::string& text) {
            return SolitaireEngine::DealGradeFromName(text) || text == "any"
                       ? std::string()
                       : "expected easy, medium, hard or any";
        },
        "easy|medium|hard|any");

    // Each subcommand binds its own variables, because the defaults differ: recycles start as "2"
    // for generate, "none" for verify and rate, and "any" for solve.
    int draw = 1;
    int count = 0;
    // Stays empty without `--seed`, in which case `Generate` seeds from the clock and the file
    // cannot be made again from its options.
    std::optional<std::uint64_t> seed;
    std::string out;
    std::string recycles = "2";
    std::string grade;
    auto* generate =
        app.add_subcommand("generate", "Write COUNT winnable deals with their solutions");
    generate->add_option("--draw", draw, "Cards per draw")
        ->required()
        ->check(CLI::IsMember({1, 3}));
    generate->add_option("--count", count, "Number of deals")
        ->required()
        ->check(CLI::PositiveNumber);
    generate->add_option("--seed", seed, "Seed for a reproducible file");
    int skip = 0;
    generate
        ->add_option("--skip", skip,
                     "Deals of the seed's run to pass over first (to make one run in parts)")
        ->check(CLI::NonNegativeNumber);
    generate->add_option("--out", out, "Deal file to write")->required();
    generate
        ->add_option("--recycles", recycles,
                     "Most stock recycles a solution may use: 0 cumulative Vegas, 2 Vegas, none "
                     "standard (default 2)")
        ->check(recyclesCheck);
    generate
        ->add_option("--grade", grade,
                     "Plain shuffles the complete solver proves winnable, rated by the greedy "
                     "player, with near-shortest solutions: only those of this grade (any: "
                     "every winnable one); reports the grade's measures")
        ->check(gradeCheck);

    // The struct brings its own defaults; the two options below overwrite only the field they
    // name.
    SolitaireEngine::DealSearchBudget searchBudget;
    generate
        ->add_option("--solve-states", searchBudget.solveStates,
                     "Positions the complete solver may search to prove a shuffle winnable")
        ->check(CLI::PositiveNumber);
    generate
        ->add_option("--shortest-states", searchBudget.shortestStates,
                     "Positions the shortest-solution search may store for one deal")
        ->check(CLI::PositiveNumber);

    std::string file;
    int verifyDraw = 1;
    std::string verifyRecycles = "none";
    auto* verify = app.add_subcommand("verify", "Replay every stored solution and check it wins");
    verify->add_option("FILE", file, "Deal file")->required();
    verify->add_option("--draw", verifyDraw, "Cards per draw")
        ->required()
        ->check(CLI::IsMember({1, 3}));
    verify->add_option("--recycles", verifyRecycles, "Most stock recycles allowed (default none)")
        ->check(recyclesCheck);

    std::string rateFile;
    int rateDraw = 1;
    std::string rateRecycles = "none";
    auto* rate = app.add_subcommand(
        "rate", "Report the greedy player's win rate, solution length and recycles of a file");
    rate->add_option("FILE", rateFile, "Deal file")->required();
    rate->add_option("--draw", rateDraw, "Cards per draw")
        ->required()
        ->check(CLI::IsMember({1, 3}));
    rate->add_option("--recycles", rateRecycles, "Recycles the greedy player may use")
        ->check(recyclesCheck);

    int solveDraw = 1;
    std::string solveRecycles = "any";
    std::int64_t budgetMs = 2000;
    auto* solve = app.add_subcommand(
        "solve", "Read deal lines on standard input and tell for each whether it can be won");
    solve->add_option("--draw", solveDraw, "Cards per draw")
        ->required()
        ->check(CLI::IsMember({1, 3}));
    solve->add_option("--recycles", solveRecycles, "Most stock recycles: 0, 2 or any (default any)")
        ->check(CLI::IsMember({"0", "2", "any"}));
    solve->add_option("--budget-ms", budgetMs, "Time a deal may take (default 2000)")
        ->check(CLI::PositiveNumber);

    CLI11_PARSE(app, argc, argv);
    int limit = 0;
    if (*solve) {
        // The search solver has its own marker for no limit, so `ParseRecycles`, which gives the
        // other solver's, is not used here. `stoi` gets only "0" or "2", as the option admits
        // nothing else.
        limit = solveRecycles == "any" ? SolitaireEngine::SearchSolver::UNLIMITED_RECYCLES
                                       : std::stoi(solveRecycles);
        return Solve(solveDraw, limit, budgetMs);
    }
    if (*generate) {
        // The result can be ignored here and below: the text is either a default that parses or
        // has already passed `recyclesCheck`.
        ParseRecycles(recycles, limit);
        return Generate(draw, count, skip, seed, out, limit, grade, searchBudget);
    }
    if (*rate) {
        ParseRecycles(rateRecycles, limit);
        return Rate(rateFile, rateDraw, limit);
    }
    ParseRecycles(verifyRecycles, limit);
    return Verify(file, verifyDraw, limit);
}
