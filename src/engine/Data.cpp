#include "engine/Data.h"

#include <stdexcept>
#include <string>

namespace SolitaireEngine {

void Data::InitPivots() {
    for (int i = 0; i < THRON_SLOTS_COUNT; ++i)
        THRON_PIVOTS[i] = PileId::Foundation(i);
    for (int i = 0; i < COMMUNITY_SLOTS_COUNT; ++i)
        COMMUNITY_PIVOTS[i] = PileId::Column(i);
}

Data::Data(std::vector<Card> deck) {
    InitPivots();
    SetDeck(std::move(deck));
    // Copied only after SetDeck has opened the column tops, so a restart brings those cards back
    // face up.
    fixHolder_ = holder_;
}

Data::Data() : Data(Utility::Random::ClockSeed()) {}

Data::Data(std::uint64_t seed) : utils(seed) {
    InitPivots();
    SetDeck(CreateTotalDeck());
    fixHolder_ = holder_;
}

// Because both layouts come from `holder`, Restart on a table made by Copy returns to the moment
// of copying, not to the original deal.
Data::Data(const Holder& holder) : holder_(holder), fixHolder_(holder) {
    InitPivots();
}

Data::Holder& Data::MutableHolder() {
    // The index is dropped once, when the reference is handed out. A caller that looks up an id
    // and then moves cards again must fetch the reference anew, or Locate answers from old
    // positions.
    Invalidate();
    return holder_;
}

std::vector<Card> Data::CreateTotalDeck() {
    std::vector<Card> deck;
    deck.reserve(52);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank)
            deck.emplace_back(utils.GenerateUniqueID(), rank, suit);
    // Shuffling comes last because ids are handed out in creation order; doing it earlier would
    // break the pairing of id with suit and rank.
    return utils.ShuffleList(deck);
}

void Data::SetDeck(std::vector<Card> deck) {
    // Checked before any pile is touched, since CreateCommunityList reads 28 cards without bounds
    // checks of its own.
    if (static_cast<int>(deck.size()) < DEALT_CARDS_COUNT) {
        throw std::invalid_argument("a deal list needs at least " +
                                    std::to_string(DEALT_CARDS_COUNT) + " cards, got " +
                                    std::to_string(deck.size()));
    }
    // Takes the column cards out of `deck`, so it must precede the move into the Deck pile below.
    // A 52-card list leaves 24 there.
    auto community = CreateCommunityList(deck);
    // SetConteiners: the rest of the deal list is the Deck list itself.
    holder_[DECK_INDEX] = Conteiner(DECK_PIVOT, std::move(deck));
    for (int i = 0; i < THRON_SLOTS_COUNT; ++i)
        holder_[THRON_MIN_INDEX + i] = Conteiner(THRON_PIVOTS[i], {});
    for (int i = 0; i < COMMUNITY_SLOTS_COUNT; ++i)
        holder_[COMMUNITY_MIN_INDEX + i] = Conteiner(COMMUNITY_PIVOTS[i], std::move(community[i]));
    OpenAllCommunityLastCard();
    Invalidate();
}

std::array<std::vector<Card>, Data::COMMUNITY_SLOTS_COUNT> Data::CreateCommunityList(
    std::vector<Card>& deck) {
    std::array<std::vector<Card>, COMMUNITY_SLOTS_COUNT> lists;
    std::size_t taken = 0;
    // Column c takes c + 1 consecutive cards: c = 0 gets deck[0], c = 1 gets deck[1] and deck[2],
    // c = 2 gets deck[3] to deck[5]. The sum 1 + 2 + ... + 7 is 28.
    for (int c = 0; c < COMMUNITY_SLOTS_COUNT; ++c)
        for (int k = 0; k <= c; ++k)
            lists[c].push_back(deck[taken++]);
    deck.erase(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(taken));
    return lists;
}

void Data::OpenAllCommunityLastCard() {
    // back() needs a non-empty list, which holds here because dealing gives each column at least
    // one card.
    for (int i = COMMUNITY_MIN_INDEX; i <= COMMUNITY_MAX_INDEX; ++i)
        holder_[i].element.back().isOpened = true;
}

ConstantContainer Data::GetStackHolderId() const {
    ConstantContainer ids;
    ids.nullCard = NULL_CARD;
    ids.deckStackHolder = DECK_PIVOT;
    ids.foundationStackHolder = THRON_PIVOTS;
    ids.tableauStackHolder = COMMUNITY_PIVOTS;
    return ids;
}

