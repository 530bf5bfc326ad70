/*
 * Keeps a zero-based suit and rank for redrawing; FaceSpriteName counts ranks from 1, hence the
 * added one.
 */
#include "view/CardImage.h"

#include "platform/ui/Image.h"
#include "view/CardItem.h"

void CardImage::SetCard(int suit, int rank) {
    if (suit < 0 || suit > 3 || rank < 0 || rank > 12) return;
    suit_ = suit;
    rank_ = rank;
    Refresh();
}

void CardImage::Refresh() {
    if (!image || suit_ < 0) return;
    image->SetSprite(CardItem::FaceSpriteName(suit_, rank_ + 1));
}
