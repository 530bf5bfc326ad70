/*
 * Converts the text lines of a deal to cards and commands and back, refusing a bad line with a
 * message that says what is wrong. Split cuts a line at '*' and each item at ':', ReadNumber turns
 * fields into numbers, and the range checks follow. PairParse chains the two parsers and then
 * replays the solution on the deal, so a pair can fail there though each line reads well alone. No
 * state is kept between calls.
 */
#include "calendar/CalendarParser.h"

#include <bitset>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/Data.h"
#include "engine/PileId.h"
#include "engine/SolutionVerifier.h"

using SolitaireEngine::Card;
using SolitaireEngine::ContractCommand;
using SolitaireEngine::Parsed;

namespace {

// The parts are views into the text and last only as long as it does. There is at least one part:
// an empty text gives one empty part, and "a**b" gives "a", "" and "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // After the last separator end is npos, so the count is at least as long as what is left
        // and substr cuts it to the rest of the text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A whole field as a decimal number that fits T; nothing else is a number.
template <typename T>
bool ReadNumber(std::string_view field, T& out) {
    long long value = 0;
    const char* first = field.data();
    const char* last = field.data() + field.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12x" reads as 12 and only the
    // check on end refuses it.
    if (field.empty() || ec != std::errc() || end != last) return false;
    // The value is read wider than T, so 70000 is refused for a 16-bit field instead of being
    // changed by the cast.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return false;
    out = static_cast<T>(value);
    return true;
}

std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

bool IsKnownId(int id) {
    using SolitaireEngine::PileId;
    return id == PileId::kNone || (id >= 1 && id <= CalendarParser::MAX_CARDS) ||
           id == PileId::Stock || PileId::IsFoundation(id) || PileId::IsColumn(id);
}

}  // namespace

Parsed<std::vector<Card>> CalendarParser::DeckParse(std::string_view deck) {
    return Parse(deck, /*wholePack=*/true);
}

Parsed<std::vector<Card>> CalendarParser::PartialDeckParse(std::string_view deck) {
    return Parse(deck, /*wholePack=*/false);
}

Parsed<std::vector<Card>> CalendarParser::Parse(std::string_view deck, bool wholePack) {
    using Result = Parsed<std::vector<Card>>;
    if (deck.empty()) return Result::Fail("deal line is empty");
    std::vector<Card> cards;
    // One bit more than the pack, so a card's id is its index and bit 0 stays unused.
    std::bitset<MAX_CARDS + 1> seen;
    const auto items = Split(deck, '*');
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = "card " + std::to_string(i + 1) + " " + Quote(items[i]);
        const auto fields = Split(items[i], ':');
        if (fields.size() != 4) return Result::Fail(where + ": expected id:rank:suit:faceUp");
        std::int16_t id, rank, suit;
        if (!ReadNumber(fields[0], id) || !ReadNumber(fields[1], rank) ||
            !ReadNumber(fields[2], suit))
            return Result::Fail(where + ": id, rank and suit must be numbers");
        if (id < 1 || id > MAX_CARDS) return Result::Fail(where + ": card id outside 1..52");
        if (rank < Card::ACE || rank > Card::KING)
            return Result::Fail(where + ": rank outside 1..13");
        if (suit < 0 || suit > 3) return Result::Fail(where + ": suit outside 0..3");
        // Suit 2 with rank 5 must have id 13 * 2 + 5 = 31.
        if (id != 13 * suit + rank)
            return Result::Fail(where + ": id does not match rank and suit");
        // Must come after the range check on id, since test throws for an index past the bitset's
        // size.
        if (seen.test(static_cast<std::size_t>(id))) return Result::Fail(where + ": card repeated");
        seen.set(static_cast<std::size_t>(id));
        cards.emplace_back(id, rank, suit, fields[3] == "1");
    }
    if (!wholePack) {
        if (static_cast<int>(cards.size()) < SolitaireEngine::Data::DEALT_CARDS_COUNT)
            return Result::Fail("deal line holds " + std::to_string(cards.size()) +
                                " cards, fewer than the 28 the columns take");
        return Result::Ok(std::move(cards));
    }
    // The ids are distinct and within 1..52 by now, so a count of 52 means each card of the pack
    // is there once.
    if (cards.size() != MAX_CARDS)
        return Result::Fail("deal line holds " + std::to_string(cards.size()) +
                            " cards, not the 52 of a pack");
    // As the game deals: only a column's top card may show its face (the tops are turned up
    // when the table is laid out, whatever the line says).
    for (std::size_t i = 0, top = 0, column = 1; i < cards.size(); ++i) {
        const bool isTop = i < SolitaireEngine::Data::DEALT_CARDS_COUNT && i == top;
        // Moves top to the next column's last card: 0, 2, 5, 9, 14, 20, 27. It then becomes 35, a
        // stock position, which the bound on i in isTop excludes.
        if (isTop) top += ++column;
        if (cards[i].isOpened && !isTop)
            return Result::Fail("card " + std::to_string(i + 1) + " " + Quote(items[i]) +
                                (i < SolitaireEngine::Data::DEALT_CARDS_COUNT
                                     ? ": a covered column card lies face up"
                                     : ": a stock card lies face up"));
    }
    return Result::Ok(std::move(cards));
}

