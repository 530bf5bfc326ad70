#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Card.h"
#include "engine/ContractCommand.h"
#include "engine/Parsed.h"

// The two stored text lines of a deal.
//
// Deal line: the cards in deal-list order (column 1's card, column 2's two cards bottom first,
// ..., column 7's seven, then the stock from its top down), separated by "*"; each card is
// "id:rank:suit:faceUp" with faceUp "1" for a face-up card and anything else for face down.
//
// Solution line: commands separated by "*", each "action:idFrom:idTo" (-1 where the action
// takes no id). An empty line is an empty solution.
class CalendarParser {
public:
    static constexpr int MAX_CARDS = 52;

    // The cards of a deal line. Fails, building nothing, on a field that is not a number or is
    // out of its range (id 1..52, rank 1..13, suit 0..3, id = 13 * suit + rank), a repeated
    // card, a count other than 52, or a face-up card where the game deals one face down (a
    // covered column card or a stock card).
    static SolitaireEngine::Parsed<std::vector<SolitaireEngine::Card>> DeckParse(
        std::string_view deck);
    // The same for a table smaller than a pack (28..52 cards, faces as written): only for
    // tests of the stock's edge cases, never for a stored or shipped line.
    static SolitaireEngine::Parsed<std::vector<SolitaireEngine::Card>> PartialDeckParse(
        std::string_view deck);
    // The commands of a solution line. Fails on a field that is not a number, an action
    // outside 0..6 or an id that names neither a card, a pile nor "none".
    static SolitaireEngine::Parsed<std::vector<SolitaireEngine::ContractCommand>>
    SolutionCommandsParse(std::string_view commands);

    struct DealPair {
        std::vector<SolitaireEngine::Card> deck;
        std::vector<SolitaireEngine::ContractCommand> solution;
    };
    // A deal pair fit to be played: both lines parse and the solution, replayed move by move
    // on the deal (VerifySolution in `isOneCardSet` play), wins it turning the stock over at
    // most `recycleLimit` times (a negative limit: any number). Fails naming the first fault.
    static SolitaireEngine::Parsed<DealPair> PairParse(std::string_view deck,
                                                       std::string_view commands, bool isOneCardSet,
                                                       int recycleLimit);

    static std::string DeckLine(const std::vector<SolitaireEngine::Card>& cards);
    static std::string SolutionLine(const std::vector<SolitaireEngine::ContractCommand>& commands);

private:
    static SolitaireEngine::Parsed<std::vector<SolitaireEngine::Card>> Parse(std::string_view deck,
                                                                             bool wholePack);
};
