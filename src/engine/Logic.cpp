/*
 * Judges moves, proposes places and hints, and turns the stock. The rule tests and place searches
 * read the table through reader_, while FindSolverPlace and the stock methods also use data_, so
 * both must describe the same table. FindAllPlaces collects the places, FindUserPlace shuffles
 * them, and FindSolverPlace and GetBetterPlace choose from that list. GetNextDeckCard,
 * UndoShiftDeck and ReverseDeck change the Deck list or its faces.
 */
#include "engine/Logic.h"

#include <algorithm>

namespace SolitaireEngine {

namespace {
// Root ids fall as the pile number rises (foundations -101 to -104, columns -105 to -111), so
// loops from first to last count down.
constexpr int kFirstThron = PileId::Foundation(0);
constexpr int kLastThron = PileId::Foundation(PileId::kFoundations - 1);
constexpr int kFirstCommunity = PileId::Column(0);
constexpr int kLastCommunity = PileId::Column(PileId::kColumns - 1);
}  // namespace

// Foundations do not follow the suit numbers: Foundation(0) takes suit 1 and Foundation(1) suit 0.
// ThronOfSuit is the inverse, so the two switches must change together.
int Logic::ThronSuit(int thronId) {
    switch (thronId) {
        case PileId::Foundation(0):
            return 1;  // Heart
        case PileId::Foundation(1):
            return 0;  // Diamonds
        case PileId::Foundation(2):
            return 2;  // Clubs
        case PileId::Foundation(3):
            return 3;  // Spades
        default:
            return -1;
    }
}

int Logic::ThronOfSuit(int suit) {
    switch (suit) {
        case 0:
            return PileId::Foundation(1);
        case 1:
            return PileId::Foundation(0);
        case 2:
            return PileId::Foundation(2);
        case 3:
            return PileId::Foundation(3);
        default:
            return NULL_CARD;
    }
}

// An empty pile yields its root, whose Rank and Suit are -1, so callers test isRoot before
// comparing cards.
std::optional<TableItem> Logic::Top(int rootId) const {
    return reader_->FindCardItem(reader_->TopOf(rootId));
}

// ----- rule tests ----------------------------------------------------------------------------

bool Logic::CanPutCardToCommunityBase(int idFrom, int idTo) const {
    const auto from = reader_->FindCardItem(idFrom);
    const auto to = reader_->FindCardItem(idTo);
    // The king may carry a run, so hasChildCard is asked of the target and not of the moved card.
    return from && to && PileId::IsColumn(to->Id) && to->isRoot && !to->hasChildCard &&
           !from->isRoot && from->King();
}

bool Logic::CanPutCardToThronBase(int idFrom, int idTo) const {
    const auto from = reader_->FindCardItem(idFrom);
    const auto to = reader_->FindCardItem(idTo);
    if (!from || !to || to->hasChildCard || from->isRoot) return false;
    // ThronSuit gives -1 for any id but a foundation root, so this also turns away cards and
    // column roots.
    const int suit = ThronSuit(to->Id);
    return suit >= 0 && from->Suit == suit && from->Ace();
}

bool Logic::CanPutCardToCommunityCards(int idFrom, int idTo) const {
    const auto from = reader_->FindCardItem(idFrom);
    const auto to = reader_->FindCardItem(idTo);
    // The moved card may have others on it, since a run moves as a whole. A red 6 goes on a black
    // 7 because 7 == 6 + 1.
    return from && to && !from->isRoot && !to->isRoot && PileId::IsColumn(to->rootId) &&
           !to->hasChildCard && ColoursDiffer(*from, *to) && to->Rank == from->Rank + 1;
}

bool Logic::CanPutCardToThronCards(int idFrom, int idTo) const {
    const auto from = reader_->FindCardItem(idFrom);
    const auto to = reader_->FindCardItem(idTo);
    // Foundations take one card at a time, so a card with another on it is refused.
    return from && to && !from->isRoot && !to->isRoot && to->CardInFoundationStack() &&
           !from->hasChildCard && from->Suit == to->Suit && from->Rank == to->Rank + 1;
}

bool Logic::CanAttach(int idFrom, int idTo) const {
    // The four tests accept different targets (column root, foundation root, column card,
    // foundation card), so at most one holds and their order does not affect the answer.
    return CanPutCardToCommunityBase(idFrom, idTo) || CanPutCardToThronBase(idFrom, idTo) ||
           CanPutCardToCommunityCards(idFrom, idTo) || CanPutCardToThronCards(idFrom, idTo);
}

// ----- place searches ------------------------------------------------------------------------

std::vector<int> Logic::FindAllPlaces(int id) const {
    const auto card = reader_->FindCardItem(id);
    if (!card || card->isRoot || card->isDeck) return {};
    if (card->Ace()) {
        if (card->CardInFoundationStack()) return {};
        return FindPlacesInThronBase(id);
    }
    // A foundation place hides the column places: these are searched when no foundation takes the
    // card. An ace never gets this far and is not offered a column.
    if (auto places = FindPlacesInThron(id); !places.empty()) return places;
    if (card->King()) return FindPlacesInCommunityBase(id);
    return FindPlacesInCommunity(id);
}

std::vector<int> Logic::FindPlacesInThronBase(int id) const {
    const auto card = reader_->FindCardItem(id);
    if (!card || card->isRoot) return {};
    // Neither the rank nor an empty foundation is tested here; FindAllPlaces calls this for an ace
    // that is not on a foundation yet.
    const int thron = ThronOfSuit(card->Suit);
    if (thron == NULL_CARD) return {};
    return {thron};
}

std::vector<int> Logic::FindPlacesInThron(int id) const {
    const auto card = reader_->FindCardItem(id);
    if (!card || card->isRoot || card->hasChildCard) return {};
    std::vector<int> places;
    for (int root = kFirstThron; root >= kLastThron; --root) {
        const auto top = Top(root);
        // Places are the ids of top cards, not of roots. Empty foundations are skipped, as they
        // take an ace, which FindPlacesInThronBase handles.
        if (top && !top->isRoot && card->Rank == top->Rank + 1 && card->Suit == top->Suit)
            places.push_back(top->Id);
    }
    return places;
}

std::vector<int> Logic::FindPlacesInCommunityBase(int /*id*/) const {
    // Empty columns are interchangeable, so the first one found is enough.
    for (int root = kFirstCommunity; root >= kLastCommunity; --root)
        if (reader_->TopOf(root) == root) return {root};
    return {};
}

std::vector<int> Logic::FindPlacesInCommunity(int id) const {
    const auto card = reader_->FindCardItem(id);
    if (!card || card->isRoot) return {};
    std::vector<int> places;
    for (int root = kFirstCommunity; root >= kLastCommunity; --root) {
        const auto top = Top(root);
        if (top && !top->isRoot && top->Rank == card->Rank + 1 && ColoursDiffer(*top, *card))
            places.push_back(top->Id);
    }
    return places;
}

std::vector<int> Logic::FindUserPlace(int id) {
    auto places = FindAllPlaces(id);
    // The order is shuffled, so callers must not read a preference into it.
    return utils.ShuffleList(places);
}

std::vector<int> Logic::FindSolverPlace(int id) {
    auto places = FindUserPlace(id);
    if (places.empty()) return {};
    // From here the shuffled places are filtered down to moves worth trying in a search. A card
    // already on a foundation gets none.
    const IdResult r = data_->IdAnalizator(id);
    if (r.isInThron || r.isInThronBase) return {};
    std::vector<IdResult> found;
    found.reserve(places.size());
    for (int place : places)
        found.push_back(data_->IdAnalizator(place));

    std::vector<int> result;
    // Walks places and found side by side, so both must keep the same order and length. Each call
    // appends its matches, which puts foundation cards ahead of column cards in the result.
    auto addWhere = [&](auto predicate, bool firstOnly) {
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (predicate(found[i])) {
                result.push_back(places[i]);
                if (firstOnly) return;
            }
        }
    };
    const auto cardInThron = [](const IdResult& p) { return p.isCard && p.isInThron; };
    const auto cardInCommunity = [](const IdResult& p) { return p.isCard && p.isInCommunity; };

