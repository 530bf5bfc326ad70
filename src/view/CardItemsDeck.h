#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class CardItem;
class ICardActions;
namespace Platform::UI {
class Image;
}

// The stock and the waste: draws and their undo, recycles and their undo, the fan of the top
// three waste cards, and presses on the stock area. Lives on the stock root's object, whose
// picture is the stock area.
class CardItemsDeck : public Platform::Component, public Platform::UI::IPointerDownHandler {
public:
    // Sideways step of the fanned waste cards, in canvas units: their corners show, and the fan
    // keeps clear of the stock two columns along in the portrait row.
    static constexpr float FAN_STEP = 62;
    // The step from one fanned waste card to the next, in the waste root's units: FAN_STEP to
    // the right where the waste lies in a row of piles, down where it lies under the stock.
    glm::vec2 fanStep{FAN_STEP, 0};

    static CardItemsDeck* instance();

    Platform::UI::Image* image = nullptr;
    std::string sprire_refresh = "table/stock-refresh";
    std::string sprire_lock = "table/stock-lock";
    ICardActions* manager = nullptr;
    CardItem* deckHiddenContainer = nullptr;
    CardItem* deckOpenedContainer = nullptr;

    // The stock root / the waste root, initialised as a face-down root with `containerId`.
    CardItem* initDeck(std::int32_t containerId);
    CardItem* initDeckFaceUp(std::int32_t containerId);

    // forward: the top stock card, face up, onto the waste; backward: the top waste card, face
    // down, back onto the stock. Returns its id, or -1 when the pile it comes from is empty.
    std::int32_t ShiftDeck(bool direction_forward);
    // forward: the whole waste back to the stock face down (a recycle); backward: undoes it.
    void TurnDeck(bool forward);
    void MoveDeckCard(CardItem* cardFrom, CardItem* cardTo, bool openCard);
    // Fans the top three waste cards `fanStep` apart and stacks the rest.
    void updateDeckOffsets(bool anim);
    // Only the exposed waste card takes touches.
    void enableOnlyLast();
    void SetDeckImage(bool b);

    // A press on the stock area (an empty stock or a card on it).
    void pressDeck();
    void OnPointerDown(Platform::UI::PointerEventData&) override { pressDeck(); }

protected:
    void Awake() override;
    void OnDestroy() override;
};
