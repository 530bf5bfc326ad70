#include "view/CardTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "view/CardItem.h"
#include "view/CardMove.h"
#include "view/CardShakerAnim.h"

using namespace Platform::UI;

namespace {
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
    rt.SetSizeDelta(like ? like->sizeDelta() : glm::vec2(140, 196));
    rt.SetAnchoredPosition({0, 0});
    Platform::GameObject& object = rt.gameObject();
    auto& card = object.AddComponent<CardItem>();
    card.backImage = Side(object, "Back", origin.backImage);
    card.faceImage = Side(object, "Face", origin.faceImage);
    card.offsetForAllChilds = origin.offsetForAllChilds;
    card.offsetForAllChildsOpened = origin.offsetForAllChildsOpened;
    card.salute = origin.salute;
    object.AddComponent<CardMove>();
    object.AddComponent<CardShakerAnim>().card = &card;
    return &card;
}