std::vector<Card> Data::GetStartingCards() const {
    std::vector<Card> cards;
    for (int i = COMMUNITY_MIN_INDEX; i <= COMMUNITY_MAX_INDEX; ++i)
        cards.insert(cards.end(), fixHolder_[i].element.begin(), fixHolder_[i].element.end());
    const auto& deck = fixHolder_[DECK_INDEX].element;
    cards.insert(cards.end(), deck.begin(), deck.end());
    return cards;
}

std::vector<int> Data::GetStartingCardsId() const {
    std::vector<int> ids;
    for (const Card& card : GetStartingCards())
        ids.push_back(card.id);
    return ids;
}

int Data::PileIndex(int pileId) {
    if (PileId::IsFoundation(pileId)) return THRON_MIN_INDEX + PileId::Index(pileId);
    if (PileId::IsColumn(pileId)) return COMMUNITY_MIN_INDEX + PileId::Index(pileId);
    return -1;
}

void Data::RebuildIndex() const {
    index_.fill(-1);
    for (int h = 0; h < CONTAINER_COUNT; ++h) {
        const auto& list = holder_[h].element;
        for (int e = 0; e < static_cast<int>(list.size()); ++e) {
            // Each id owns two neighbouring slots, pile then place: id 10 uses index_[20] and
            // index_[21]. A pile slot still at -1 means the card is not on the table. Ids outside
            // the range are left to the scan in Locate.
            const int id = list[e].id;
            // First occurrence wins, as a scan in holder order would find it.
            if (id >= 0 && id < kIndexedIds && index_[2 * id] < 0) {
                index_[2 * id] = static_cast<std::int8_t>(h);
                index_[2 * id + 1] = static_cast<std::int8_t>(e);
            }
        }
    }
    indexValid_ = true;
}

std::optional<Data::Position> Data::Locate(int cardId) const {
    if (cardId >= 0 && cardId < kIndexedIds) {
        if (!indexValid_) RebuildIndex();
        if (index_[2 * cardId] < 0) return std::nullopt;
        return Position{index_[2 * cardId], index_[2 * cardId + 1]};
    }
    for (int h = 0; h < CONTAINER_COUNT; ++h) {
        const auto& list = holder_[h].element;
        for (int e = 0; e < static_cast<int>(list.size()); ++e)
            if (list[e].id == cardId) return Position{h, e};
    }
    return std::nullopt;
}

IdResult Data::IdAnalizator(int id) {
    IdResult result;
    const int pile = PileIndex(id);
    // The stored id is compared too, because a table built from a given Holder keeps whatever pile
    // ids that holder carried.
    if (pile >= 0 && holder_[pile].id == id) {
        result.id = id;
        result.isFind = true;
        result.isBase = true;
        result.isInThronBase = pile <= THRON_MAX_INDEX;
        result.isInCommunityBase = pile >= COMMUNITY_MIN_INDEX;
        result.conteinerIndex = pile;
        return result;
    }
    const auto pos = Locate(id);
    if (!pos) return result;
    auto& list = holder_[pos->conteinerIndex].element;
    result.id = id;
    result.isFind = true;
    result.isCard = true;
    result.card = &list[pos->elementIndex];
    result.conteinerIndex = pos->conteinerIndex;
    result.elementIndex = pos->elementIndex;
    result.isInDeck = pos->conteinerIndex == DECK_INDEX;
    result.isInThron =
        pos->conteinerIndex >= THRON_MIN_INDEX && pos->conteinerIndex <= THRON_MAX_INDEX;
    result.isInCommunity = pos->conteinerIndex >= COMMUNITY_MIN_INDEX;
    result.isFirst = pos->elementIndex == 0;
    result.isLast = pos->elementIndex == static_cast<int>(list.size()) - 1;
    // The bottom card's parent is the pile itself, so the first card of the first column reports
    // -105. In the Deck the parent is simply the preceding list entry, whether stock or waste.
    result.parentId =
        result.isFirst ? holder_[pos->conteinerIndex].id : list[pos->elementIndex - 1].id;
    return result;
}

int Data::GetCountElementsInHolder(int index) const {
    if (index < 0 || index >= CONTAINER_COUNT) return 0;
    return static_cast<int>(holder_[index].element.size());
}

