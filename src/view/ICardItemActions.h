#pragma once

#include <glm/vec2.hpp>

class CardItem;

// What a card's touch handler tells the table: a press, a tap (a press released without a
// drag), and the three steps of a drag. Positions are screen pixels. Main thread only.
class ICardItemActions {
public:
    virtual ~ICardItemActions() = default;

    virtual void pressByCard(CardItem* targetCard) = 0;
    virtual void clickByCard(CardItem* clicked) = 0;
    virtual void startDragCard(CardItem* clicked) = 0;
    virtual void dragCard(glm::vec2 position) = 0;
    virtual void endDragCard(CardItem* clicked) = 0;
};
