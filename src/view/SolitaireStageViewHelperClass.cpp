#include "view/SolitaireStageViewHelperClass.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "calendar/CalendarIOManager.h"
#include "economy/GameDataManager.h"
#include "economy/PlayerData.h"
#include "frame/core/AppContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "view/BetweenDistanceCard.h"
#include "view/BlinkEffect.h"
#include "view/CardItem.h"
#include "view/CardItemsBuilder.h"
#include "view/CardItemsDeck.h"
#include "view/CardMove.h"
#include "view/CardShakerAnim.h"
#include "view/DeviceOrientationHandler.h"
#include "view/ICardActions.h"
#include "view/LandscapeTableLayout.h"
#include "view/SmartOrientationStage.h"
#include "view/SmoothMovementManager.h"
#include "view/dance/DanceIniter.h"
#include "view/dance/DanceManager.h"

using Platform::Handle;
using Platform::UI::RectTransform;

namespace {
SolitaireStageViewHelperClass* gInstance = nullptr;
constexpr const char* kObjectName = "Stage Vew Helper";
constexpr int kSpecialPicks = 5;
// The cells of the deal pattern, 7 x 7.
constexpr int kDealCells = 49;
// Passes of the auto-complete loop that changed nothing before it gives up: the controller
// may pace its moves, so one idle pass proves nothing, but a second of them does.
constexpr int kIdlePassesToStop = 15;

// Hooks are optional. An empty one is skipped, so the table also works with only some of its links
// set.
template <typename F>
void Call(const F& hook, auto... args) {
    if (hook) hook(args...);
}

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}

// Column roots carry the ids -105 to -111 from the first column to the seventh, just below the
// foundations' -101 to -104. GetAllCards derives its zone indexes from the same ranges, so the two
// must change together.
bool IsTableuRoot(const CardItem* root) {
    return root && root->isRoot && root->Id <= -105 && root->Id >= -111;
}
}  // namespace

// Before Awake has run the component is looked up by its object's name. That result is not stored:
// gInstance is written only by Awake and OnDestroy.
SolitaireStageViewHelperClass* SolitaireStageViewHelperClass::instance() {
    if (gInstance) return gInstance;
    if (Platform::Engine* engine = Platform::Engine::Instance())
        if (Platform::GameObject* object = engine->Find(kObjectName))
            return object->GetComponent<SolitaireStageViewHelperClass>();
    return nullptr;
}

void SolitaireStageViewHelperClass::Awake() {
    gInstance = this;
}

void SolitaireStageViewHelperClass::Start() {
    engine().time().SetTargetFrameRate(45);
}

void SolitaireStageViewHelperClass::OnEnable() {
    // Before the press is aimed (it then reaches the card that lies there once the deal is
    // down) and before the keys reach the table's own handlers, which subscribe later.
    pressSubscription_ = Platform::UI::EventSystem::BeforePress().Subscribe(
        [this](Platform::GameObject*, bool) { FinishDeal(); });
    keySubscription_ = engine().inputEvent.Subscribe([this](const Platform::InputEvent& e) {
        if (e.kind == Platform::InputEvent::Kind::KeyDown) FinishDeal();
    });
}

void SolitaireStageViewHelperClass::OnDisable() {
    Platform::UI::EventSystem::BeforePress().Unsubscribe(pressSubscription_);
    engine().inputEvent.Unsubscribe(keySubscription_);
    pressSubscription_ = keySubscription_ = 0;
    // Leaving the table ends the auto-complete loop (its routine ends with this object too).
    StopAutoMove();
}

void SolitaireStageViewHelperClass::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

// ---- Building and dealing ----------------------------------------------------------------

void SolitaireStageViewHelperClass::InitRoot(CardItem* root, std::int32_t id) {
    if (!root) return;
    root->isRoot = true;
    root->initCard(id, false, -1, -1);
    root->parentCard = nullptr;
    // A root is its own root and has no parent, so code can compare rootCard with a pile's root
    // without treating roots apart.
    root->rootCard = root;
    root->childCardNull();
    cardsOnStage[id] = root;
}

void SolitaireStageViewHelperClass::Init(std::int32_t /*null_card*/, std::int32_t deck_stack_holder,
                                         const std::vector<std::int32_t>& foundation_stack_holder,
                                         const std::vector<std::int32_t>& tableau_stack_holder,
                                         const std::vector<SolitaireEngine::Card>& startingCards,
                                         const DealContract& deal_contract) {
    // A new deal draws its own special cards.
    keepSpecials_ = false;
    // A table left over (the controller forgot RemoveCards) must not leave orphan cards.
    const bool hasCards = std::any_of(cardsOnStage.begin(), cardsOnStage.end(),
                                      [](const auto& e) { return !e.second->isRoot; });
    if (hasCards) RemoveCards();
    StopAutoMove();
    isNewGame = true;
    UpdateViewSettings();
    if (originCard) originCard->gameObject().SetActive(true);
    Platform::GameObject* parent = deckContainer && deckContainer->deckHiddenContainer
                                       ? &deckContainer->deckHiddenContainer->gameObject()
                                       : (originCard ? originCard->gameObject().parent() : nullptr);
    builder = std::make_unique<CardItemsBuilder>(originCard, parent);

    if (deckContainer) {
        if (CardItem* stock = deckContainer->initDeck(deck_stack_holder))
            cardsOnStage[deck_stack_holder] = stock;
        if (CardItem* waste = deckContainer->initDeckFaceUp(WASTE_ROOT))
            cardsOnStage[WASTE_ROOT] = waste;
    }
    CardItem* stock = deckContainer ? deckContainer->deckHiddenContainer : nullptr;
    for (auto it = startingCards.rbegin(); it != startingCards.rend(); ++it) {
        CardItem* card = builder->BuildNewCardItem(it->id, it->isOpened, it->suit, it->rank);
        if (!card) break;
        card->attachListener(this);
        card->openCard(false);
        if (links.isDataInMatch || !stock) {
            if (RectTransform* rt = card->rect()) rt->SetAnchoredPosition({0, 0});
        } else {
            MoveCard(card, stock->getChildestCard(), false, nullptr);
        }
        cardsOnStage[card->Id] = card;
    }
    if (originCard) originCard->gameObject().SetActive(false);
    for (std::size_t i = 0; i < foundationStacks.size() && i < foundation_stack_holder.size(); ++i)
        InitRoot(foundationStacks[i], foundation_stack_holder[i]);
    for (std::size_t i = 0; i < tableuStacks.size() && i < tableau_stack_holder.size(); ++i)
        InitRoot(tableuStacks[i], tableau_stack_holder[i]);
    if (tableuStacks.size() >= 2 && tableuStacks[0]->rect() && tableuStacks[1]->rect())
        maxRadiusToAttach = 1.5f * glm::distance(tableuStacks[0]->rect()->position(),
                                                 tableuStacks[1]->rect()->position());
    dealContract = deal_contract;
    if (links.isDataInMatch) {
        Call(links.loadContinueMatch);
        Call(links.showAutoCompleteButton, false);
    } else {
        StartDeal(deal_contract, 0, nullptr);
    }
    if (links.loadSuccess) {
        Settings().countDeckTurn = 0;
        Call(links.saveSettings);
    }
}

