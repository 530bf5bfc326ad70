/*
 * Turns the pile lists of a Data table into linked chains of TableItem, each naming what it lies
 * on and whether something lies on it. FindCardItem sends negative ids to Root and finds the
 * others with Locate, while TopOf gives the far end of a chain. Column and foundation lists are
 * already in chain order; the single Deck list is split by isOpened on each call. The reader
 * stores no result of its own.
 */
#include "engine/DataTableReader.h"

namespace SolitaireEngine {

namespace {
// The Deck list's chains: stock cards in list order are top first, waste cards bottom first.
int StockTop(const std::vector<Card>& deck) {
    for (const Card& card : deck)
        if (!card.isOpened) return card.id;
    return PileId::Stock;
}
int WasteTop(const std::vector<Card>& deck) {
    for (auto it = deck.rbegin(); it != deck.rend(); ++it)
        if (it->isOpened) return it->id;
    return DataTableReader::WASTE_ROOT;
}
}  // namespace

std::optional<TableItem> DataTableReader::Root(int id) const {
    TableItem item;
    item.Id = id;
    item.isRoot = true;
    item.isOppened = true;
    item.rootId = id;
    const auto& holder = data_->GetHolder();
    if (id == PileId::Stock || id == WASTE_ROOT) {
        item.isDeck = true;
        item.isOppened = false;
        // TopOf gives the root's own id back when the Deck list holds no card of that face.
        item.hasChildCard = TopOf(id) != id;
        return item;
    }
    const int pile = Data::PileIndex(id);
    if (pile < 0) return std::nullopt;
    item.hasChildCard = !holder[pile].element.empty();
    return item;
}

std::optional<TableItem> DataTableReader::FindCardItem(int id) const {
    if (id < 0) return Root(id);
    const auto pos = data_->Locate(id);
    if (!pos) return std::nullopt;
    const auto& holder = data_->GetHolder();
    const auto& list = holder[pos->conteinerIndex].element;
    const Card& card = list[pos->elementIndex];
    TableItem item;
    item.Id = card.id;
    item.Rank = card.rank;
    item.Suit = card.suit;
    item.isOppened = card.isOpened;
    if (pos->conteinerIndex == Data::DECK_INDEX) {
        if (card.isOpened) {
            item.rootId = WASTE_ROOT;
            item.parentId = WASTE_ROOT;
            for (int e = pos->elementIndex - 1; e >= 0; --e)
                if (list[e].isOpened) {
                    item.parentId = list[e].id;
                    break;
                }
            item.hasChildCard = WasteTop(list) != card.id;
        } else {
            item.rootId = PileId::Stock;
            item.parentId = PileId::Stock;
            // The stock runs backwards through the list, so the card beneath is the next face-down
            // one further on. With 7 and 9 face down, then 4 and 2 face up, 7 lies on 9 and 9 on
            // the stock root, while 2 lies on 4 and 4 on the waste root.
            for (auto e = static_cast<std::size_t>(pos->elementIndex) + 1; e < list.size(); ++e)
                if (!list[e].isOpened) {
                    item.parentId = list[e].id;
                    break;
                }
            item.hasChildCard = StockTop(list) != card.id;
        }
        return item;
    }
    const int pileId = holder[pos->conteinerIndex].id;
    item.rootId = pileId;
    item.parentId = pos->elementIndex == 0 ? pileId : list[pos->elementIndex - 1].id;
    item.hasChildCard = pos->elementIndex + 1 < static_cast<int>(list.size());
    return item;
}

int DataTableReader::TopOf(int rootId) const {
    const auto& holder = data_->GetHolder();
    if (rootId == PileId::Stock) return StockTop(holder[Data::DECK_INDEX].element);
    if (rootId == WASTE_ROOT) return WasteTop(holder[Data::DECK_INDEX].element);
    const int pile = Data::PileIndex(rootId);
    if (pile < 0) return -1;
    const auto& list = holder[pile].element;
    return list.empty() ? rootId : list.back().id;
}

}  // namespace SolitaireEngine
