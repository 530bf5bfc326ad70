/*
 * Keeps a rules engine and a card table in step so that a deal can be played by touch or by key.
 * Taps, drops and automatic moves are checked against the engine and then meet in Play, which
 * changes the engine first, the table second, and ends by looking for a finished deal. Stock
 * gestures change both sides directly. Until NewDeal has built an engine, the card and stock
 * handlers return without doing anything.
 */
#include "app/stage/StandInStageController.h"

#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "engine/Solitaire.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"
#include "shell/GameSettings.h"
#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StageView.h"

namespace App {

using SolitaireEngine::ContractCommand;

namespace {
// Fills only the diagonal and what lies right of it: row 0 reads 1000000 and row 1 is a blank
// followed by 100000. Column c thus gets c zeros and then a single 1, which makes 28 marks over
// the seven columns.
IViewBaseCommands::DealContract DealPattern() {
    IViewBaseCommands::DealContract contract;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            contract[r][c].assign(1, r < c ? '0' : (r == c ? '1' : ' '));
    return contract;
}

// Without a movement manager the request is dropped, so callers need no check of their own.
void Speed(SmoothMovementManager::Speed speed) {
    if (auto* speeds = SmoothMovementManager::instance()) speeds->SetSpeed(speed);
}
}  // namespace

StandInStageController::StandInStageController(SolitaireStageViewHelperClass& view,
                                               CardItemsDeck& deck, std::filesystem::path assetsDir)
    : view_(&view),
      deck_(&deck),
      assetsDir_(std::move(assetsDir)),
      stage_(std::make_unique<StageView>(&view, &deck)) {}

// Defined here because the header only forward-declares the engine and StageView, and unique_ptr
// needs the complete types to delete them.
StandInStageController::~StandInStageController() = default;

void StandInStageController::Start() {
    view_->manager = this;
    deck_->manager = this;
    // Nothing to resume: the table is live from the first deal.
    view_->links.loadSuccess = true;
    // The handler captures this, so the returned token is kept for OnDestroy to unsubscribe with.
    keys_ = engine().inputEvent.Subscribe([this](const Platform::InputEvent& e) {
        if (e.kind != Platform::InputEvent::Kind::KeyDown) return;
        switch (e.key) {
            case 'n':
                NewDeal();
                break;
            case 'r':
                Restart();
                break;
            case 'h':
                Hint();
                break;
            case 'a':
                AutoComplete();
                break;
            default:
                break;
        }
    });
    NewDeal();
}

void StandInStageController::OnDestroy() {
    if (keys_) engine().inputEvent.Unsubscribe(keys_);
    // Cleared only if still ours, so a controller that has taken over the view or the deck in the
    // meantime stays connected.
    if (view_ && view_->manager == this) view_->manager = nullptr;
    if (deck_ && deck_->manager == this) deck_->manager = nullptr;
    if (solitaire_) solitaire_->SetTableReader(nullptr);
}

// Every failure returns before the table or the engine is touched, so a deal already in play
// survives a bad file.
bool StandInStageController::NewDeal() {
    const Platform::Resources resources(assetsDir_);
    const auto text = resources.LoadText("deals/OneCard.txt");
    if (!text) return false;
    SolutionAsset asset(*text);
    const auto pair = asset.Get();
    if (!pair.ok()) {
        Platform::Log::Error("No deal to play: {}", pair.error());
        return false;
    }
    // The first half of the pair is the deck, the second its solution; both must parse before the
    // old cards go.
    auto deck = CalendarParser::DeckParse(pair.value()[0]);
    auto solution = CalendarParser::SolutionCommandsParse(pair.value()[1]);
    if (!deck.ok() || !solution.ok()) {
        Platform::Log::Error("The deal file holds a pair that does not parse");
        return false;
    }
    view_->RemoveCards();
    if (solitaire_) solitaire_->SetTableReader(nullptr);
    solitaire_ = std::make_unique<SolitaireEngine::Solitaire>(std::move(deck.value()),
                                                              std::move(solution.value()));
    solitaire_->SetTableReader(view_);
    won_ = false;
    const auto holders = solitaire_->GetStackHolderId();
    // The pile ids and starting cards come from the engine just built, so this has to follow its
    // creation.
    stage_->Init(holders.NULL_CARD(), holders.DECK_STACK_HOLDER(),
                 {holders.foundationStackHolder.begin(), holders.foundationStackHolder.end()},
                 {holders.tableauStackHolder.begin(), holders.tableauStackHolder.end()},
                 solitaire_->GetStartingCards(), DealPattern());
    return true;
}

// Reuses the current engine instead of loading a pair, which is what keeps the deal the same.
// Clearing won_ lets a second win be noticed.
void StandInStageController::Restart() {
    if (!solitaire_) return;
    solitaire_->Restart();
    won_ = false;
    stage_->Restart(solitaire_->GetStartingCardsId(), nullptr);
}

void StandInStageController::Hint() {
    if (!solitaire_ || view_->isDealingCards()) return;
    for (const ContractCommand& hint : solitaire_->GetHints()) {
        // Hints of other kinds are skipped, and the first move found ends the search. Only the
        // table acts it out: the engine is not told, so nothing is played.
        if (hint.action != ContractCommand::State::Move) continue;
        Speed(SmoothMovementManager::Speed::Hint);
        stage_->MoveCard(hint.idFrom, hint.idTo, true, true);
        stage_->BlinkCard(hint.idTo);
        return;
    }
}

void StandInStageController::AutoComplete() {
    Speed(SmoothMovementManager::Speed::AutoComplete);
    view_->AutoMoveCard();
}

// Checks neither the engine pointer nor the rules: callers must have an engine and a target it has
// accepted.
void StandInStageController::Play(std::int32_t id, std::int32_t to) {
    const auto before = view_->FindCardItem(id);
    solitaire_->Move(id, to);
    stage_->MoveCard(id, to, true, false);
    if (before && before->parentId != -1) {
        const auto under = view_->FindCardItem(before->parentId);
        // An empty pile's root and a card already face up need no turning. Any other card is
        // turned in the engine and on the table alike, or the two would disagree.
        if (under && !under->isRoot && !under->isOppened) {
            solitaire_->TurnCard(under->Id);
            stage_->TurnCard(under->Id, true);
        }
    }
    AfterMove();
}

bool StandInStageController::PlayToBetterPlace(std::int32_t id) {
    const int to = solitaire_->GetBetterPlace(id);
    // The null card id is the engine's answer for no place to go.
    if (to == solitaire_->GetStackHolderId().NULL_CARD()) return false;
    Play(id, to);
    return true;
}

// Automatic moves come back here through Play, so activeAutoMove keeps a run in progress from
// being started again.
void StandInStageController::AfterMove() {
    // Every card in sight and nothing left to draw: the table finishes the deal by itself.
    if (!won_ && !view_->activeAutoMove && solitaire_->IsCommunityHasAllOpenCard() &&
        !solitaire_->IsComplete())
        AutoComplete();
    if (won_ || !solitaire_->IsComplete()) return;
    // Set before the delayed deal is queued, so another call during the two seconds does not queue
    // a second one; NewDeal clears it.
    won_ = true;
    view_->StopAutoMove();
    Invoke("next deal", 2.0, [this] { NewDeal(); });
}

void StandInStageController::OnClickCard(std::int32_t id, std::int32_t) {
    if (!solitaire_) return;
    Speed(SmoothMovementManager::Speed::Move);
    // With tap-to-move off the search is never made, so the card shakes just as it does when no
    // place is found.
    if (!Shell::GameSettings::Instance().isAutoTapMoveSet || !PlayToBetterPlace(id))
        stage_->ShakeCard(id);
}

void StandInStageController::OnAutoMoveCard(std::int32_t id, std::int32_t) {
    if (!solitaire_) return;
    // Only foundations: with every card face up each column runs downwards, so its top is
    // always the next card some foundation needs, and column-to-column moves would only
    // shuffle the table.
    for (int foundation : solitaire_->GetStackHolderId().foundationStackHolder) {
        // An empty foundation yields its own root id, so an ace is tested against the root itself.
        const int to = view_->TopOf(foundation);
        if (solitaire_->CanAttach(id, to)) {
            Play(id, to);
            return;
        }
    }
}

void StandInStageController::OnDropCard(std::int32_t id, std::int32_t parent_id,
                                        const std::vector<std::int32_t>& nearest_cards_id,
                                        CardItem*) {
    if (!solitaire_) return;
    Speed(SmoothMovementManager::Speed::Move);
    // Candidates are tried in the order given, and the first legal one wins.
    for (std::int32_t candidate : nearest_cards_id) {
        if (solitaire_->CanAttach(id, candidate)) {
            Play(id, candidate);
            return;
        }
    }
    // Back where it came from.
    stage_->MoveCard(id, parent_id, true, false);
}

void StandInStageController::OnClickDeck() {
    if (!solitaire_ || view_->isDealingCards()) return;
    Speed(SmoothMovementManager::Speed::Move);
    const int draws = Shell::GameSettings::Instance().isOneCardSet ? 1 : 3;
    // A short stock ends the loop early: in three-card mode with two cards left, two are drawn.
    for (int i = 0; i < draws && !solitaire_->IsDeckEmpty(); ++i) {
        solitaire_->ShiftDeck();
        stage_->ShiftDeck(true);
    }
}

void StandInStageController::OnTurnDeck() {
    if (!solitaire_ || view_->isDealingCards()) return;
    // The waste root being its own top means the waste is empty, so there is nothing to turn back.
    if (view_->TopOf(SolitaireStageViewHelperClass::WASTE_ROOT) ==
        SolitaireStageViewHelperClass::WASTE_ROOT)
        return;
    Speed(SmoothMovementManager::Speed::Move);
    solitaire_->ReverseDeck(false);
    stage_->TurnDeck(true);
}


}  // namespace App