    if (r.isInDeck || (r.isInCommunity && r.isLast)) addWhere(cardInThron, false);
    const bool king = r.card && r.card->IsKing();
    const bool ace = r.card && r.card->IsAce();
    if (king) {
        // For a king at the bottom of a column, another empty column would only swap one gap for
        // another.
        if (r.isFirst) return result;
        addWhere([](const IdResult& p) { return p.isInCommunityBase; }, true);
        return result;
    }
    if (ace) addWhere([](const IdResult& p) { return p.isInThronBase; }, true);
    if (r.isInDeck) addWhere(cardInCommunity, false);
    if (!r.isInCommunity) return result;
    const IdResult parent = data_->IdAnalizator(r.parentId);
    // A column card moves to another column only if it lies on a face-down card or on the column
    // root, so the move uncovers a card or empties the column. With a face-down 9, then an open 6
    // and 5, the 6 may move but the 5 may not. isCard is tested first because card is null for a
    // pile.
    if (parent.isCard && parent.card->isOpened) return result;
    addWhere(cardInCommunity, false);
    return result;
}

bool Logic::HasBetterPlace(int id) {
    return !FindUserPlace(id).empty();
}

int Logic::GetBetterPlace(int id) {
    const auto places = FindUserPlace(id);
    // The place is a random pick, so two calls on the same table can differ.
    return places.empty() ? NULL_CARD : utils.RandomElement(places);
}

