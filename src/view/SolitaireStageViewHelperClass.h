#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/Card.h"
#include "engine/IDebugGame.h"
#include "engine/ITableReader.h"
#include "engine/PileId.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "view/CardRegistry.h"
#include "view/ICardItemActions.h"
#include "view/TableAutoComplete.h"
#include "view/TableDealer.h"
#include "view/TableDropTargets.h"
#include "view/ViewLinks.h"

class CardItem;
#include "view/CardItemsBuilder.h"
class CardItemsDeck;
class DanceIniter;
class ICardActions;
class SmoothMovementManager;
class SmartOrientationStage;
namespace Platform::UI {
class Image;
class RectTransform;
}  // namespace Platform::UI

// The table on screen: every move, turn, shake and hint of a card, the spacing of long columns,
// the card scale, and the sink of the cards' gestures, which it reports to the stage
// controller. The registry of card objects by id (CardRegistry), the deal (TableDealer), the
// auto-complete loop (TableAutoComplete) and the drop targets (TableDropTargets) are parts of
// their own. It never changes the engine; the rules read the table through it (ITableReader),
// as the player sees it.
//
// One per stage, on the object "Stage Vew Helper". Main thread only.
class SolitaireStageViewHelperClass : public Platform::Component,
                                      public ICardItemActions,
                                      public SolitaireEngine::ITableReader,
                                      public SolitaireEngine::IDebugGame {
public:
    using DealContract = std::array<std::array<std::string, 7>, 7>;

    static constexpr float rangeBetweenOpenCard = -90;
    static constexpr float rangeBetweenCloseCard = -40;
    static constexpr int goldCard = 2;
    static constexpr int redCard = 3;
    static constexpr std::int32_t WASTE_ROOT = SolitaireEngine::PileId::Waste;
    static constexpr std::int32_t DECK_PIVOT = SolitaireEngine::PileId::Stock;

    // The one on the stage: the registered one, else found by its object's name.
    static SolitaireStageViewHelperClass* instance();

    // The table's objects, made by the scene and handed over once with Attach.
    struct Parts {
        CardItem* originCard = nullptr;
        CardItemsDeck* deckContainer = nullptr;
        std::vector<CardItem*> foundationStacks;
        std::vector<CardItem*> tableuStacks;
        CardItem* stockStack = nullptr;
        CardItem* containerStack = nullptr;
        SmoothMovementManager* movementManager = nullptr;
        SmartOrientationStage* smartOrientation = nullptr;
        // The win celebration.
        DanceIniter* dance = nullptr;
        Platform::UI::Image* bg = nullptr;
        Platform::UI::RectTransform* touchPoint = nullptr;
        Platform::UI::RectTransform* sizeCardPortrait = nullptr;
        Platform::UI::RectTransform* sizeCardLandSpace = nullptr;
        // The object cards are re-parented under while they are gathered for a restart.
        Platform::GameObject* gatherParent = nullptr;
        // The frame laid over the place a hint flies to or a dragged card would land on;
        // hidden the rest of the time.
        Platform::UI::RectTransform* placeHighlight = nullptr;
    };
    // Takes the scene's objects; called once, before the first deal.
    void Attach(Parts parts) { parts_ = std::move(parts); }
    const Parts& parts() const { return parts_; }

    // Lays the highlight frame over `place` (a card or an empty pile's root), under the pile
    // of `moving`, the card flying or dragged there; nullptr hides it. Nothing changes when it
    // already lies there.
    void ShowPlaceHighlight(CardItem* place, CardItem* moving = nullptr) {
        dropTargets_.Highlight(place, moving);
    }
    // The card or pile the dragged card would land on now (the nearest the rules allow), or
    // nullptr.
    CardItem* DropTargetOf(CardItem* dragged) const { return dropTargets_.TargetOf(dragged); }

    // The stage controller; the match and display hooks.
    void SetManager(ICardActions* actions) { manager_ = actions; }
    ICardActions* Manager() const { return manager_; }
    ViewLinks links;

    // Every card and every root of the table, by card id or pile id.
    const CardRegistry& Registry() const { return registry_; }
    // Where a dragged card may land; its radius follows the columns' spacing at each deal.
    TableDropTargets& DropTargets() { return dropTargets_; }
    const TableDropTargets& DropTargets() const { return dropTargets_; }

    // True from a deal until the player's first tap or drag on it.
    bool IsNewGame() const { return isNewGame_; }
    void SetNewGame(bool fresh) { isNewGame_ = fresh; }
    // The card being dragged, or null.
    CardItem* Dragged() const { return clickedLast_; }
    // The hint's cards, marked by HighlightCard until UnblinkAll.
    const std::vector<Platform::Handle<CardItem>>& BlinkCards() const { return blinkCards_; }
    // Picks the special cards; seed it for a repeatable choice.
    std::mt19937& SpecialsRandom() { return dealer_.SpecialsRandom(); }
    // A special card that paid its reward becomes an ordinary card for the rest of the deal,
    // in the player record too, so neither an undo and a second turn, nor a restart, nor a
    // resume pays it again.
    void SpendSpecialCard(CardItem& card);

    const std::vector<CardItem*>& GetTableuStacks() const { return parts_.tableuStacks; }
    const std::vector<CardItem*>& GetFoundationStacks() const { return parts_.foundationStacks; }
    CardItemsDeck* GetDeckContainer() const { return parts_.deckContainer; }
    CardItem* GetStockStack() const { return parts_.stockStack; }
    CardItem* GetDeckStack() const { return parts_.containerStack; }

    // Builds and deals a new table.
    void Init(std::int32_t null_card, std::int32_t deck_stack_holder,
              const std::vector<std::int32_t>& foundation_stack_holder,
              const std::vector<std::int32_t>& tableau_stack_holder,
              const std::vector<SolitaireEngine::Card>& startingCards,
              const DealContract& deal_contract);
    // Gathers every card onto the stock in `originCards` order (the first on top) and deals the
    // same deal again, with the special cards it still holds (none is drawn anew: a special
    // card pays once per deal); `callback` runs when the deal is done.
    void Reset(const std::vector<std::int32_t>& originCards, std::function<void()> callback);
    // The deal routine's entry: deals `contract` from the stock after `waitTime` seconds.
    void StartDeal(const DealContract& contract, double waitTime, std::function<void()> callback) {
        dealer_.Start(contract, waitTime, std::move(callback));
    }
    void DealOneCard(CardItem* card, CardItem* cardTo, bool isFaceUp) {
        dealer_.DealOneCard(card, cardTo, isFaceUp);
    }
    // True from the start of a deal routine until its cards are dealt.
    bool isDealingCards() const { return dealer_.Dealing(); }
    // Lays the rest of the deal in progress down at once (the cards in flight land) and ends
    // it as its last card would; nothing when no deal runs. A press or a key during a deal
    // does this before it is applied, so a player never waits for the deal to play out.
    void FinishDeal() { dealer_.Finish(); }

    // Puts `cardFrom` (with everything on it) on `cardTo`; flown with `animation`, when
    // `action` runs on landing.
    void MoveCard(CardItem* cardFrom, CardItem* cardTo, bool animation,
                  std::function<void()> action);
    void attachCard(CardItem* card, CardItem* cardTo);
    void setOffset(CardItem* cardFrom, CardItem* cardTo, glm::vec2 offset);
    glm::vec2 GetOffset(const CardItem* cardTo) const;
    void updateOffset(CardItem* card, bool anim);
    void SetTopLayerFor(CardItem* card);
    // Flies `cardFrom` to `cardTo` and puts it back on `parentCard` (a hint).
    void ShowMoveHint(CardItem* cardFrom, CardItem* cardTo, CardItem* parentCard);
    void TurnCard(CardItem* card, bool isOpen);
    void ShakeCard(CardItem* card);
    // Marks `card` and what lies on it as the hint's (blinkCards) and shakes it again every
    // kHintShakeSeconds until UnblinkAll.
    void HighlightCard(CardItem* card);
    static constexpr double kHintShakeSeconds = 10;
    // Fails with "Can't blink card is null!" for a missing card.
    void blinkStack(CardItem* card, bool b);
    // Ends the hint's shakes and empties blinkCards (logging a card that is gone).
    void UnblinkAll();

    // Fails (std::out_of_range "Can't find card with id <id>") on an unknown id.
    CardItem* getCardById(std::int32_t id) const { return registry_.Get(id); }
    CardItem* FindCardItemObject(std::int32_t id) const { return registry_.Find(id); }
    bool hasCardById(std::int32_t id) const { return registry_.Has(id); }

    // Destroys every card (roots stay) and empties the registry; stops the auto-complete loop.
    void RemoveCards();
    void ResetView();
    // The stage controller's show-money flag changed: every card re-tints its back.
    void SetShowMoney(bool show);
    void SetActiveCards(bool isActive);
    void UpdateViewSettings();
    void ChangeCardFace();
    // Every card (and the template) takes its pictures again, after they were drawn anew.
    void RefreshCardPictures();

    // Hands the table to the win celebration: the full shield up, the table's cards hidden,
    // the dance started from the four foundations. `action` runs once, when the dance ends
    // or at the first tap on the shield, whichever comes first; either way the shields come
    // down. The table's cards stay hidden until the next deal or restart shows its cards.
    void ShowDance(std::function<void()> action);
    // Ends a running dance at once without its end action (a new deal or a restart takes the
    // table); RemoveCards and Reset call it.
    void StopDance();

    // The auto-complete loop: plays the exposed column cards until nothing is left to play,
    // the loop is stopped, or a new deal, a restart or the end of the table begins.
    std::vector<CardItem*> GetCardAutoMove() const { return autoComplete_.Exposed(); }
    void AutoMoveCard() { autoComplete_.Start(); }
    void StopAutoMove() { autoComplete_.Stop(); }
    bool AutoMoveActive() const { return autoComplete_.Active(); }

    // Card size for the orientation, from the scene's two size rectangles.
    glm::vec2 ConvertSizeCard(bool isPortrait) const;
    void ScaleCard(bool isPortrait);
    static float RatioResolution();
    // How far, in the cards' own units, the cards on column `root` may step down below its
    // bottom card before the last one would reach the display's bottom band (or the screen's
    // edge); none when the column is not on a canvas yet.
    std::optional<float> ColumnDropRoom(const CardItem& root) const;
    void SetDistanceBetweenCard(bool resetLength);

    // ICardItemActions and the other presses.
    void pressByCard(CardItem* targetCard) override;
    void clickByCard(CardItem* clicked) override;
    void startDragCard(CardItem* clicked) override;
    void dragCard(glm::vec2 position) override;
    void endDragCard(CardItem* clicked) override;
    void pressByDeck();
    void pressByVoid();
    void touchAnywhere();
    // Drop candidates for a dragged card: the exposed objects of the other foundations and
    // columns within maxRadiusToAttach, nearest first.
    std::vector<std::int32_t> getNearestCards(CardItem* card) const {
        return dropTargets_.Nearest(card);
    }
    // The exposed object of each foundation 1..4 then each column 1..7.
    std::vector<CardItem*> getChildestCardsInStage() const { return dropTargets_.Exposed(); }

    // ITableReader: the table as it is shown.
    std::optional<SolitaireEngine::TableItem> FindCardItem(int id) const override;
    int TopOf(int rootId) const override;

    // IDebugGame: every card as the table shows it, in the engine's listing form (the stock
    // counted from the card drawn next), sorted by id, so a check can compare the two.
    std::vector<SolitaireEngine::IDebugCardInfo> GetAllCards() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopBlinks();
    static constexpr const char* kHintShakeCall = "hintShake";
    Platform::Routine SettleHint(CardItem* card);
    void InitRoot(CardItem* root, std::int32_t id);

    Parts parts_;
    ICardActions* manager_ = nullptr;
    CardRegistry registry_;
    TableDealer dealer_{*this};
    TableAutoComplete autoComplete_{*this};
    TableDropTargets dropTargets_{*this};
    std::unique_ptr<CardItemsBuilder> builder_;
    DealContract dealContract_{};
    bool isNewGame_ = false;
    CardItem* lastParent_ = nullptr;
    CardItem* clickedLast_ = nullptr;
    std::vector<Platform::Handle<CardItem>> blinkCards_;
    std::uint64_t pressSubscription_ = 0;
    std::uint64_t keySubscription_ = 0;
    // The pile a landing card came from, for the landing's spacing pass and save.
    CardItem* lastLeftRoot_ = nullptr;
    // Set once the running dance's end has been handled (or given up).
    std::shared_ptr<bool> danceFinished_;
};
