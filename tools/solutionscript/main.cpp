// solutionscript: turns the stored solution of one deal into a script for `solitaire --script`,
// so a deal can be won hands-free through the same taps and drags a player makes:
//
//   solutionscript --draw 1|3 --deal K [--scoring standard|vegas|cumulative]
//                  [--grade easy|medium|hard] [--file FILE] [--dump FILE] > win.txt
//   solitaire --headless --quiet-start --draw 1|3 --deal K --script win.txt
//
// Without --file it reads the file a new deal of that draw, scoring and grade comes from (the
// game's defaults: standard scoring, Medium), so --deal K names the same deal in both.
//
// Every move becomes a drag onto the card or pile the solution names, followed by an `expect`
// of where the card must lie; draws and recycles become stock taps. The script ends by waiting
// for the table to settle and, with --dump, writing the won table.
#include <CLI/CLI.hpp>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/DealGrade.h"
#include "engine/SolutionVerifier.h"
#include "match/DealChoice.h"

namespace {

using SolitaireEngine::ContractCommand;
using State = ContractCommand::State;

// Stock taps one solution step takes: in draw one each drawn card is a tap; in draw three one
// tap draws up to three.
int StockTaps(State action, bool oneCard) {
    if (!oneCard) return 1;
    return static_cast<int>(action) - static_cast<int>(State::ShiftDeckOnece) + 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a deal's stored solution as a script of taps and drags"};
    int draw = 1;
    int deal = 1;
    std::string file;
    std::string dump;
    std::string scoring = "standard";
    std::string grade = "Medium";
    app.add_option("--draw", draw, "Draw 1 or 3 cards")->check(CLI::IsMember({1, 3}));
    app.add_option("--deal", deal,
                   "Deal K of the deal file, the number the display shows and the game's --deal "
                   "takes (from 1)")
        ->required()
        ->check(CLI::PositiveNumber);
    app.add_option("--scoring", scoring, "The scoring in force: its recycle limit picks the file")
        ->check(CLI::IsMember({"standard", "vegas", "cumulative"}))
        ->capture_default_str();
    app.add_option("--grade", grade, "The deal grade: Easy, Medium or Hard")
        ->transform([](std::string g) {
            if (!g.empty()) g[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(g[0])));
            return g;
        })
        ->check(CLI::IsMember({"Easy", "Medium", "Hard"}))
        ->capture_default_str();
    app.add_option("--file", file,
                   "Deal file (default: the file the game deals that draw, scoring and grade "
                   "from, as --deal reads it)");
    app.add_option("--dump", dump, "End the script by dumping the table into this file");
    CLI11_PARSE(app, argc, argv);
    // The recycle limits of the scorings, as the game applies them.
    const int recycles = scoring == "cumulative" ? 0 : scoring == "vegas" ? 2 : -1;
    if (file.empty())
        file = std::string(SOLITAIRE_ASSETS_DIR) + "/" +
               ManagerUtils::DealFilePath(draw == 1, recycles,
                                          *SolitaireEngine::DealGradeFromName(grade)) +
               ".txt";

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "solutionscript: cannot read " << file << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const SolutionAsset asset(text.str());
    if (deal > asset.Count()) {
        std::cerr << "solutionscript: " << file << " holds " << asset.Count()
                  << " deals; --deal takes 1.." << asset.Count() << "\n";
        return 2;
    }
    const auto pair = asset.At(deal - 1);
    auto deck = CalendarParser::DeckParse(pair[0]);
    auto solution = CalendarParser::SolutionCommandsParse(pair[1]);
    if (!deck || !solution) {
        std::cerr << "solutionscript: pair " << deal << " does not parse: "
                  << (deck ? solution.error() : deck.error()) << "\n";
        return 2;
    }
    const bool oneCard = draw == 1;
    const auto report = SolitaireEngine::VerifySolution(deck.value(), solution.value(), oneCard);
    if (!report.error.empty()) {
        std::cerr << "solutionscript: the solution of pair " << deal
                  << " does not win its deal: " << report.error << "\n";
        return 2;
    }

    std::cout << "# Deal " << deal << " of " << file << ", draw " << draw
              << ", won by its stored solution\n";
    for (const ContractCommand& c : solution.value()) {
        switch (c.action) {
            case State::Move:
                std::cout << "drag " << c.idFrom << " " << c.idTo << "\n";
                std::cout << "expect " << c.idFrom << " " << c.idTo << "\n";
                break;
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird:
                for (int i = StockTaps(c.action, oneCard); i > 0; --i)
                    std::cout << "stock\n";
                break;
            case State::ReverseDeck:
                std::cout << "stock\n";
                break;
            case State::TurnCard:  // the table turns an uncovered card by itself
            case State::Nothing:
                break;
        }
    }
    std::cout << "wait until-idle\n";
    if (!dump.empty()) std::cout << "dump " << dump << "\n";
    std::cout << "quit\n";
    return 0;
}
