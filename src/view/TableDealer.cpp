/*
 * Deals the columns from the stock as a routine that can be cut short at any cell. Deal copies its
 * input into members and waits; then Begin, DealCell for each cell and End do the work. Progress
 * lives in begun_ and cell_ rather than in the routine, so Finish can stop the routine and carry
 * on from the same cell without animation. Both paths close with End, which settles the special
 * cards, lowers the shields and runs the callback.
 */
#include "view/TableDealer.h"

#include <utility>

#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/routines/Wait.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/CardMove.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"

using Platform::Handle;

namespace {
// Upper limit of picks in one deal, and the fixed length of the list stored in the player record.
constexpr int kSpecialPicks = 5;
// The cells of the deal pattern, 7 x 7.
constexpr int kDealCells = 49;

template <typename F>
void Call(const F& hook, auto... args) {
    if (hook) hook(args...);
}

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}
}  // namespace

void TableDealer::Start(const DealContract& contract, double waitTime,
                        std::function<void()> callback) {
    // The old routine must stop first, since both would advance the same cell_ and pattern_.
    table_.StopRoutine(routine_);
    routine_ = table_.StartRoutine(Deal(contract, waitTime, std::move(callback)), "deal");
}

// The contract is taken by value because the routine outlives the call to Start, whose reference
// may be gone after the first wait.
Platform::Routine TableDealer::Deal(DealContract contract, double waitTime,
                                    std::function<void()> callback) {
    dealing_ = true;
    begun_ = false;
    cell_ = 0;
    pattern_ = std::move(contract);
    done_ = std::move(callback);
    Call(table_.links.setActionButtonsInteractive, false);
    Settings().countDeckTurn = 0;
    if (SmoothMovementManager* motion = table_.parts().movementManager)
        motion->SetSpeed(SmoothMovementManager::Speed::Deal);
    table_.StopAutoMove();
    Shell::Sound::Instance().StartNew();
    Call(table_.links.showAutoCompleteButton, false);
    Call(table_.links.updateGameMode);
    co_await Platform::WaitForSeconds{waitTime};

    Begin();
    while (cell_ < kDealCells) {
        // cell_ moves on before the wait, so a Finish during it resumes at the next cell. Cells
        // without a card cost no time.
        if (!DealCell(cell_++, true)) continue;
        co_await Platform::WaitForSeconds{0.03};
    }
    // End clears dealing_, so a Finish during the short wait below does nothing and this routine
    // still gives the buttons back.
    End();
    co_await Platform::WaitForSeconds{0.1};
    Call(table_.links.setActionButtonsInteractive, true);
    co_await Platform::NextFrame{};
}

void TableDealer::Finish() {
    if (!dealing_) return;
    table_.StopRoutine(routine_);
    // Still in the opening wait: the shield and the marks have not been set up yet.
    if (!begun_) Begin();
    while (cell_ < kDealCells)
        DealCell(cell_++, false);
    // Cards dealt before the interruption may still be flying; they land before End runs the
    // callback.
    for (const auto& [id, card] : table_.Registry().All())
        if (!card->isRoot)
            if (auto* move = card->gameObject().GetComponent<CardMove>()) move->Land();
    End();
    Call(table_.links.setActionButtonsInteractive, true);
}

void TableDealer::Begin() {
    begun_ = true;
    Call(table_.links.setFullShield, true);
    for (const auto& [id, card] : table_.Registry().All())
        if (!card->isRoot) card->Rest();
    curGoldCard_ = 1;
    curRedCard_ = 1;
    faceDown_.clear();
}