void SolitaireStageViewHelperClass::StartDeal(const DealContract& contract, double waitTime,
                                              std::function<void()> callback) {
    // Two deals running together would both take cards from the stock, so the earlier one is
    // stopped first.
    StopRoutine(dealRoutine_);
    dealRoutine_ = StartRoutine(DealCards(contract, waitTime, std::move(callback)), "deal");
}

Platform::Routine SolitaireStageViewHelperClass::DealCards(DealContract contract, double waitTime,
                                                           std::function<void()> callback) {
    dealing_ = true;
    dealBegun_ = false;
    dealCell_ = 0;
    dealPattern_ = std::move(contract);
    dealDone_ = std::move(callback);
    Call(links.setActionButtonsInteractive, false);
    Settings().countDeckTurn = 0;
    if (movementManager) movementManager->SetSpeed(SmoothMovementManager::Speed::Deal);
    StopAutoMove();
    Shell::Sound::Instance().StartNew();
    Call(links.showAutoCompleteButton, false);
    Call(links.updateGameMode);
    co_await Platform::WaitForSeconds{waitTime};

    BeginDeal();
    while (dealCell_ < kDealCells) {
        if (!DealCell(dealCell_++, true)) continue;
        co_await Platform::WaitForSeconds{0.03};
    }
    EndDeal();
    co_await Platform::WaitForSeconds{0.1};
    Call(links.setActionButtonsInteractive, true);
    co_await Platform::NextFrame{};
}

void SolitaireStageViewHelperClass::FinishDeal() {
    if (!dealing_) return;
    StopRoutine(dealRoutine_);
    if (!dealBegun_) BeginDeal();
    while (dealCell_ < kDealCells)
        DealCell(dealCell_++, false);
    for (auto& [id, card] : cardsOnStage)
        if (!card->isRoot)
            if (auto* move = card->gameObject().GetComponent<CardMove>()) move->Land();
    EndDeal();
    Call(links.setActionButtonsInteractive, true);
}

void SolitaireStageViewHelperClass::BeginDeal() {
    dealBegun_ = true;
    Call(links.setFullShield, true);
    for (auto& [id, card] : cardsOnStage)
        if (!card->isRoot) card->Rest();
    _curGoldCard = 1;
    _curRedCard = 1;
    tempItemList.clear();
}

bool SolitaireStageViewHelperClass::DealCell(int cell, bool animate) {
    const std::size_t c = static_cast<std::size_t>(cell) / 7,
                      r = static_cast<std::size_t>(cell) % 7;
    if (c >= tableuStacks.size()) return false;
    const std::string& pattern = dealPattern_[r][c];
    if (pattern != "0" && pattern != "1") return false;
    CardItem* stock = deckContainer ? deckContainer->deckHiddenContainer : nullptr;
    CardItem* card = stock ? stock->getChildestCard() : nullptr;
    if (card && card != stock) {
        const bool faceUp = pattern == "1";
        CardItem* onto = tableuStacks[c]->getChildestCard();
        if (animate) {
            DealOneCard(card, onto, faceUp);
        } else {
            if (card->parentCard) card->parentCard->childCardNull();
            MoveCard(card, onto, false, nullptr);
            if (faceUp) card->openCard(true);
        }
        if (!faceUp) tempItemList.push_back(card);
    }
    return true;
}

void SolitaireStageViewHelperClass::EndDeal() {
    Economy::PlayerData* record = Economy::GameDataManager::Exists()
                                      ? Economy::GameDataManager::Instance().mPlayerData.get()
                                      : nullptr;
    const bool keep = keepSpecials_ && record;
    keepSpecials_ = false;
    if (keep) {
        for (const Economy::SpecialCard& special : record->mSpecialCard)
            if (CardItem* card = FindCardItemObject(special.mID); card && !card->isRoot)
                card->SetSpecialCard(static_cast<eCardType>(special.mType));
        tempItemList.clear();
    }
    std::vector<Economy::SpecialCard> specials(kSpecialPicks);
    for (int i = 0; i < kSpecialPicks && !tempItemList.empty(); ++i) {
        const int count = static_cast<int>(tempItemList.size());
        // The last card of the list is never picked (the upper bound is exclusive).
        const int index = count > 1 ? std::uniform_int_distribution<int>(0, count - 2)(random) : 0;
        CardItem* card = tempItemList[static_cast<std::size_t>(index)];
        if (_curGoldCard < goldCard + 1) {
            card->SetSpecialCard(eCardType::gold);
            ++_curGoldCard;
        } else if (_curRedCard < redCard + 1) {
            card->SetSpecialCard(eCardType::red);
            ++_curRedCard;
        }
        specials[static_cast<std::size_t>(i)] = {static_cast<std::int32_t>(card->mCardType),
                                                 card->Id};
        tempItemList.erase(tempItemList.begin() + index);
    }
    if (record && !keep) record->SetSpecialCardData(specials);
    tempItemList.clear();
    Call(links.setFullShield, false);
    Call(links.setTableShield, false);
    dealing_ = false;
    if (auto done = std::exchange(dealDone_, nullptr)) done();
}

void SolitaireStageViewHelperClass::DealOneCard(CardItem* card, CardItem* cardTo, bool isFaceUp) {
    if (card->parentCard) card->parentCard->childCardNull();
    std::function<void()> land;
    if (isFaceUp) {
        // The rules know the card is face up from the start; the picture turns on landing.
        card->isOppened = true;
        // The card may be destroyed during its flight, so the landing holds a handle instead of
        // the pointer. A face-down card needs no landing action at all.
        land = [h = Handle<CardItem>(card)] {
            if (CardItem* c = h.Get()) c->openCardAnim(true);
        };
    }
    MoveCard(card, cardTo, true, std::move(land));
}

