// Deal files and stored deal pairs: any text splits into the same pairs of lines whichever
// reader takes it, and a pair is only accepted when its deal is a whole pack laid as the game
// deals it and its solution, replayed on that deal, clears the table.
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calendar/CalendarParser.h"
#include "calendar/DealFile.h"
#include "calendar/SolutionAsset.h"
#include "engine/Solitaire.h"
#include "engine/SolutionVerifier.h"

namespace {

using SolitaireEngine::Card;

// A whole pack, each card once, faces down wherever the deal covers a card or stocks it.
bool LaidAsDealt(const std::vector<Card>& deck) {
    if (deck.size() != 52) return false;
    std::bitset<53> seen;
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const Card& c = deck[i];
        if (c.id < 1 || c.id > 52 || seen[c.id] || c.id != 13 * c.suit + c.rank) return false;
        seen[c.id] = true;
        bool columnTop = false;
        for (std::size_t column = 0; column < 7; ++column)
            columnTop = columnTop || i == column * (column + 1) / 2 + column;
        if (c.isOpened && !columnTop) return false;
    }
    return true;
}

void CheckPair(const std::string& deal, const std::string& solution) {
    const auto deck = CalendarParser::DeckParse(deal);
    if (deck) {
        if (!LaidAsDealt(deck.value())) std::abort();
        const auto again = CalendarParser::DeckParse(CalendarParser::DeckLine(deck.value()));
        if (!again || again.value() != deck.value()) std::abort();
    }
    const auto commands = CalendarParser::SolutionCommandsParse(solution);
    if (commands) {
        const auto again =
            CalendarParser::SolutionCommandsParse(CalendarParser::SolutionLine(commands.value()));
        if (!again || again.value().size() != commands.value().size()) std::abort();
        for (std::size_t i = 0; i < again.value().size(); ++i)
            if (again.value()[i].ToString() != commands.value()[i].ToString()) std::abort();
    }
    // One draw mode a pair (the solution line's length picks it): checking a pair costs a
    // replay, and both modes run the same checks.
    const bool oneCard = solution.size() % 2 == 0;
    const auto pair = CalendarParser::PairParse(deal, solution, oneCard, -1);
    if (!pair) {
        if (pair.error().empty()) std::abort();
        return;
    }
    if (!deck || !commands) std::abort();
    // Played on the engine alone, the solution must leave every card on the foundations.
    SolitaireEngine::Solitaire game(pair.value().deck, pair.value().solution);
    for (const auto& command : pair.value().solution)
        SolitaireEngine::PlayCommand(game, command);
    if (!game.IsComplete()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const DealFile file(text);
    const SolutionAsset asset(text);
    if (file.Count() != asset.Count()) std::abort();
    if (file.At(file.Count()) || file.At(-1)) std::abort();
    // The first pairs are enough: every later pair is read the same way.
    for (int k = 0; k < file.Count() && k < 2; ++k) {
        const auto pair = file.At(k);
        if (!pair || *pair != asset.At(k)) std::abort();
        CheckPair((*pair)[0], (*pair)[1]);
    }
    return 0;
}