int Logic::ShouldOpenDownCard(int id) const {
    const auto card = reader_->FindCardItem(id);
    if (!card || card->isRoot) return NULL_CARD;
    const auto parent = reader_->FindCardItem(card->parentId);
    // Gives the card directly beneath, whichever way it faces, or NULL_CARD when the card lies on
    // a root. Ask before the move: afterwards parentId names the new place.
    return parent && !parent->isRoot ? parent->Id : NULL_CARD;
}

// ----- hints -----------------------------------------------------------------------------------

std::vector<ContractCommand> Logic::GetFirstAndLastOpenCommunityCardHints() const {
    using State = ContractCommand::State;
    const auto waste = Top(WASTE_ROOT);
    const bool wasteHasCard = waste && !waste->isRoot;

    // At most one hint is returned, and the order of the steps sets its priority: first the waste
    // card to a foundation card, then a column's ace or a place for the waste card, then a run
    // between columns.
    if (wasteHasCard) {
        if (const auto places = FindPlacesInThron(waste->Id); !places.empty())
            return {ContractCommand(State::Move, waste->Id, places.front())};
    }

    std::optional<TableItem> tops[Data::COMMUNITY_SLOTS_COUNT];
    for (int k = 0; k < Data::COMMUNITY_SLOTS_COUNT; ++k)
        tops[k] = Top(kFirstCommunity - k);

    // The leftmost column that offers either move wins, so a place for the waste card in column 0
    // comes before an ace in column 1.
    for (const auto& top : tops) {
        if (!top || top->isRoot) continue;
        if (top->Ace()) return {ContractCommand(State::Move, top->Id, ThronOfSuit(top->Suit))};
        if (wasteHasCard && top->Rank == waste->Rank + 1 && ColoursDiffer(*top, *waste))
            return {ContractCommand(State::Move, waste->Id, top->Id)};
    }

    for (int i = 0; i < Data::COMMUNITY_SLOTS_COUNT; ++i) {
        // The column's chain, bottom up: the longest movable run is proposed before its tails.
        std::vector<TableItem> column;
        // Each item knows only its parent, so the chain is walked from the top down to the root
        // and then reversed.
        for (auto item = tops[i]; item && !item->isRoot;
             item = reader_->FindCardItem(item->parentId))
            column.push_back(*item);
        std::reverse(column.begin(), column.end());
        for (const TableItem& c : column) {
            if (!c.isOppened) continue;
            for (int k = 0; k < Data::COMMUNITY_SLOTS_COUNT; ++k) {
                // Skips the card's own column and empty ones, so no hint sends a king to an empty
                // column.
                if (k == i || !tops[k] || tops[k]->isRoot) continue;
                if (tops[k]->Rank == c.Rank + 1 && ColoursDiffer(*tops[k], c))
                    return {ContractCommand(State::Move, c.Id, tops[k]->Id)};
            }
        }
    }
    return {};
}

std::vector<ContractCommand> Logic::GetHints() const {
    return GetFirstAndLastOpenCommunityCardHints();
}