void SolitaireStageViewHelperClass::Reset(const std::vector<std::int32_t>& originCards,
                                          std::function<void()> callback) {
    isNewGame = true;
    StopAutoMove();
    StopDance();
    StopRoutine(dealRoutine_);
    RectTransform* gather = gatherParent
                                ? gatherParent->GetComponent<RectTransform>()
                                : (bg ? bg->gameObject().GetComponent<RectTransform>() : nullptr);
    for (auto& [id, card] : cardsOnStage) {
        if (card->isRoot) {
            card->childCardNull();
            continue;
        }
        if (RectTransform* rt = card->rect()) {
            if (gather) rt->SetParent(gather, true);
            rt->SetAnchoredPosition({10000, 0});
        }
        if (auto* move = card->gameObject().GetComponent<CardMove>())
            move->moveType = CardMove::MoveType::None;
        card->CancelInvoke();
        card->turn = false;
        card->SetScale(1);
        card->openCard(false);
        card->childCardNull();
        card->parentCard = nullptr;
        card->rootCard = nullptr;
    }
    CardItem* top = deckContainer ? deckContainer->deckHiddenContainer : nullptr;
    for (auto it = originCards.rbegin(); it != originCards.rend() && top; ++it) {
        CardItem* card = FindCardItemObject(*it);
        if (!card || card->isRoot) continue;
        MoveCard(card, top, false, nullptr);
        top = card;
    }
    SetActiveCards(true);
    keepSpecials_ = true;
    StartDeal(dealContract, 0, std::move(callback));
}

void SolitaireStageViewHelperClass::SpendSpecialCard(CardItem& card) {
    if (card.mCardType == eCardType::none) return;
    card.Rest();
    if (!Economy::GameDataManager::Exists()) return;
    if (auto& record = Economy::GameDataManager::Instance().mPlayerData)
        for (Economy::SpecialCard& special : record->mSpecialCard)
            if (special.mID == card.Id) special.mType = static_cast<std::int32_t>(eCardType::none);
}

// ---- Moving -------------------------------------------------------------------------------

void SolitaireStageViewHelperClass::SetTopLayerFor(CardItem* card) {
    if (!card) return;
    // The whole pile is raised, not the single card. Each card is a child object of the card under
    // it, so its order against other piles is decided by the root's place among its siblings.
    CardItem* root = card->isRoot ? card : card->FirstCard();
    root->gameObject().SetAsLastSibling();
}

// Rewires a card, with the cards it carries, onto another pile without settling its picture. The
// scene parent, the child and parent links and rootCard all have to agree afterwards, because
// moves, saves and the table readers each follow a different one of them.
void SolitaireStageViewHelperClass::attachCard(CardItem* card, CardItem* cardTo) {
    // The old parent may have received another card in the meantime; its link is cleared only if
    // it still points to this card.
    if (card->parentCard && card->parentCard->childCard() == card)
        card->parentCard->childCardNull();
    // The card keeps its place on screen when its parent changes, so a flight starts from where
    // the player last saw it.
    if (RectTransform* rt = card->rect())
        if (RectTransform* to = cardTo->rect()) rt->SetParent(to, true);
    SetTopLayerFor(cardTo);
    cardTo->SetChildCard(card);
    CardItem* root = cardTo->isRoot ? cardTo : cardTo->rootCard;
    card->rootCard = root;
    // The cards lying on this one travel along as its children and keep their own links; only the
    // root they remember has to be renewed.
    for (CardItem* above : card->getChildCardsList())
        above->rootCard = root;
    card->parentCard = cardTo;
    if (deckContainer) deckContainer->updateDeckOffsets(true);
}

// The links change at once even for an animated move, so the rules and any following move already
// see the new pile while the picture is still flying. Null cards and a card moved onto itself are
// ignored.
void SolitaireStageViewHelperClass::MoveCard(CardItem* cardFrom, CardItem* cardTo, bool animation,
                                             std::function<void()> action) {
    if (!cardFrom || !cardTo || cardFrom == cardTo) return;
    auto isFoundationRoot = [](const CardItem* r) {
        return r && r->isRoot && r->Id <= -101 && r->Id >= -104;
    };
    // Read before attachCard, which overwrites rootCard with the new pile.
    CardItem* oldRoot = cardFrom->rootCard;
    CardItem* newRoot = cardTo->isRoot ? cardTo : cardTo->rootCard;
    // Only a card coming from outside the foundations is saluted: one moved from -101 to -102
    // lands without the burst.
    const bool salute =
        Settings().isEffectSet && !isFoundationRoot(oldRoot) && isFoundationRoot(newRoot);
    attachCard(cardFrom, cardTo);
    // The card takes over the steps of the card it lands on, since GetOffset will read them from
    // it when the next card is laid on top.
    cardFrom->offsetForAllChilds = cardTo->offsetForAllChilds;
    cardFrom->offsetForAllChildsOpened = cardTo->offsetForAllChildsOpened;
    auto* move = cardFrom->gameObject().GetComponent<CardMove>();
    if (!animation || !move) {
        lastLeftRoot_ = oldRoot;
        setOffset(cardFrom, cardTo, GetOffset(cardTo));
        // An action is dropped when no animation was asked for. It still runs when one was asked
        // for but the card has no CardMove, so a caller waiting for the landing is not left
        // hanging.
        if (animation && action) action();
        return;
    }
    SetTopLayerFor(cardTo);
    const glm::vec2 offset = GetOffset(cardTo);
    move->Move(cardFrom->Id, cardFrom, cardTo, offset,
               [this, from = Handle<CardItem>(cardFrom), to = Handle<CardItem>(cardTo),
                left = Handle<CardItem>(oldRoot), salute, action = std::move(action)] {
                   CardItem* c = from.Get();
                   CardItem* t = to.Get();
                   // If either card has gone by the landing, nothing is settled and the action is
                   // not run.
                   if (!c || !t) return;
                   // Set right before setOffset reads it, not at take-off: several flights overlap
                   // during a deal, and a shared value set early would name another card's old
                   // pile.
                   lastLeftRoot_ = left.Get();
                   // The place as it is now: the waste fan or the column spacing may have
                   // changed it while the card flew.
                   setOffset(c, t, GetOffset(t));
                   if (salute) c->showSalute();
                   if (action) action();
               });
}

