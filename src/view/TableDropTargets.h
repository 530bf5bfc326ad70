#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

class CardItem;
class SolitaireStageViewHelperClass;

// Where a dragged card of the table on screen may land: the exposed objects of the other
// foundations and columns near it, the nearest the rules allow, and the frame laid over that
// place while the card is dragged. Main thread only.
class TableDropTargets {
public:
    explicit TableDropTargets(SolitaireStageViewHelperClass& table) : table_(table) {}

    // How near a pile must be to take a dropped card; the table sets it from its columns'
    // spacing.
    void SetRadius(float radius) { radius_ = radius; }
    float Radius() const { return radius_; }

    // The exposed object of each foundation 1..4 then each column 1..7.
    std::vector<CardItem*> Exposed() const;
    // Drop candidates for `card`: the exposed objects of the other piles within the radius (or
    // the card's own height, when that is larger), nearest first.
    std::vector<std::int32_t> Nearest(CardItem* card) const;
    // The card or pile `dragged` would land on now, or null.
    CardItem* TargetOf(CardItem* dragged) const;
    // Lays the frame over `place`, under the pile of `moving`; null hides it. Nothing changes
    // when it already lies there.
    void Highlight(CardItem* place, CardItem* moving);

private:
    SolitaireStageViewHelperClass& table_;
    float radius_ = 90;
    Platform::Handle<CardItem> highlighted_;
};
