#include "view/BetweenDistanceCard.h"

#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "view/CardItem.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {
std::int32_t ObjectCount(const CardItem& root) {
    return static_cast<std::int32_t>(root.getChildCardsList().size()) + 1;
}
}  // namespace

void BetweenDistanceCard::Start() {
    auto settle = [](BetweenDistanceCard* self) -> Platform::Routine {
        co_await Platform::WaitForSeconds{1.0};
        if (const CardItem* root = self->gameObject().GetComponent<CardItem>())
            self->length = ObjectCount(*root);
    };
    StartRoutine(settle(this));
}

void BetweenDistanceCard::CheckDistanceCard(bool resetLength) {
    StopRoutine(pass_);
    if (resetLength) length = 0;
    auto pass = [](BetweenDistanceCard* self) -> Platform::Routine {
        co_await Platform::WaitForSeconds{0.1};
        self->ApplySpacing();
    };
    pass_ = StartRoutine(pass(this));
}

void BetweenDistanceCard::ApplySpacing() {
    const CardItem* root = gameObject().GetComponent<CardItem>();
    if (!root) return;
    const std::vector<CardItem*> cards = root->getChildCardsList();
    const std::int32_t n = static_cast<std::int32_t>(cards.size()) + 1;
    if (n == length) return;
    length = n;
    if (n < 3) return;
    auto* view = SolitaireStageViewHelperClass::instance();
    // Depth 0 is the root and depth 1 the bottom card, which lies on the root itself; every
    // card above gets the step of the pair it makes with the card under it.
    std::vector<float> steps;
    float drop = 0;
    for (std::int32_t depth = 2; depth < n; ++depth) {
        const CardItem* card = cards[static_cast<std::size_t>(depth - 1)];
        const CardItem* under = cards[static_cast<std::size_t>(depth - 2)];
        const bool close = !under->isOppened || !card->isOppened;
        steps.push_back(CardItem::OffSetChildCard(n, close));
        drop -= steps.back();
    }
    // The steps alone can still carry the last card of a long column off the table (a wide
    // screen, a tall deal): then every step shrinks alike so the column ends above the
    // display's bottom band, where the last card can still be seen and pressed.
    if (const std::optional<float> room = view ? view->ColumnDropRoom(*root) : std::nullopt;
        room && *room > 0 && drop > *room) {
        const float fit = *room / drop;
        for (float& step : steps)
            step *= fit;
    }
    // The step is kept by the card under it (what a card lies on decides its place) and
    // applied at once, so a column that grew too long for the screen closes up now, not only
    // as cards arrive.
    for (std::int32_t depth = 2; depth < n; ++depth) {
        CardItem* card = cards[static_cast<std::size_t>(depth - 1)];
        CardItem* under = cards[static_cast<std::size_t>(depth - 2)];
        const float s = steps[static_cast<std::size_t>(depth - 2)];
        if (!under->isOppened)
            under->offsetForAllChilds = {0, s};
        else
            under->offsetForAllChildsOpened = {0, s};
        if (view)
            view->updateOffset(card, false);
        else if (auto* rt = card->rect())
            rt->SetAnchoredPosition({0, s});
    }
}