void SolitaireStageViewHelperClass::setOffset(CardItem* cardFrom, CardItem* cardTo,
                                              glm::vec2 offset) {
    if (RectTransform* rt = cardFrom->rect()) rt->SetAnchoredPosition(offset);
    // Taken and cleared together, so the next card to settle cannot inherit this card's old
    // column.
    CardItem* left = lastLeftRoot_;
    lastLeftRoot_ = nullptr;
    // Before the table has loaded, a card is only put in place; columns are not respaced and
    // nothing is saved.
    if (!links.loadSuccess) return;
    CardItem* toRoot = cardTo->isRoot ? cardTo : cardTo->rootCard;
    // The column the card arrived on and the one it left both change length; the solution
    // replay's moves (no gesture of the player's) close the columns up as much as a deal's.
    // The column it arrived on is laid out again even at an unchanged length: the card took
    // the step of the card it landed on, which a closed-up column may never have set, so a
    // run put back where it came from would otherwise keep its upper cards at the old step.
    for (CardItem* root : {toRoot, left})
        if (IsTableuRoot(root))
            if (auto* spacing = root->gameObject().GetComponent<BetweenDistanceCard>())
                spacing->CheckDistanceCard(root == toRoot);
    if (isNewGame) return;
    // A card that had no pile before reports its new one on both sides, because attachCard has
    // already set its rootCard.
    Call(links.saveTable, left ? left : cardFrom->rootCard, toRoot);
}

// The step depends on the face of the card underneath, not on the card being laid: on a face-down
// card it is offsetForAllChilds, whatever the upper card shows. A card directly on a root covers
// it exactly.
glm::vec2 SolitaireStageViewHelperClass::GetOffset(const CardItem* cardTo) const {
    if (!cardTo || cardTo->isRoot) return {0, 0};
    return cardTo->isOppened ? cardTo->offsetForAllChildsOpened : cardTo->offsetForAllChilds;
}

void SolitaireStageViewHelperClass::updateOffset(CardItem* card, bool anim) {
    CardItem* under = card->parentCard;
    if (!under) return;
    const glm::vec2 offset = GetOffset(under);
    // A card still in motion on this same card comes to rest where its motion set out for: a
    // shake puts it back at the place it found, a flight lands at the place it was given. Laid
    // out anew while it moves (its column closing up), it would keep the old step; the motion
    // is handed the new place instead. A card already flying here keeps its flight (and its
    // landing action).
    if (auto* shaker = card->gameObject().GetComponent<CardShakerAnim>(); shaker && shaker->shake)
        shaker->originOffset = offset;
    auto* move = card->gameObject().GetComponent<CardMove>();
    // A card the finger holds stays under the finger. A pass over its column while it is held
    // (the new deal's settle second re-spaces every column, a landing closes its columns up)
    // once put it back in the column until the next frame's update, and a release in that
    // frame was judged from there and dropped nowhere. The card under it keeps the new step,
    // so the card takes it if it falls back.
    if (move && move->moveType == CardMove::MoveType::Drag) return;
    if (move && move->isFlying() && move->mov.destination.Get() == under) {
        move->mov.offset = offset;
        return;
    }
    if (anim && move) {
        move->Move(card->Id, card, under, offset, nullptr);
    } else if (RectTransform* rt = card->rect()) {
        rt->SetAnchoredPosition(offset);
    }
}

// A hint is only a picture: the card flies to cardTo without being attached, so its parentCard
// still names its real place and settle can put it back from there.
void SolitaireStageViewHelperClass::ShowMoveHint(CardItem* cardFrom, CardItem* cardTo,
                                                 CardItem* /*parentCard*/) {
    if (!cardFrom || !cardTo) return;
    cardFrom->SetAllowClick(false);
    SetTopLayerFor(cardFrom);
    Call(links.setActionButtonsInteractive, false);
    // The place the hint points at stays framed while the card flies there and back.
    ShowPlaceHighlight(cardTo, cardFrom);
    auto settle = [this, from = Handle<CardItem>(cardFrom)] {
        ShowPlaceHighlight(nullptr);
        CardItem* c = from.Get();
        if (!c) return;
        if (RectTransform* rt = c->rect()) rt->SetAnchoredPosition(GetOffset(c->parentCard));
        c->SetAllowClick(true);
        // For a waste card the deck container decides last which cards can be clicked, so it runs
        // after the general SetAllowClick.
        if (deckContainer && c->rootCard == deckContainer->deckOpenedContainer)
            deckContainer->enableOnlyLast();
        Call(links.setActionButtonsInteractive, true);
    };
    auto* move = cardFrom->gameObject().GetComponent<CardMove>();
    if (!move) {
        // Without a flight there is no landing, so the clean-up runs now; otherwise the card and
        // the action buttons would stay disabled.
        settle();
        return;
    }
    move->Move(cardFrom->Id, cardFrom, cardTo, GetOffset(cardTo), std::move(settle));
}

void SolitaireStageViewHelperClass::TurnCard(CardItem* card, bool isOpen) {
    if (!card) return;
    // A saved table is laid out as it was left: its faces show at once, with no turn to wait
    // for before the first tap.
    if (card->isOppened || !isOpen || links.mIsLadingContinueMatchData) {
        card->CancelInvoke("turn");
        card->turn = false;
        card->SetScale(1);
        card->openCard(isOpen);
        return;
    }
    // The rules see the new face at once; the picture turns a moment later.
    card->isOppened = true;
    const double delay = Settings().isSolutionMode ? 0.23 : 0.02;
    card->Invoke("turn", delay, [h = Handle<CardItem>(card)] {
        if (CardItem* c = h.Get()) c->openCardAnim(true);
    });
}

void SolitaireStageViewHelperClass::ShakeCard(CardItem* card) {
    if (!card) return;
    if (auto* shaker = card->gameObject().GetComponent<CardShakerAnim>()) shaker->Shake();
}

void SolitaireStageViewHelperClass::HighlightCard(CardItem* card) {
    blinkStack(card, true);
    // A shake is over in a moment, so a player who looked away gets it again on the hint's own
    // timer while the mark stands; between two shakes nothing moves and the loop sleeps.
    CancelInvoke(kHintShakeCall);
    InvokeRepeating(kHintShakeCall, kHintShakeSeconds, kHintShakeSeconds, [this] {
        CardItem* hinted = blinkCards.empty() ? nullptr : blinkCards.front().Get();
        if (hinted && hinted->gameObject().activeInHierarchy())
            ShakeCard(hinted);
        else
            CancelInvoke(kHintShakeCall);
    });
}

void SolitaireStageViewHelperClass::blinkStack(CardItem* card, bool b) {
    if (!card) throw std::invalid_argument("Can't blink card is null!");
    if (!b) return;
    // The list only remembers what the hint points at; its look is the shake.
    blinkCards.emplace_back(card);
    for (CardItem* above : card->getChildCardsList())
        blinkCards.emplace_back(above);
}

void SolitaireStageViewHelperClass::UnblinkAll() {
    // A dead handle means that a card was destroyed while still marked. It is logged, and the
    // marks of the remaining cards are stopped as usual.
    const bool broken = std::any_of(blinkCards.begin(), blinkCards.end(),
                                    [](const Handle<CardItem>& h) { return !h.IsAlive(); });
    if (broken)
        Platform::Log::Error("Detected null reference in blink cards. List forced cleared!");
    StopBlinks();
}