bool TableDealer::DealCell(int cell, bool animate) {
    // Cells run down one column before the next: cell 9 is column 1, row 2, read as
    // pattern_[2][1].
    const std::size_t c = static_cast<std::size_t>(cell) / 7,
                      r = static_cast<std::size_t>(cell) % 7;
    const std::vector<CardItem*>& columns = table_.GetTableuStacks();
    if (c >= columns.size()) return false;
    const std::string& pattern = pattern_[r][c];
    if (pattern != "0" && pattern != "1") return false;
    CardItem* stock =
        table_.parts().deckContainer ? table_.parts().deckContainer->deckHiddenContainer : nullptr;
    CardItem* card = stock ? stock->getChildestCard() : nullptr;
    // An empty stock yields its own root, which must not be dealt.
    if (card && card != stock) {
        const bool faceUp = pattern == "1";
        CardItem* onto = columns[c]->getChildestCard();
        if (animate) {
            DealOneCard(card, onto, faceUp);
        } else {
            if (card->parentCard) card->parentCard->childCardNull();
            table_.MoveCard(card, onto, false, nullptr);
            if (faceUp) card->openCard(true);
        }
        if (!faceUp) faceDown_.push_back(card);
    }
    return true;
}

void TableDealer::End() {
    Economy::PlayerData* record = Economy::GameDataManager::Exists()
                                      ? Economy::GameDataManager::Instance().mPlayerData.get()
                                      : nullptr;
    const bool keep = keepSpecials_ && record;
    // Cleared even when there is no record, so the request covers one deal only.
    keepSpecials_ = false;
    if (keep) {
        for (const Economy::SpecialCard& special : record->mSpecialCard)
            if (CardItem* card = table_.Registry().Find(special.mID); card && !card->isRoot)
                card->SetSpecialCard(static_cast<eCardType>(special.mType));
        // Emptying the list makes the pick loop below do nothing, so the restored cards stay as
        // they are.
        faceDown_.clear();
    }
    std::vector<Economy::SpecialCard> specials(kSpecialPicks);
    for (int i = 0; i < kSpecialPicks && !faceDown_.empty(); ++i) {
        // uniform_int_distribution includes both ends, hence count - 2: with 21 cards it draws 0
        // to 19. A single card takes index 0, as the range would otherwise end at -1.
        const int count = static_cast<int>(faceDown_.size());
        // The last card of the list is never picked (the upper bound is exclusive).
        const int index = count > 1 ? std::uniform_int_distribution<int>(0, count - 2)(random_) : 0;
        CardItem* card = faceDown_[static_cast<std::size_t>(index)];
        // The counters start at 1, so the first goldCard picks turn gold and the next redCard
        // picks turn red; picks beyond both keep their type but are still recorded.
        if (curGoldCard_ < SolitaireStageViewHelperClass::goldCard + 1) {
            card->SetSpecialCard(eCardType::gold);
            ++curGoldCard_;
        } else if (curRedCard_ < SolitaireStageViewHelperClass::redCard + 1) {
            card->SetSpecialCard(eCardType::red);
            ++curRedCard_;
        }
        specials[static_cast<std::size_t>(i)] = {static_cast<std::int32_t>(card->mCardType),
                                                 card->Id};
        // Removed so that the same card cannot be picked twice.
        faceDown_.erase(faceDown_.begin() + index);
    }
    if (record && !keep) record->SetSpecialCardData(specials);
    faceDown_.clear();
    Call(table_.links.setFullShield, false);
    Call(table_.links.setTableShield, false);
    dealing_ = false;
    // done_ is emptied and dealing_ cleared before the call, so a callback that starts another
    // deal does not have its new state overwritten here.
    if (auto done = std::exchange(done_, nullptr)) done();
}

void TableDealer::DealOneCard(CardItem* card, CardItem* cardTo, bool isFaceUp) {
    if (card->parentCard) card->parentCard->childCardNull();
    std::function<void()> land;
    if (isFaceUp) {
        // The rules know the card is face up from the start; the picture turns on landing.
        card->isOppened = true;
        // The landing comes later, so it holds a handle and checks it in case the card is gone by
        // then.
        land = [h = Handle<CardItem>(card)] {
            if (CardItem* c = h.Get()) c->openCardAnim(true);
        };
    }
    table_.MoveCard(card, cardTo, true, std::move(land));
}

void TableDealer::Stop() {
    table_.StopRoutine(routine_);
    dealing_ = false;
    // These are plain pointers to cards, so they are dropped along with the deal.
    faceDown_.clear();
}
