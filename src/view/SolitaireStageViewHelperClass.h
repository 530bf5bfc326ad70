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
#include <vector>

#include "engine/Card.h"
#include "engine/IDebugGame.h"
#include "engine/ITableReader.h"
#include "engine/PileId.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "view/ICardItemActions.h"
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

// The table on screen: the registry of card objects by id, the deal, every move, turn, shake and
// hint of a card, the spacing of long columns, the card scale, the auto-complete loop, and the
// sink of the cards' gestures, which it reports to the stage controller. It never changes the
// engine; the rules read the table through it (ITableReader), as the player sees it.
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

    // Set in the scene.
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
    // The frame laid over the place a hint flies to or a dragged card would land on; hidden
    // the rest of the time.
    Platform::UI::RectTransform* placeHighlight = nullptr;

    // Lays the highlight frame over `place` (a card or an empty pile's root), under the pile
    // of `moving`, the card flying or dragged there; nullptr hides it. Nothing changes when it
    // already lies there.
    void ShowPlaceHighlight(CardItem* place, CardItem* moving = nullptr);
    // The card or pile the dragged card would land on now (the nearest the rules allow), or
    // nullptr.
    CardItem* DropTargetOf(CardItem* dragged) const;

    // The stage controller; the match and display hooks.
    ICardActions* manager = nullptr;
    ViewLinks links;

    std::unique_ptr<CardItemsBuilder> builder;
    // Every card and every root of the table, by card id or pile id.
    std::map<std::int32_t, CardItem*> cardsOnStage;
    DealContract dealContract{};

    bool isNewGame = false;
    float maxRadiusToAttach = 90;
    std::int32_t _curGoldCard = 1;
    std::int32_t _curRedCard = 1;
    // The next deal is the same deal dealt again: it keeps the specials the record holds.
    bool keepSpecials_ = false;
    std::vector<CardItem*> tempItemList;
    CardItem* lastParent = nullptr;
    CardItem* clickedLast = nullptr;
    std::vector<Platform::Handle<CardItem>> blinkCards;
    std::vector<CardItem*> cardItemAutoMove;
    bool activeAutoMove = false;
    // Picks the special cards; seed it for a repeatable choice.
    std::mt19937 random{std::random_device{}()};
    // A special card that paid its reward becomes an ordinary card for the rest of the deal,
    // in the player record too, so neither an undo and a second turn, nor a restart, nor a
    // resume pays it again.
    void SpendSpecialCard(CardItem& card);

    const std::vector<CardItem*>& GetTableuStacks() const { return tableuStacks; }
    const std::vector<CardItem*>& GetFoundationStacks() const { return foundationStacks; }
    CardItemsDeck* GetDeckContainer() const { return deckContainer; }
    CardItem* GetStockStack() const { return stockStack; }
    CardItem* GetDeckStack() const { return containerStack; }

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
    void StartDeal(const DealContract& contract, double waitTime, std::function<void()> callback);
    void DealOneCard(CardItem* card, CardItem* cardTo, bool isFaceUp);
    // True from the start of a deal routine until its cards are dealt.
    bool isDealingCards() const { return dealing_; }
    // Lays the rest of the deal in progress down at once (the cards in flight land) and ends
    // it as its last card would; nothing when no deal runs. A press or a key during a deal
    // does this before it is applied, so a player never waits for the deal to play out.
    void FinishDeal();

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
    CardItem* getCardById(std::int32_t id) const;
    CardItem* FindCardItemObject(std::int32_t id) const;
    bool hasCardById(std::int32_t id) const { return cardsOnStage.count(id) != 0; }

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
    std::vector<CardItem*> GetCardAutoMove() const;
    void AutoMoveCard();
    void StopAutoMove() { activeAutoMove = false; }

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
    std::vector<std::int32_t> getNearestCards(CardItem* card) const;
    // The exposed object of each foundation 1..4 then each column 1..7.
    std::vector<CardItem*> getChildestCardsInStage() const;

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
    Platform::Routine DealCards(DealContract contract, double waitTime,
                                std::function<void()> callback);
    Platform::Routine AutoMoveRoutine(std::uint64_t generation);
    Platform::Routine SettleHint(CardItem* card);
    void InitRoot(CardItem* root, std::int32_t id);
    void RegisterRoots();
    bool IsLive(const CardItem* card) const;

    // The steps of a deal: the shields go up and the marks are cleared, one cell of the pattern
    // is dealt (false when it holds no card), the special cards are chosen and the shields come
    // down.
    void BeginDeal();
    bool DealCell(int cell, bool animate);
    void EndDeal();

    Platform::RoutineHandle dealRoutine_;
    // The deal in progress: its pattern, the next cell (column by column) and its end's call.
    DealContract dealPattern_;
    int dealCell_ = 0;
    bool dealBegun_ = false;
    std::function<void()> dealDone_;
    std::uint64_t pressSubscription_ = 0;
    std::uint64_t keySubscription_ = 0;
    Platform::Handle<CardItem> highlighted_;
    Platform::RoutineHandle autoRoutine_;
    std::uint64_t autoGeneration_ = 0;
    bool dealing_ = false;
    // The pile a landing card came from, for the landing's spacing pass and save.
    CardItem* lastLeftRoot_ = nullptr;
    // Set once the running dance's end has been handled (or given up).
    std::shared_ptr<bool> danceFinished_;
};