void SolitaireStageViewHelperClass::StopBlinks() {
    CancelInvoke(kHintShakeCall);
    for (const Handle<CardItem>& h : blinkCards)
        if (CardItem* card = h.Get()) {
            if (card->blink) card->blink->stop();
            if (card->highlight) card->highlight->stop();
        }
    blinkCards.clear();
}

// ---- Registry -----------------------------------------------------------------------------

CardItem* SolitaireStageViewHelperClass::getCardById(std::int32_t id) const {
    CardItem* card = FindCardItemObject(id);
    // For callers to whom a missing id is an error; FindCardItemObject answers the same question
    // with null.
    if (!card) throw std::out_of_range("Can't find card with id " + std::to_string(id));
    return card;
}

CardItem* SolitaireStageViewHelperClass::FindCardItemObject(std::int32_t id) const {
    const auto it = cardsOnStage.find(id);
    return it == cardsOnStage.end() ? nullptr : it->second;
}

// True only if the registry still holds this very object under its id, since a new table can give
// the same id to another card. The card's Id is read for the lookup, so the pointer must still
// refer to an existing object; code that has waited gets it from a Handle.
bool SolitaireStageViewHelperClass::IsLive(const CardItem* card) const {
    if (!card) return false;
    const auto it = cardsOnStage.find(card->Id);
    return it != cardsOnStage.end() && it->second == card && !card->IsPendingDestroy();
}

void SolitaireStageViewHelperClass::RemoveCards() {
    StopAutoMove();
    StopDance();
    StopRoutine(dealRoutine_);
    dealing_ = false;
    std::vector<CardItem*> cards;
    for (auto& [id, card] : cardsOnStage) {
        if (card->isRoot)
            card->childCardNull();
        else
            cards.push_back(card);
    }
    // Out of the piles first, so that destroying one card never takes the cards on it along
    // while they are still listed.
    for (CardItem* card : cards)
        if (RectTransform* rt = card->rect()) rt->SetParent(nullptr, false);
    for (CardItem* card : cards)
        cardsOnStage.erase(card->Id);
    for (CardItem* card : cards)
        engine().Destroy(card->gameObject());
    tempItemList.clear();
    blinkCards.clear();
    CancelInvoke(kHintShakeCall);
    lastParent = clickedLast = nullptr;
    lastLeftRoot_ = nullptr;
}

void SolitaireStageViewHelperClass::ResetView() {
    StopBlinks();
    // Whatever starts over (a new deal, a restart, the replay's own dialog) leaves the replay's
    // layout; a replay sets it again after its restart.
    Call(links.setSolutionLayout, false);
}

void SolitaireStageViewHelperClass::SetShowMoney(bool show) {
    links.showMoney = show;
    for (auto& [id, card] : cardsOnStage)
        if (!card->isRoot) card->OnSetCashType(show);
}

void SolitaireStageViewHelperClass::SetActiveCards(bool isActive) {
    // Roots stay active: ShowDance hides the cards this way and still hands the foundations' rects
    // to the dance.
    for (auto& [id, card] : cardsOnStage)
        if (!card->isRoot) card->gameObject().SetActive(isActive);
}

void SolitaireStageViewHelperClass::UpdateViewSettings() {
    Call(links.drawChosenSkins);
    bool any = false;
    for (auto& [id, card] : cardsOnStage)
        if (!card->isRoot) card->UpdateCardBack(), any = true;
    // Init calls this before any card has been built; the template card then takes the chosen back
    // instead.
    if (!any && originCard) originCard->UpdateCardBack();
    const Shell::GameSettings& settings = Shell::GameSettings::Instance();
    Call(links.setBarsVisibility, settings.isMoveTimeSet, settings.isMoveTimeSet,
         settings.isScoreSet);
    if (smartOrientation) smartOrientation->Refresh();
}

void SolitaireStageViewHelperClass::ChangeCardFace() {
    Call(links.drawChosenSkins);
    for (auto& [id, card] : cardsOnStage)
        if (!card->isRoot) card->UpdateCardFace();
}

void SolitaireStageViewHelperClass::RefreshCardPictures() {
    if (originCard) originCard->UpdateCardBack();
    for (auto& [id, card] : cardsOnStage) {
        if (card->isRoot) continue;
        card->UpdateCardBack();
        card->UpdateCardFace();
        for (SimpleEffectAbstract* mark :
             std::initializer_list<SimpleEffectAbstract*>{card->blink, card->highlight})
            if (mark)
                if (auto* image = mark->gameObject().GetComponent<Platform::UI::Image>())
                    image->SetSprite(CardItem::GLOW_SPRITE);
    }
    if (dance && dance->manager) dance->manager->RefreshFaces();
}

// ---- The win celebration ------------------------------------------------------------------

void SolitaireStageViewHelperClass::ShowDance(std::function<void()> action) {
    // A tap ends the dance early and the dance's own end follows half a second later: the
    // first of the two finishes, or the result would open twice.
    auto finished = std::make_shared<bool>(false);
    // StopDance reaches the same flag through this member. Setting it there makes every copy of
    // finish do nothing, which is how the end of a won deal is called off.
    danceFinished_ = finished;
    // The shield and the dance each get their own copy of finish, so the flag is shared through a
    // pointer; a plain captured bool would let each copy run once.
    auto finish = [self = Handle<SolitaireStageViewHelperClass>(this), finished,
                   action = std::move(action)] {
        if (*finished) return;
        *finished = true;
        // The view may be gone by the time the dance ends. The table's clean-up is then skipped,
        // but the caller's action still runs.
        if (SolitaireStageViewHelperClass* view = self.Get()) {
            Call(view->links.setFullShield, false);
            Call(view->links.setTableShield, false);
            if (view->dance) view->dance->Hide();
        }
        if (action) action();
    };
    if (links.raiseFullShieldWithTap)
        links.raiseFullShieldWithTap(finish);
    else
        Call(links.setFullShield, true);
    SetActiveCards(false);
    if (!dance) {
        // No celebration on this table: nothing would ever end it, so end it now.
        finish();
        return;
    }
    auto rect = [this](std::size_t i) {
        return i < foundationStacks.size() && foundationStacks[i] ? foundationStacks[i]->rect()
                                                                  : nullptr;
    };
    dance->Show(rect(0), rect(1), rect(2), rect(3), finish);
    // The programme counter moved on.
    Call(links.saveSettings);
    // Without a shield to tap, a dance that did not start would hold the table for good.
    const bool running = dance->manager && dance->manager->isAnimate;
    if (!running && !links.raiseFullShieldWithTap) finish();
}

