/*
 * Checks the text forms in which a deal and its solution are kept: cards as id:rank:suit:faceUp
 * and commands as action:idFrom:idTo, both joined by "*". The tests write generated deals and
 * commands out and read them back, or break one part of a good line and look for a fragment of the
 * error text. At the end a deal and its solution go through PairParse together, which also judges
 * whether the solution wins under a draw mode and a recycle limit. Each test builds its own lines,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include "calendar/CalendarParser.h"
#include "engine/Solitaire.h"

namespace {

using SolitaireEngine::Card;
using SolitaireEngine::ContractCommand;
using SolitaireEngine::Solitaire;
using State = ContractCommand::State;

// A well-formed deal line of the whole pack in id order, with `replace` put in place of
// card `at` (1-based).
std::string PackLine(int at = 0, const std::string& replace = "") {
    std::string line;
    for (int id = 1; id <= 52; ++id) {
        if (id > 1) line += "*";
        // Ids start at 1, so the default `at` of 0 matches none and PackLine() gives the untouched
        // pack.
        if (id == at) {
            // The text goes in unchecked and the separators around it stay, so a replacement may
            // have too few or too many fields without disturbing its neighbours.
            line += replace;
            continue;
        }
        // Thirteen ids share a suit: id 40 gives rank 39 % 13 + 1 = 1 and suit 39 / 13 = 3, hence
        // "40:1:3:0".
        line += std::to_string(id) + ":" + std::to_string((id - 1) % 13 + 1) + ":" +
                std::to_string((id - 1) / 13) + ":0";
    }
    return line;
}

TEST(DeckParse, RebuildsTheDealItWasWrittenFrom) {
    const Solitaire generated(true, true, 21);
    const std::string line = CalendarParser::DeckLine(generated.GetStartingCards());
    const auto parsed = CalendarParser::DeckParse(line);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value(), generated.GetStartingCards());
    // The parsed cards must also serve as the input of a new game, not merely compare equal.
    const Solitaire rebuilt(parsed.value(), generated.GetSolution());
    EXPECT_EQ(rebuilt.GetStartingCardsId(), generated.GetStartingCardsId());
}

TEST(DeckParse, FaceUpFieldIsOneOrFaceDown) {
    // Card 3 is column 2's top, the one place of the three that may show its face.
    const auto parsed = CalendarParser::DeckParse(PackLine(3, "3:3:0:1"));
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // Index 2 is card 3, since the parsed cards keep the order of the line.
    EXPECT_TRUE(parsed.value()[2].isOpened);
    // A word in the last field is no error and reads as face down, while a word in the rank field
    // is refused in the test below.
    const auto other = CalendarParser::DeckParse(PackLine(3, "3:3:0:yes"));
    ASSERT_TRUE(other.ok());
    EXPECT_FALSE(other.value()[2].isOpened);
}

// The expected fragment names the check that has to answer, so a line refused for another reason
// still fails its case.
TEST(DeckParse, RefusesBadLinesWithAReason) {
    struct Case {
        const char* name;
        std::string line;
        const char* error;
    };
    // The first `count` cards of the pack, in id order.
    auto shortPack = [](int count) {
        std::string line;
        for (int id = 1; id <= count; ++id)
            line += (id > 1 ? "*" : "") + std::to_string(id) + ":" +
                    std::to_string((id - 1) % 13 + 1) + ":" + std::to_string((id - 1) / 13) + ":0";
        return line;
    };
    // A replacement in place 5 leaves the other 51 cards valid. Seven columns take 1 + 2 + ... + 7
    // = 28 cards, so 27 is one too few for them, and 30 fills them but leaves the stock short.
    // OneCardMore repeats card 1 as a 53rd card and is reported as a repeat, not as a wrong count.
    const std::vector<Case> cases = {
        {"Empty", "", "empty"},
        {"NotANumber", PackLine(5, "5:x:0:0"), "numbers"},
        {"TrailingGarbage", PackLine(5, "5:5 :0:0"), "numbers"},
        {"Beyond16Bits", PackLine(5, "70000:5:0:0"), "numbers"},
        {"TooFewFields", PackLine(5, "5:5:0"), "id:rank:suit:faceUp"},
        {"TooManyFields", PackLine(5, "5:5:0:0:1"), "id:rank:suit:faceUp"},
        {"IdOutOfRange", PackLine(5, "53:5:0:0"), "card id"},
        {"RankOutOfRange", PackLine(5, "5:14:0:0"), "rank"},
        {"SuitOutOfRange", PackLine(5, "5:5:4:0"), "suit"},
        {"IdDoesNotMatchTheCard", PackLine(5, "5:6:0:0"), "does not match"},
        {"RepeatedCard", PackLine(5, "4:4:0:0"), "repeated"},
        {"FewerThanTheColumnsTake", shortPack(27), "not the 52"},
        {"ThirtyCards", shortPack(30), "not the 52"},
        {"OneCardShort", shortPack(51), "not the 52"},
        {"OneCardMore", PackLine() + "*1:1:0:0", "repeated"},
        {"FaceUpStockCard", PackLine(40, "40:1:3:1"), "stock card lies face up"},
        {"FaceUpCoveredColumnCard", PackLine(2, "2:2:0:1"), "covered column card"},
    };
    for (const Case& c : cases) {
        const auto parsed = CalendarParser::DeckParse(c.line);
        EXPECT_FALSE(parsed.ok()) << c.name;
        EXPECT_NE(parsed.error().find(c.error), std::string::npos)
            << c.name << ": " << parsed.error();
    }
}

TEST(SolutionCommandsParse, ReadsEveryActionAndRoundTrips) {
    // Actions 0 to 6 in order, then a second Move. An id that is not given to the constructor is
    // written as -1.
    const std::vector<ContractCommand> commands = {
        ContractCommand(State::Nothing),        ContractCommand(State::Move, 5, -105),
        ContractCommand(State::TurnCard, 7),    ContractCommand(State::ShiftDeckOnece),
        ContractCommand(State::ShiftDeckTwice), ContractCommand(State::ShiftDeckThird),
        ContractCommand(State::ReverseDeck),    ContractCommand(State::Move, 14, -101)};
    const std::string line = CalendarParser::SolutionLine(commands);
    // The literal pins the number of each action. A reordered State would still pass the round
    // trip, yet lines written earlier would then mean other actions.
    EXPECT_EQ(line, "0:-1:-1*1:5:-105*2:7:-1*3:-1:-1*4:-1:-1*5:-1:-1*6:-1:-1*1:14:-101");
    const auto parsed = CalendarParser::SolutionCommandsParse(line);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.value(), commands);
    // An empty line is a valid list of no commands here. PairParse refuses it later, because the
    // game ends before it is won.
    const auto empty = CalendarParser::SolutionCommandsParse("");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().empty());
}

TEST(SolutionCommandsParse, RefusesBadLinesWithAReason) {
    struct Case {
        const char* name;
        const char* line;
        const char* error;
    };
    // Action 7 is one past ReverseDeck and -1 one below Nothing. In EmptyItem two stars in a row
    // enclose an item without fields, which is refused and not skipped. NotANumber has its fault
    // in the second command, so a good first one must not let the line through.
    for (const Case& c : {
             Case{"NotANumber", "1:5:-105*1:a:-106", "numbers"},
             Case{"EmptyItem", "1:5:-105**3:-1:-1", "action:idFrom:idTo"},
             Case{"TwoFields", "1:5", "action:idFrom:idTo"},
             Case{"Beyond32Bits", "1:5:99999999999", "numbers"},
             Case{"UnknownAction", "7:-1:-1", "action outside"},
             Case{"NegativeAction", "-1:-1:-1", "action outside"},
             Case{"IdOfNothing", "1:60:-105", "names no card"},
             Case{"PileIdOutOfRange", "1:5:-112", "names no card"},
         }) {
        const auto parsed = CalendarParser::SolutionCommandsParse(c.line);
        EXPECT_FALSE(parsed.ok()) << c.name;
        EXPECT_NE(parsed.error().find(c.error), std::string::npos)
            << c.name << ": " << parsed.error();
    }
}

// A stored pair is only played when its solution wins its deal under the scoring's recycle limit.
TEST(PairParse, RefusesASolutionThatDoesNotWinItsDealWithinTheLimit) {
    // A generated deal of draw one whose solution turns the stock over at least once.
    std::uint64_t seed = 1;
    // The search is what gives TooManyRecycles its meaning: a solution without a ReverseDeck would
    // keep to a limit of 0 and be accepted.
    for (;; ++seed) {
        const Solitaire probe(true, true, seed, -1);
        int recycles = 0;
        for (const auto& c : probe.GetSolution())
            recycles += c.action == State::ReverseDeck ? 1 : 0;
        if (recycles > 0) break;
    }
    // The arguments are those of the probe, which went out of scope with its loop pass, so this is
    // the deal the search settled on.
    const Solitaire made(true, true, seed, -1);
    const std::string deal = CalendarParser::DeckLine(made.GetStartingCards());
    const std::string solution = CalendarParser::SolutionLine(made.GetSolution());
    auto dropped = made.GetSolution();
    // Without its middle command the line still parses, so the refusal has to come from playing
    // the commands on the deal.
    dropped.erase(dropped.begin() + static_cast<long>(dropped.size() / 2));
    struct Case {
        const char* name;
        std::string deal, solution;
        bool oneCard;
        int limit;
        const char* error;  // nullptr: accepted
    };
    // The prefix tells the failing stage: "deal line: " and "solution line: " stand for text that
    // does not parse, "solution: " for commands that parse but do not fit the deal. A limit of -1
    // means no limit.
    const std::vector<Case> cases = {
        {"WinsWithoutALimit", deal, solution, true, -1, nullptr},
        {"WinsWithinALooseLimit", deal, solution, true, 50, nullptr},
        {"TooManyRecycles", deal, solution, true, 0, "more than the 0"},
        {"AMoveLeftOut", deal, CalendarParser::SolutionLine(dropped), true, -1, "solution: "},
        {"EmptySolution", deal, "", true, -1, "ends before"},
        {"DrawOneSolutionInDrawThree", deal, solution, false, -1, "solution: "},
        {"BadDealLine", deal.substr(0, deal.size() / 2), solution, true, -1, "deal line: "},
        {"BadSolutionLine", deal, "1:x:2", true, -1, "solution line: "},
    };
    for (const Case& c : cases) {
        const auto parsed = CalendarParser::PairParse(c.deal, c.solution, c.oneCard, c.limit);
        if (!c.error) {
            ASSERT_TRUE(parsed.ok()) << c.name << ": " << parsed.error();
            EXPECT_EQ(parsed.value().deck, made.GetStartingCards()) << c.name;
            EXPECT_EQ(parsed.value().solution, made.GetSolution()) << c.name;
            continue;
        }
        EXPECT_FALSE(parsed.ok()) << c.name;
        EXPECT_NE(parsed.error().find(c.error), std::string::npos)
            << c.name << ": " << parsed.error();
    }
}

}  // namespace