Parsed<std::vector<ContractCommand>> CalendarParser::SolutionCommandsParse(
    std::string_view commands) {
    using Result = Parsed<std::vector<ContractCommand>>;
    std::vector<ContractCommand> list;
    // Must come before Split, which would return one empty item that then fails the field count.
    if (commands.empty()) return Result::Ok(std::move(list));
    const auto items = Split(commands, '*');
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = "command " + std::to_string(i + 1) + " " + Quote(items[i]);
        const auto fields = Split(items[i], ':');
        if (fields.size() != 3) return Result::Fail(where + ": expected action:idFrom:idTo");
        std::int32_t action, from, to;
        if (!ReadNumber(fields[0], action) || !ReadNumber(fields[1], from) ||
            !ReadNumber(fields[2], to))
            return Result::Fail(where + ": fields must be numbers");
        // Checked before the cast below, so that no number outside the enum's range becomes a
        // State.
        if (action < 0 || action > static_cast<int>(ContractCommand::State::ReverseDeck))
            return Result::Fail(where + ": action outside 0..6");
        if (!IsKnownId(from) || !IsKnownId(to))
            return Result::Fail(where + ": id names no card or pile");
        list.emplace_back(static_cast<ContractCommand::State>(action), from, to);
    }
    return Result::Ok(std::move(list));
}

Parsed<CalendarParser::DealPair> CalendarParser::PairParse(std::string_view deck,
                                                           std::string_view commands,
                                                           bool isOneCardSet, int recycleLimit) {
    using Result = Parsed<DealPair>;
    auto cards = DeckParse(deck);
    if (!cards) return Result::Fail("deal line: " + cards.error());
    auto solution = SolutionCommandsParse(commands);
    if (!solution) return Result::Fail("solution line: " + solution.error());
    // Only the replay judges whether the commands work on this deal; SolutionCommandsParse looks
    // at each one alone.
    const auto report =
        SolitaireEngine::VerifySolution(cards.value(), solution.value(), isOneCardSet);
    if (!report.ok) return Result::Fail("solution: " + report.error);
    // A limit of 2 passes two turns of the stock and refuses a third; 0 allows none.
    if (recycleLimit >= 0 && report.recycles > recycleLimit)
        return Result::Fail("solution: it turns the stock over " + std::to_string(report.recycles) +
                            " times, more than the " + std::to_string(recycleLimit) +
                            " the scoring allows");
    return Result::Ok({std::move(cards).value(), std::move(solution).value()});
}

// Writes the form DeckParse reads: card 31 (suit 2, rank 5) face up becomes "31:5:2:1".
std::string CalendarParser::DeckLine(const std::vector<Card>& cards) {
    std::string line;
    for (const Card& card : cards) {
        if (!line.empty()) line += '*';
        line += std::to_string(card.id) + ":" + std::to_string(card.rank) + ":" +
                std::to_string(card.suit) + ":" + (card.isOpened ? "1" : "0");
    }
    return line;
}

// No commands give an empty line, which SolutionCommandsParse reads back as an empty solution.
std::string CalendarParser::SolutionLine(const std::vector<ContractCommand>& commands) {
    std::string line;
    for (const ContractCommand& command : commands) {
        if (!line.empty()) line += '*';
        line += command.ToString();
    }
    return line;
}