void SolitaireStageViewHelperClass::StopDance() {
    // The won deal's end belongs to that deal: a new table never runs it.
    if (danceFinished_) *danceFinished_ = true;
    danceFinished_.reset();
    // The flag is already set at this point, so a finish triggered by the stop itself would have
    // no effect.
    if (dance && dance->manager && dance->manager->isAnimate) dance->manager->DirectStop();
}

// ---- Auto-complete ------------------------------------------------------------------------

std::vector<CardItem*> SolitaireStageViewHelperClass::GetCardAutoMove() const {
    std::vector<CardItem*> cards;
    for (CardItem* root : tableuStacks) {
        // An empty column returns its root, which is not a card to play and is left out. The
        // result follows the order of the columns, so two lists can be compared to see whether a
        // pass changed anything.
        CardItem* top = root->getChildestCard();
        if (top != root) cards.push_back(top);
    }
    return cards;
}

void SolitaireStageViewHelperClass::AutoMoveCard() {
    StopRoutine(autoRoutine_);
    activeAutoMove = true;
    // Raising the generation makes running() false for any earlier loop, even though
    // activeAutoMove has just been set again for the new one.
    autoRoutine_ = StartRoutine(AutoMoveRoutine(++autoGeneration_), "auto-complete");
}

Platform::Routine SolitaireStageViewHelperClass::AutoMoveRoutine(std::uint64_t generation) {
    auto running = [this, generation] { return activeAutoMove && generation == autoGeneration_; };
    int idlePasses = 0;
    while (running()) {
        cardItemAutoMove = GetCardAutoMove();
        // Nothing left on the columns: nothing this loop could play.
        if (cardItemAutoMove.empty()) break;
        // The loop waits between cards, and a card may be destroyed meanwhile, so they are held by
        // handle. The plain pointers in before are only compared with later ones, never followed.
        std::vector<Handle<CardItem>> cards(cardItemAutoMove.begin(), cardItemAutoMove.end());
        const std::vector<CardItem*> before = cardItemAutoMove;
        co_await Platform::WaitForSeconds{0.02};
        for (const Handle<CardItem>& handle : cards) {
            co_await Platform::WaitForSeconds{0.05};
            if (!running()) co_return;
            CardItem* card = handle.Get();
            // The list was made before the waits. A card that has since been removed, closed or
            // covered by another is passed over.
            if (!IsLive(card) || !card->isOppened || card->getChildestCard() != card) continue;
            Shell::Sound::Instance().TouchCard();
            if (manager)
                manager->OnAutoMoveCard(card->Id, card->parentCard ? card->parentCard->Id : -1);
        }
        // Any change among the columns' top cards starts the count again. With one column left a
        // pass waits 0.02 + 0.05 = 0.07 seconds, so fifteen idle ones take about 1.05; with seven
        // columns a pass waits 0.37 and they take about 5.55.
        idlePasses = GetCardAutoMove() == before ? idlePasses + 1 : 0;
        if (idlePasses >= kIdlePassesToStop) break;
    }
    // A loop that has been replaced must not clear the flag, which now belongs to its successor.
    if (generation == autoGeneration_) activeAutoMove = false;
}

// ---- Card size and spacing ----------------------------------------------------------------

float SolitaireStageViewHelperClass::RatioResolution() {
    glm::vec2 size{1080, 1920};
    if (const Platform::Screen* screen = Platform::Screen::Instance()) size = screen->size();
    // The long side over the short one, whichever way the screen is held: 1080 by 1920 and 1920 by
    // 1080 both give about 1.78. The lower bound of 1 avoids a division by zero on an empty
    // screen.
    const float small = std::max(1.0f, std::min(size.x, size.y));
    return std::max(size.x, size.y) / small;
}

// Measures the free height under a column's root card in the card's own unscaled units. The result
// is negative when the card already reaches below the floor, and empty when there is no canvas or
// the card has no height.
std::optional<float> SolitaireStageViewHelperClass::ColumnDropRoom(const CardItem& root) const {
    const RectTransform* rt = root.rect();
    const Platform::UI::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return std::nullopt;
    // Corners run lower-left, upper-left, upper-right, lower-right, in canvas units (y up).
    const auto corners = rt->WorldCorners();
    const float height = corners[1].y - corners[0].y;
    const float ownHeight = rt->sizeDelta().y;
    if (height <= 0 || ownHeight <= 0) return std::nullopt;
    // Screen y grows downwards, so the smaller value is the higher line: the table ends at the
    // bottom of the screen or at the band above it, whichever comes first.
    float floor = canvas->screenSize().y;
    if (links.tableFloor)
        if (const std::optional<float> band = links.tableFloor()) floor = std::min(floor, *band);
    const float floorY = canvas->ScreenToCanvas({0, floor}).y;
    // A sliver of air above the band, so the last card's edge never touches it.
    const float room = corners[0].y - floorY - 0.04f * height;
    // Dividing by the drawn height takes the card's scale out again. A card of own height 100
    // drawn 200 high, its lower edge at 500 and the floor at 100, has 500 - 100 - 8 = 392 canvas
    // units, which are 196 of its own.
    return room * ownHeight / height;
}

glm::vec2 SolitaireStageViewHelperClass::ConvertSizeCard(bool isPortrait) const {
    const RectTransform* foundation =
        foundationStacks.empty() ? nullptr : foundationStacks[0]->rect();
    // Scales are relative to the unscaled width of the first foundation. Without a foundation, or
    // with one of no width, there is nothing to divide by and the cards keep scale 1.
    const float base = foundation ? foundation->sizeDelta().x : 0;
    if (base <= 0) return {1, 1};
    float s = 1;
    if (isPortrait) {
        if (sizeCardPortrait) {
            const glm::vec2 size = sizeCardPortrait->sizeDelta();
            s = std::min(size.x, size.y) / base;
        }
        // Portrait takes the smaller side of its reference, 126 over a base of 140 giving 0.9, and
        // returns before the upper limit that landscape has.
        return {s, s};
    }
    if (sizeCardLandSpace) {
        const float width = sizeCardLandSpace->sizeDelta().x;
        s = width / base;
        if (width > 199) {
            const float cardHeight =
                originCard && originCard->rect() ? originCard->rect()->sizeDelta().y : 0;
            const float h = s * cardHeight * 4;
            float screenHeight = 1080;
            if (const Platform::Screen* screen = Platform::Screen::Instance())
                screenHeight = static_cast<float>(screen->size().y);
            if (h > 0.85f * screenHeight) {
                const float t = h / (0.9f * screenHeight);
                s = t >= 1 ? t : RatioResolution();
            }
        }
    }
    // Landscape cards grow to 1.2 at most: a reference 182 wide over a base of 140 would give 1.3
    // and is cut to 1.2.
    s = std::min(s, 1.2f);
    return {s, s};
}

