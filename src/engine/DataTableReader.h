#pragma once

#include "engine/Data.h"
#include "engine/ITableReader.h"

namespace SolitaireEngine {

// Answers the rules' questions from a Data table, for the solver and the tools. The Deck list
// is read as two chains: its face-down cards are the stock (the front card, the next to be
// drawn, on top) and its face-up cards the waste (the last card on top).
class DataTableReader final : public ITableReader {
public:
    static constexpr int WASTE_ROOT = PileId::Waste;

    explicit DataTableReader(const Data& data) : data_(&data) {}

    std::optional<TableItem> FindCardItem(int id) const override;
    int TopOf(int rootId) const override;

private:
    std::optional<TableItem> Root(int id) const;

    const Data* data_;
};

}  // namespace SolitaireEngine