bool Logic::HasHintInDeck(bool isOneCardSet) {
    // Copy the ids first: FindSolverPlace looks cards up, which may rebuild the table's index.
    std::vector<int> ids;
    for (const Card& card : data_->GetHolder()[Data::DECK_INDEX].element)
        ids.push_back(card.id);
    const int n = static_cast<int>(ids.size());
    // Keeps ids[n - 1] below within the list.
    if (n == 0) return false;
    if (isOneCardSet) {
        for (int id : ids)
            if (!FindSolverPlace(id).empty()) return true;
        return false;
    }
    // Three at a time: the cards a draw brings to the top of the waste are every third one,
    // and the last card of the list.
    for (int p = 2;; p += 3) {
        // With 7 cards this asks about indexes 2 and 5, then p is 8 and the last card, index 6,
        // decides. With 2 cards index 1 is asked at once.
        if (p >= n - 1) return !FindSolverPlace(ids[n - 1]).empty();
        if (!FindSolverPlace(ids[p]).empty()) return true;
    }
}

// ----- stock ---------------------------------------------------------------------------------

int Logic::GetNextDeckCard() {
    auto& deck = data_->GetHolder()[Data::DECK_INDEX].element;
    const int n = static_cast<int>(deck.size());
    if (n == 0) return NULL_CARD;
    const int taken = deck.front().id;
    // Drawing rotates the list: 7 and 9 face down with 4 face up become 9, 4, 7, and 7 is then
    // turned up as the top of the waste. A lone card is already last and needs no move.
    if (n > 1) data_->MoveToEndList(taken);
    data_->SetOpenCard(data_->GetHolder()[Data::DECK_INDEX].element.back().id, true);
    return taken;
}

void Logic::UndoShiftDeck() {
    const auto& deck = data_->GetHolder()[Data::DECK_INDEX].element;
    if (deck.empty()) return;
    // Takes back one draw. The id is copied first because the move changes the list that deck
    // refers to.
    const int last = deck.back().id;
    data_->SetOpenCard(last, false);
    data_->MoveToHomeList(last);
}

void Logic::ReverseDeck(bool isOpenCard) {
    // The order needs no change: drawing the whole stock has rotated the list back to where it
    // began, so turning all faces down puts the first card drawn on top again.
    for (Card& card : data_->MutableHolder()[Data::DECK_INDEX].element)
        card.isOpened = isOpenCard;
}

bool Logic::IsDeckEmpty() const {
    // Asks about the face-down stock alone; the waste may still hold cards.
    return reader_->TopOf(DECK_STACK_HOLDER) == DECK_STACK_HOLDER;
}

int Logic::DeckRestCardsCount() const {
    int count = 0;
    // Follows parentId from the top of the stock to its root, so waste cards are not counted.
    for (auto item = reader_->FindCardItem(reader_->TopOf(DECK_STACK_HOLDER));
         item && !item->isRoot; item = reader_->FindCardItem(item->parentId))
        ++count;
    return count;
}

int Logic::GetLastClosedCardInDeck() const {
    int last = DECK_STACK_HOLDER;
    // The last face-down card in list order is the bottom of the stock, the one drawn last. With
    // none left the stock holder's id is returned.
    for (const Card& card : data_->GetHolder()[Data::DECK_INDEX].element)
        if (!card.isOpened) last = card.id;
    return last;
}

// ----- completion ------------------------------------------------------------------------------

bool Logic::IsComplete() const {
    for (int root = kFirstThron; root >= kLastThron; --root) {
        const auto top = Top(root);
        // Foundations rise one rank at a time from the ace, so a king on top means the suit is
        // full.
        if (!top || top->isRoot || !top->King()) return false;
    }
    return true;
}

bool Logic::IsCommunityHasAllOpenCard() const {
    if (!IsDeckEmpty() || reader_->TopOf(WASTE_ROOT) != WASTE_ROOT) return false;
    bool anyCard = false;
    for (int root = kFirstCommunity; root >= kLastCommunity; --root) {
        for (auto item = Top(root); item && !item->isRoot;
             item = reader_->FindCardItem(item->parentId)) {
            if (!item->isOppened) return false;
            anyCard = true;
        }
    }
    // With all columns empty there is nothing left to play out, so the answer is false.
    return anyCard;
}

}  // namespace SolitaireEngine