void SolitaireStageViewHelperClass::ScaleCard(bool isPortrait) {
    const glm::vec2 s = ConvertSizeCard(isPortrait);
    auto scale = [&](CardItem* root) {
        if (root && root->rect()) root->rect()->localScale = s;
    };
    for (CardItem* root : tableuStacks)
        scale(root);
    for (CardItem* root : foundationStacks)
        scale(root);
    scale(containerStack);
    scale(stockStack);
    // The landscape table puts the waste under the stock, its fan running down.
    if (deckContainer) {
        const glm::vec2 fan = isPortrait ? glm::vec2(CardItemsDeck::FAN_STEP, 0)
                                         : glm::vec2(0, -LandscapeTableLayout::kFanStep);
        if (fan != deckContainer->fanStep) {
            deckContainer->fanStep = fan;
            deckContainer->updateDeckOffsets(false);
        }
    }
}

void SolitaireStageViewHelperClass::SetDistanceBetweenCard(bool resetLength) {
    for (CardItem* root : tableuStacks)
        if (auto* spacing = root->gameObject().GetComponent<BetweenDistanceCard>())
            spacing->CheckDistanceCard(resetLength);
}

// ---- Input --------------------------------------------------------------------------------

void SolitaireStageViewHelperClass::pressByCard(CardItem* targetCard) {
    touchAnywhere();
    SetTopLayerFor(targetCard);
}

void SolitaireStageViewHelperClass::clickByCard(CardItem* clicked) {
    if (!clicked || !clicked->isOppened) return;
    // A gesture of the player's ends the replay mode, and clearing isNewGame lets setOffset save
    // the table from this move on.
    Settings().isSolutionMode = false;
    isNewGame = false;
    if (manager)
        manager->OnClickCard(clicked->Id, clicked->parentCard ? clicked->parentCard->Id : -1);
}

void SolitaireStageViewHelperClass::startDragCard(CardItem* clicked) {
    if (!clicked || !clicked->isOppened) return;
    isNewGame = false;
    Settings().isSolutionMode = false;
    clicked->SetAllowClick(false);
    // The parent is remembered from the start of the drag, because endDragCard reports it to the
    // controller as the place the card came from.
    lastParent = clicked->getParentCard();
    clickedLast = clicked;
    Call(links.setTableShield, true);
}

void SolitaireStageViewHelperClass::dragCard(glm::vec2 position) {
    if (!clickedLast) return;
    // Positions arrive again and again during a drag; drag mode is entered only when the card is
    // not in it yet.
    if (auto* move = clickedLast->gameObject().GetComponent<CardMove>())
        if (move->moveType != CardMove::MoveType::Drag) move->MoveDragCard(true);
    if (touchPoint)
        if (Platform::UI::Canvas* canvas = touchPoint->canvas())
            touchPoint->SetPosition(canvas->ScreenToCanvas(position));
}

void SolitaireStageViewHelperClass::endDragCard(CardItem* clicked) {
    // Only the drag begun by startDragCard can end here. A release for another card, or after the
    // table was cleared or the card closed, is ignored.
    if (!clickedLast || clickedLast != clicked || !IsLive(clicked) || !clicked->isOppened) return;
    clicked->SetAllowClick(true);
    if (deckContainer && clicked->rootCard == deckContainer->deckOpenedContainer)
        deckContainer->enableOnlyLast();
    if (auto* move = clicked->gameObject().GetComponent<CardMove>()) move->MoveDragCard(false);
    ShowPlaceHighlight(nullptr);
    Call(links.setTableShield, false);
    const std::vector<std::int32_t> candidates = getNearestCards(clicked);
    const std::int32_t parentId = lastParent ? lastParent->Id : -1;
    // Cleared before the controller is called, which may move or remove cards in response;
    // everything it needs has been copied into locals by now.
    lastParent = clickedLast = nullptr;
    if (manager) manager->OnDropCard(clicked->Id, parentId, candidates, clicked);
}

CardItem* SolitaireStageViewHelperClass::DropTargetOf(CardItem* dragged) const {
    if (!dragged || !links.canAttach) return nullptr;
    // Goes through the same candidates in the same order that endDragCard passes on, nearest
    // first, so the frame shows the closest pile that the rules accept.
    for (const std::int32_t id : getNearestCards(dragged))
        if (links.canAttach(dragged->Id, id)) return FindCardItemObject(id);
    return nullptr;
}

void SolitaireStageViewHelperClass::Update() {
    // While a card is dragged, the place it would land on is framed; the frame moves only
    // when that place changes, and a drag only runs while frames are drawn anyway.
    const CardMove* move =
        clickedLast ? clickedLast->gameObject().GetComponent<CardMove>() : nullptr;
    if (!move || move->moveType != CardMove::MoveType::Drag || !IsLive(clickedLast)) return;
    ShowPlaceHighlight(DropTargetOf(clickedLast), clickedLast);
}

void SolitaireStageViewHelperClass::ShowPlaceHighlight(CardItem* place, CardItem* moving) {
    if (!placeHighlight) return;
    Platform::GameObject& frame = placeHighlight->gameObject();
    // Comparing the place alone is not enough. If the framed card was destroyed, its handle gives
    // null and equals a null place while the frame is still showing; the second test lets the call
    // go on and hide it.
    if (place == highlighted_.Get() && (place != nullptr) == frame.activeSelf()) return;
    highlighted_ = Handle<CardItem>(place);
    const RectTransform* over = place ? place->rect() : nullptr;
    if (!over) {
        frame.SetActive(false);
        return;
    }
    // Over the place, a little wider than the card; among the piles, under the pile of the
    // card that moves, so the moving card stays on top.
    // Corners run lower-left, upper-left, upper-right, lower-right.
    const auto c = over->WorldCorners();
    const glm::vec2 size{glm::distance(c[0], c[3]), glm::distance(c[0], c[1])};
    placeHighlight->SetPosition((c[0] + c[2]) * 0.5f);
    // The size comes from the corners, so it includes the card's scale. The extra 16 leaves a
    // border of 8 on each side: a card drawn 140 by 196 gets a frame of 156 by 212.
    placeHighlight->SetSizeDelta(size + glm::vec2(16, 16));
    frame.SetAsLastSibling();
    if (moving) SetTopLayerFor(moving);
    frame.SetActive(true);
}

