/*
 * Builds a card object from scratch in the template's likeness rather than duplicating its object
 * tree. Clone makes the rectangle, adds the CardItem, then hangs the two sides and the two hint
 * marks under it as stretched child images, and finally adds the flight and the shaker. The sides
 * get no sprite here; the caller follows with initCard.
 */
#include "view/CardTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "view/BlinkEffect.h"
#include "view/CardItem.h"
#include "view/CardMove.h"
#include "view/CardShakerAnim.h"

using namespace Platform::UI;

namespace {
// Stretches the picture over the whole card, so it follows the card's size. Without a model image,
// colour and aspect keep their defaults.
Image* Side(Platform::GameObject& card, const char* name, const Image* like) {
    RectTransform& rt = CreateRect(card, name);
    rt.Stretch();
    auto& image = rt.gameObject().AddComponent<Image>();
    if (like) {
        image.color = like->color;
        image.preserveAspect = like->preserveAspect;
    }
    return &image;
}
}  // namespace

CardItem* CardTemplate::Clone(const CardItem& origin, Platform::GameObject& parent) {
    RectTransform& rt = CreateRect(parent, "Card");
    const RectTransform* like = origin.rect();
    // A template without a rectangle gives a card of 140 by 196.
    rt.SetSizeDelta(like ? like->sizeDelta() : glm::vec2(140, 196));
    rt.SetAnchoredPosition({0, 0});
    Platform::GameObject& object = rt.gameObject();
    auto& card = object.AddComponent<CardItem>();
    card.backImage = Side(object, "Back", origin.backImage);
    card.faceImage = Side(object, "Face", origin.faceImage);
    card.offsetForAllChilds = origin.offsetForAllChilds;
    card.offsetForAllChildsOpened = origin.offsetForAllChildsOpened;
    // The pointer is copied, so all clones share the template's landing effect.
    card.salute = origin.salute;
    // Over both sides: the hint's marks, hidden until a hint shows them.
    Image* glow = Side(object, "Blink", nullptr);
    glow->SetSprite(CardItem::GLOW_SPRITE);
    // The mark covers the whole card and would otherwise catch the touches meant for the sides
    // beneath.
    glow->raycastTarget = false;
    card.blink = &glow->gameObject().AddComponent<BlinkEffect>();
    card.blink->sprite = glow;
    glow->gameObject().SetActive(false);
    Image* mark = Side(object, "Highlight", nullptr);
    mark->SetSprite(CardItem::GLOW_SPRITE);
    mark->raycastTarget = false;
    mark->color = {1, 1, 1, 0.55f};
    card.highlight = &mark->gameObject().AddComponent<HightlightEffect>();
    mark->gameObject().SetActive(false);
    object.AddComponent<CardMove>();
    // The shaker and the flight move the rectangle of the object they sit on, so both belong on
    // the card's own object.
    object.AddComponent<CardShakerAnim>().card = &card;
    return &card;
}