bool Data::Move(int idFrom, int idTo) {
    if (idFrom == idTo) return false;
    const auto from = Locate(idFrom);
    if (!from) return false;
    int targetPile;
    if (idTo == DECK_PIVOT) {
        // Taking back the move of the Deck's only card lands here; without it the engine and
        // the view would disagree after that undo.
        targetPile = DECK_INDEX;
    } else if (const int pile = PileIndex(idTo); pile >= 0) {
        targetPile = pile;
    } else if (const auto to = Locate(idTo)) {
        targetPile = to->conteinerIndex;
    } else {
        return false;
    }
    auto& source = holder_[from->conteinerIndex].element;
    const auto first = source.begin() + from->elementIndex;
    // Inserting a vector's own range into itself is not allowed, hence the temporary copy. Moving
    // B within A, B, C ends as A, B, C again and still returns true.
    if (targetPile == from->conteinerIndex) {
        // Moving cards onto their own pile only reorders: take them out, then append them.
        std::vector<Card> moving(first, source.end());
        source.erase(first, source.end());
        source.insert(source.end(), moving.begin(), moving.end());
    } else {
        auto& target = holder_[targetPile].element;
        // Append before erasing: the range still points into `source`, and growing `target`, a
        // different vector, cannot invalidate it.
        target.insert(target.end(), first, source.end());
        source.erase(first, source.end());
    }
    Invalidate();
    return true;
}

void Data::TurnCard(int id) {
    if (const auto pos = Locate(id)) {
        Card& card = holder_[pos->conteinerIndex].element[pos->elementIndex];
        card.isOpened = !card.isOpened;
    }
}

bool Data::SetOpenCard(int id, bool value) {
    const auto pos = Locate(id);
    if (!pos) return false;
    holder_[pos->conteinerIndex].element[pos->elementIndex].isOpened = value;
    return true;
}

bool Data::MoveToEndList(int id) {
    const auto pos = Locate(id);
    if (!pos) return false;
    auto& list = holder_[pos->conteinerIndex].element;
    // Copied by value because the erase shifts later cards into this slot. The end of the list is
    // the exposed top of a column, or the newest waste place in the Deck.
    Card card = list[pos->elementIndex];
    list.erase(list.begin() + pos->elementIndex);
    list.push_back(card);
    Invalidate();
    return true;
}

bool Data::MoveToHomeList(int id) {
    const auto pos = Locate(id);
    if (!pos) return false;
    auto& list = holder_[pos->conteinerIndex].element;
    Card card = list[pos->elementIndex];
    list.erase(list.begin() + pos->elementIndex);
    // Index 0 is the bottom of a column but the next card to draw in the Deck.
    list.insert(list.begin(), card);
    Invalidate();
    return true;
}

bool Data::ChangeTwoCards(int id1, int id2) {
    const auto a = Locate(id1);
    const auto b = Locate(id2);
    if (!a || !b) return false;
    Card& first = holder_[a->conteinerIndex].element[a->elementIndex];
    Card& second = holder_[b->conteinerIndex].element[b->elementIndex];
    // Saved before the first slot is overwritten. Swapping a face-up 5 with a face-down 9 leaves
    // the 9 face up and the 5 face down. Omitting the last two constructor arguments is what
    // clears the paid flags.
    const Card firstFace = first;
    first = Card(second.id, second.rank, second.suit, first.isOpened);
    second = Card(firstFace.id, firstFace.rank, firstFace.suit, second.isOpened);
    Invalidate();
    return true;
}

bool Data::IsDeckOpen() const {
    const auto& deck = holder_[DECK_INDEX].element;
    // Waste stands at the back, so a face-up last card means there is waste to play from.
    return !deck.empty() && deck.back().isOpened;
}

bool Data::IsDeckOneCardFinished() const {
    const auto& deck = holder_[DECK_INDEX].element;
    // A face-up front card means no stock is left to draw; an empty Deck gives false.
    return !deck.empty() && deck.front().isOpened;
}

bool Data::IsDeckThreeCardsFinished() const {
    const auto& deck = holder_[DECK_INDEX].element;
    return deck.size() >= 3 && deck.front().isOpened;
}

void Data::Restart() {
    // Copies rather than moves, so the dealt layout survives for further restarts.
    holder_ = fixHolder_;
    Invalidate();
}

}  // namespace SolitaireEngine
