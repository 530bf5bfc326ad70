#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "view/eCardType.h"

namespace Platform::UI {
class Image;
class RectTransform;
class ParticleBurst;
}  // namespace Platform::UI

class ICardItemActions;
class BlinkEffect;
class HightlightEffect;
class SaluteAnimator;

// One card on the table, or the root of a pile: a component of a UI object whose child objects
// are the cards lying on it, so a pile is the chain root -> card -> card and the exposed card is
// the deepest one.
//
// The stage controller reads only the facts (id, face, special mark, the chain links); the rest
// draws, turns and places the card. The links parentCard/_childCard/rootCard always follow the
// object tree: whatever re-parents a card goes through the view helper's attachCard.
//
// Default-constructible and usable on a bare object (no images, no rect): drawing calls then do
// nothing.
class CardItem : public Platform::Component {
public:
    // Column lengths used by the column spacing.
    static constexpr int limitCardLandSpace = 11;
    static constexpr int limitCardPortrait = 22;

    // Sprite names the scene registers: the face of each card, the backs, the empty pile.
    static std::string FaceSpriteName(int suit, int rank);
    static constexpr const char* BACK_SPRITE = "card/back";
    static constexpr const char* GOLD_BACK_SPRITE = "card/back/gold";
    static constexpr const char* RED_BACK_SPRITE = "card/back/red";
    static constexpr const char* GLOW_SPRITE = "card/glow";

    // Set in the scene: a pile root, and of which kind.
    bool isRoot = false;
    bool isTableu = false;
    bool isFoundation = false;
    bool isDeck = false;
    std::int32_t debugZoneIndex = 0;

    eCardType mCardType = eCardType::none;
    bool _isShowCash = false;

    // Card id 1..52 or pile id.
    std::int32_t Id = -1;
    bool isOppened = false;
    std::int32_t Suit = -1;
    std::int32_t Rank = -1;  // -1 on roots

    CardItem* parentCard = nullptr;
    CardItem* _childCard = nullptr;
    CardItem* rootCard = nullptr;

    // The two sides (exactly one shown) and the landing effect; set by the scene.
    Platform::UI::Image* faceImage = nullptr;
    Platform::UI::Image* backImage = nullptr;
    SaluteAnimator* salute = nullptr;
    // The marks of a hint over the card, hidden until one shows them: the blink of the card to
    // move and the steady highlight of the cards that go with it.
    BlinkEffect* blink = nullptr;
    HightlightEffect* highlight = nullptr;

    // Where a card lies on this object, while this object is face down / face up.
    glm::vec2 offsetForAllChilds{0, -40};
    glm::vec2 offsetForAllChildsOpened{0, -90};
    glm::vec2 childOffset() const { return offsetForAllChilds; }
    glm::vec2 childOffsetOpened() const { return offsetForAllChildsOpened; }

    // The turn-over animation.
    bool turn = false;
    bool turnOpen = false;
    float speed = 8;
    float time = 1;

    CardItem* childCard() const { return _childCard; }
    void SetChildCard(CardItem* card) { _childCard = card; }
    bool King() const { return Rank == 13; }
    bool Ace() const { return Rank == 1; }
    bool isRedSuit() const { return Suit == 0 || Suit == 1; }
    bool isBlackSuit() const { return Suit == 2 || Suit == 3; }
    bool hasChildCard() const { return _childCard != nullptr; }

    // The object's rectangle (null on a bare object).
    Platform::UI::RectTransform* rect() const;

    // Whether its sides take touches.
    bool allowClick() const;
    void SetAllowClick(bool allow);

    // Stores the four values; a face-up card loses its special mark; a card takes the chosen
    // back and shows the side asked for; the object is renamed "Card id: <id>"; its scale
    // becomes the table's card scale for the current orientation.
    void initCard(std::int32_t id, bool isOpen, std::int32_t suit, std::int32_t rank);
    // Sets the side at once.
    void openCard(bool isOpen);
    // Turns the card over in 0.25 s (the side changes half-way); a special card turned up
    // outside a deal or a resume offers its reward.
    void openCardAnim(bool isOpen);
    // Whether the face side is the one shown (it lags isOppened during a turn-over).
    bool showsFace() const;
    void UpdateCardBack();
    // Redraws the face (after a face-skin change).
    void UpdateCardFace();

    // Marks the card special; gold is refused once 10000 gold were taken today.
    void SetSpecialCard(eCardType type);
    // Tints the back: gold always, red only while cash is shown, plain otherwise.
    void OnSetCashType(bool show);
    // Back to a plain card.
    void Rest();
    // The back sprite in use.
    const std::string& backSpriteName() const { return backSprite_; }

    // Adds the touch handler reporting to `listener`.
    void attachListener(ICardItemActions* listener);

    // The nearest CardItem on the parent chain of objects (what this card lies on).
    CardItem* getParentCard() const;
    // getParentCard followed to the top.
    CardItem* getRootCard() const;
    // parentCard links followed to the root.
    CardItem* FirstCard() const;
    // The cards above this one, bottom to top; empty when nothing lies on it.
    std::vector<CardItem*> getChildCardsList() const;
    // The exposed card of the pile above this object, or the object itself.
    CardItem* getChildestCard();
    void childCardNull() { _childCard = nullptr; }
    bool CardInFoundationStack() const;

    // The column step for a column of `length` objects (root included); `close` for a
    // face-down pair.
    static float OffSetChildCard(int length, bool close);

    void showSalute();
    // The horizontal scale of both sides.
    void SetScale(float value);

protected:
    void Update() override;

private:
    void ShowSide(bool faceUp);
    std::string backSprite_ = BACK_SPRITE;
};

// A marker on an object (or one of its ancestors) under which a dragged card with cards on it
// must snap back rather than be dropped.
class CardHasChild : public Platform::Component {};