void SolitaireStageViewHelperClass::pressByDeck() {
    touchAnywhere();
}

void SolitaireStageViewHelperClass::pressByVoid() {
    touchAnywhere();
}

void SolitaireStageViewHelperClass::touchAnywhere() {
    if (manager) manager->OnClickAnywhere();
}

std::vector<CardItem*> SolitaireStageViewHelperClass::getChildestCardsInStage() const {
    std::vector<CardItem*> exposed;
    // Each pile gives one entry, its top card or, when empty, the root itself, so that a card can
    // also be dropped on an empty place. The stock and the waste are not drop targets and are left
    // out.
    for (CardItem* root : foundationStacks)
        exposed.push_back(root->getChildestCard());
    for (CardItem* root : tableuStacks)
        exposed.push_back(root->getChildestCard());
    return exposed;
}

std::vector<std::int32_t> SolitaireStageViewHelperClass::getNearestCards(CardItem* card) const {
    std::vector<std::pair<float, std::int32_t>> near;
    const RectTransform* own = card ? card->rect() : nullptr;
    if (!own) return {};
    const std::int32_t fromRoot = card->rootCard ? card->rootCard->Id : card->FirstCard()->Id;
    const glm::vec2 at = own->position();
    // A card held by the strip that shows of it hangs almost its whole height below the finger:
    // a drop with the finger on the target card must still reach it, however large the cards
    // are drawn against the columns' spacing (wide landscape tables grow the cards).
    const auto corners = own->WorldCorners();
    // The larger of the two reaches counts: with 228.75 from the columns, a card drawn 196 high
    // keeps 228.75, while one drawn 260 high reaches 260.
    const float radius = std::max(maxRadiusToAttach, std::abs(corners[1].y - corners[0].y));
    for (CardItem* candidate : getChildestCardsInStage()) {
        const CardItem* root = candidate->isRoot ? candidate : candidate->rootCard;
        // The pile the card came from is not offered, so a card let go near its old place may well
        // find no candidate at all.
        if (root && root->Id == fromRoot) continue;
        const RectTransform* rt = candidate->rect();
        if (!rt) continue;
        const float d = glm::distance(rt->position(), at);
        if (d < radius) near.emplace_back(d, candidate->Id);
    }
    // Nearest first. Being stable, the sort keeps foundations ahead of columns at equal distance,
    // as they were gathered in that order.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::int32_t> ids;
    for (const auto& [d, id] : near)
        ids.push_back(id);
    return ids;
}

// ---- ITableReader -------------------------------------------------------------------------

std::optional<SolitaireEngine::TableItem> SolitaireStageViewHelperClass::FindCardItem(
    int id) const {
    const CardItem* card = FindCardItemObject(id);
    if (!card) return std::nullopt;
    SolitaireEngine::TableItem item;
    item.Id = card->Id;
    // In this snapshot -1 stands for "none": a root has no rank, suit or parent, and a card that
    // belongs to no pile has no root id. A root names its own id as rootId.
    item.Rank = card->isRoot ? -1 : card->Rank;
    item.Suit = card->isRoot ? -1 : card->Suit;
    item.isOppened = card->isOppened;
    item.isRoot = card->isRoot;
    item.isDeck = card->isRoot && card->isDeck;
    item.hasChildCard = card->hasChildCard();
    item.parentId = card->isRoot || !card->parentCard ? -1 : card->parentCard->Id;
    item.rootId = card->isRoot ? card->Id : (card->rootCard ? card->rootCard->Id : -1);
    return item;
}

std::vector<SolitaireEngine::IDebugCardInfo> SolitaireStageViewHelperClass::GetAllCards() const {
    using Info = SolitaireEngine::IDebugCardInfo;
    std::vector<Info> out;
    for (const auto& [rootId, root] : cardsOnStage) {
        if (!root || !root->isRoot) continue;
        std::vector<const CardItem*> pile;
        // Piles are read by following the child links up from each root, so a card that is
        // registered but lies in no pile does not appear in the result.
        for (const CardItem* card = root->childCard(); card; card = card->childCard())
            pile.push_back(card);
        for (std::size_t i = 0; i < pile.size(); ++i) {
            Info info;
            info.id = pile[i]->Id;
            info.isOpen = pile[i]->isOppened;
            info.rank = static_cast<Info::Rank>(pile[i]->Rank);
            info.suit = static_cast<Info::Suit>(pile[i]->Suit);
            info.cardIndexInStack = static_cast<int>(i);
            if (rootId == DECK_PIVOT) {
                info.zone = Info::Zone::Deck;
                info.zoneIndex = 0;
                // The stock is counted from its top, the card drawn next, while the other piles
                // count from the root. In a stock of 24 the top card gets 0 and the bottom one 23.
                info.cardIndexInStack = static_cast<int>(pile.size() - 1 - i);
            } else if (rootId == WASTE_ROOT) {
                info.zone = Info::Zone::Deck;
                info.zoneIndex = 1;
            } else if (rootId <= -101 && rootId >= -104) {
                info.zone = Info::Zone::Foundation;
                // Foundation ids run downwards from -101, so -103 becomes index 2; in the same way
                // column root -111 becomes index 6 below.
                info.zoneIndex = -101 - rootId;
            } else {
                info.zone = Info::Zone::Tableu;
                info.zoneIndex = -105 - rootId;
            }
            out.push_back(info);
        }
    }
    // Sorting by id makes the result independent of the order in which the piles were visited.
    std::sort(out.begin(), out.end(), [](const Info& a, const Info& b) { return a.id < b.id; });
    return out;
}

int SolitaireStageViewHelperClass::TopOf(int rootId) const {
    CardItem* root = FindCardItemObject(rootId);
    if (!root || !root->isRoot) return -1;
    // An empty pile answers with its root's own id, which is different from the -1 given for an id
    // that is unknown or not a root.
    return root->getChildestCard()->Id;
}

void SolitaireStageViewHelperClass::SaveMedalCurrentMonth(bool commit) {
    const Shell::GameSettings& s = Shell::GameSettings::Instance();
    CalendarIOManager io;
    // Only the day's own deal earns its mark: a challenge picked and then given up leaves the
    // flag set over the ordinary deals that follow.
    if (!io.IsDayDeal(s.calendarGameDay, s.calendarGameMonth, s.calendarGameYear,
                      s.calendarData[0]))
        return;
    io.RecordDayWin(s.calendarGameDay, s.calendarGameMonth, s.calendarGameYear, 1);
    if (!commit) return;
    if (Frame::AppContext::Installed())
        if (Platform::Preferences* prefs = Frame::AppContext::Current().prefs) prefs->Flush();
}
