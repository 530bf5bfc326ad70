#include "view/TableAutoComplete.h"

#include "platform/core/Handle.h"
#include "platform/routines/Wait.h"
#include "settings/Sound.h"
#include "view/CardItem.h"
#include "view/ICardActions.h"
#include "view/SolitaireStageViewHelperClass.h"

namespace {
// Passes of the loop that changed nothing before it gives up: the controller may pace its
// moves, so one idle pass proves nothing, but a second of them does.
constexpr int kIdlePassesToStop = 15;
}  // namespace

std::vector<CardItem*> TableAutoComplete::Exposed() const {
    std::vector<CardItem*> cards;
    for (CardItem* root : table_.GetTableuStacks()) {
        CardItem* top = root->getChildestCard();
        if (top != root) cards.push_back(top);
    }
    return cards;
}

void TableAutoComplete::Start() {
    table_.StopRoutine(routine_);
    active_ = true;
    routine_ = table_.StartRoutine(Loop(++generation_), "auto-complete");
}

Platform::Routine TableAutoComplete::Loop(std::uint64_t generation) {
    auto running = [this, generation] { return active_ && generation == generation_; };
    int idlePasses = 0;
    while (running()) {
        const std::vector<CardItem*> before = Exposed();
        // Nothing left on the columns: nothing this loop could play.
        if (before.empty()) break;
        std::vector<Platform::Handle<CardItem>> cards(before.begin(), before.end());
        co_await Platform::WaitForSeconds{0.02};
        for (const Platform::Handle<CardItem>& handle : cards) {
            co_await Platform::WaitForSeconds{0.05};
            if (!running()) co_return;
            CardItem* card = handle.Get();
            if (!table_.Registry().IsLive(card) || !card->isOppened ||
                card->getChildestCard() != card)
                continue;
            Shell::Sound::Instance().TouchCard();
            if (ICardActions* manager = table_.Manager())
                manager->OnAutoMoveCard(card->Id, card->parentCard ? card->parentCard->Id : -1);
        }
        idlePasses = Exposed() == before ? idlePasses + 1 : 0;
        if (idlePasses >= kIdlePassesToStop) break;
    }
    if (generation == generation_) active_ = false;
}
