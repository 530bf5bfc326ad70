#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ContractCommand.h"
#include "match/CommandBuilder.h"
#include "match/CommandExecutor.h"
#include "match/ContinueModeGame.h"
#include "match/IManagerBaseCommands.h"
#include "match/ManagerLogic.h"
#include "match/SolutionReplay.h"
#include "match/StageManagerEndOfDeal.h"
#include "match/WinnableWatch.h"
#include "platform/core/Component.h"
#include "platform/core/HookTable.h"
#include "platform/events/Event.h"
#include "platform/text/Translate.h"
#include "view/CardItem.h"
#include "view/ICardActions.h"
#include "view/IHUDActions.h"
#include "view/IViewBaseCommands.h"

namespace SolitaireEngine {
class Solitaire;
class ITableReader;
}  // namespace SolitaireEngine
namespace Platform {
class Resources;
}
class CommandListUpdater;
class IStageHud;

// Runs the deal on the table: owns the engine of the current deal, the undo stack, the command
// builder and the match logic; turns the player's taps, drops and stock presses into undoable
// commands; gives hints, counts time, offers automatic completion and detects the win.
//
// The end of a deal (StageManagerEndOfDeal) and the solution replay (SolutionReplay) are parts
// of their own that play on this stage; the stage keeps their entry points.
//
// The single scene object of the stage, named "StageManager". The scene builder sets the
// viewer, the display, the list player, the table reader and the view hooks before the first
// deal; every one of them may be missing in a test, in which case its part is skipped. Main
// thread only.
class StageManager : public Platform::Component,
                     public ICardActions,
                     public IHUDActions,
                     public IManagerBaseCommands {
public:
    // How fast the view flies cards for the action at hand; the scene builder maps these onto
    // the movement manager's speeds.
    enum class Speed { Move, Deck, Undo, Hint, AutoComplete, Solution1x, Solution2x, Solution3x };

    // What the controller needs of the table view beyond IViewBaseCommands. An empty hook does
    // nothing; hookTable() says which ones the booted game must set.
    struct ViewHooks {
        // The view object of a card or pile root by id (the view helper's cardsOnStage).
        std::function<CardItem*(std::int32_t)> findCardItem;
        // Removes every card object from the table before a new deal.
        std::function<void()> removeCards;
        // Stops the view's running motions and attention effects (a new deal or a replay).
        std::function<void()> resetView;
        // The stock's picture: true the refresh picture, false the lock.
        std::function<void(bool)> setDeckImage;
        // Starts the view's auto-complete loop, which plays the cards through AutoMoveCard.
        std::function<void()> startAutoMove;
        std::function<void(Speed)> selectSpeed;
        // Hands the table to the win celebration, which runs its argument when it ends. Empty
        // runs the argument at once.
        std::function<void(std::function<void()>)> showDance;

        Platform::HookTable hookTable() const {
            using Platform::Required;
            return {"StageManager::ViewHooks",
                    {Required("findCardItem", findCardItem), Required("removeCards", removeCards),
                     Required("resetView", resetView), Required("setDeckImage", setDeckImage),
                     Required("startAutoMove", startAutoMove), Required("selectSpeed", selectSpeed),
                     Required("showDance", showDance)}};
        }
    };

    static constexpr std::int32_t NULL_CARD = -1;
    static constexpr std::int32_t DRAW_STEP = -99;

    // The scene's object: the one set when it woke, else looked up by the name "StageManager";
    // null when there is none.
    static StageManager* Instance();
    static Platform::Event<bool> OnSetCashTypeEvent;
    static bool showMoney;

    StageManager();
    ~StageManager() override;

    // --- set by the scene builder -------------------------------------------------------------
    // The display, the table view, the list player, where the rules read the table (the view
    // helper; null keeps the engine's own table) and the deal files (null takes the running
    // game's resources). Each may be null.
    void SetHud(IStageHud* display) { hud_ = display; }
    void SetViewer(IViewBaseCommands* viewer) { viewer_ = viewer; }
    void SetCommandUpdater(CommandListUpdater* updater) { commandUpdater_ = updater; }
    void SetTableReader(const SolitaireEngine::ITableReader* reader) { tableReader_ = reader; }
    void SetResources(const Platform::Resources* files) { resources_ = files; }
    IStageHud* Hud() const { return hud_; }
    IViewBaseCommands* Viewer() const { return viewer_; }
    CommandListUpdater* CommandUpdater() const { return commandUpdater_; }
    // What the controller needs of the table view beyond IViewBaseCommands; set once by the
    // scene builder.
    ViewHooks view;
    // Used once, instead of the random draw, by the next deal drawn from a file: the 0-based
    // pair of the current draw mode's file.
    void SetNextDealPair(std::optional<int> pair) { dealPairIndex_ = pair; }
    // Tests of the stock's edge cases deal stored lines of fewer than 52 cards
    // (CalendarParser::PartialDeckParse); the game never sets it.
    void SetDealPartialPacks(bool partial) { dealPartialPacks_ = partial; }
    // The number (0-based) of the pair in play in the draw mode's deal file; none when the deal
    // is not from the file.
    std::optional<int> dealtPairIndex() const { return dealtPair_; }

    // --- state --------------------------------------------------------------------------------
    // Runs once per deal, when the win has been counted (time bonus, statistics). What follows
    // the win on screen hangs on it.
    Platform::Event<> OnGameCompletedEvent;

    // The engine of the deal on the table; null before the first deal.
    SolitaireEngine::Solitaire* GetSolitaire() const { return solitaire_.get(); }
    // The deal's engine goes, as before a program's first deal (a relaunch in a test).
    void DropEngine();
    ManagerLogic& GetManagerLogic() { return managerLogic_; }
    const ManagerLogic& GetManagerLogic() const { return managerLogic_; }
    // The undo stack.
    ManagerUtils::CommandExecutor& Executor() { return executor_; }
    const ManagerUtils::CommandExecutor& Executor() const { return executor_; }
    ManagerUtils::CommandBuilder* GetCommandBuilder() const { return commandBuilder_.get(); }
    // Whether the deal can still be won from the table, kept up by a worker after each move;
    // null before the first deal.
    ManagerUtils::WinnableWatch* Winnable() const { return winnable_.get(); }
    // The controller's dealing mark: set while the display restarts the deal or the shell
    // deals one, when the table takes no gesture.
    void SetDealing(bool dealing) { isDealing_ = dealing; }
    bool IsDealing() const { return isDealing_; }
    const IViewBaseCommands::DealContract& GetDealContract() const { return dealContract_; }

    // --- ICardActions -------------------------------------------------------------------------
    void OnClickCard(std::int32_t id, std::int32_t parent_id) override;
    void OnDropCard(std::int32_t id, std::int32_t parent_id,
                    const std::vector<std::int32_t>& nearest_cards_id, CardItem* cardItem) override;
    void OnClickDeck() override;
    void OnTurnDeck() override;
    void OnClickAnywhere() override;
    // The view's auto-complete loop: plays the card whatever the tap-to-move setting says.
    void OnAutoMoveCard(std::int32_t id, std::int32_t parent_id) override {
        AutoMoveCard(id, parent_id);
    }
    // A press on the stock area, decided once: a draw while the stock holds cards, a recycle
    // when it is empty, never both.
    void OnPressDeck();

    // --- IHUDActions --------------------------------------------------------------------------
    void OnBackToMenuPressed() override;
    void OnOptionsPressed() override;
    void OnSkinShopPressed() override;
    void OnSolutionPressed() override { replay_.OnSolutionPressed(); }
    void OnNewGamePressed() override;
    void OnRestartPressed() override;
    // Every card is on the foundations: the win is seen or about to be, and the next deal
    // comes from its result window.
    bool DealIsWon() override;
    void OnHintsPressed() override;
    void OnUndoPressed() override;
    void OnMagicBanPressed() override;
    void OnLuckPanelPressed() override;
    bool CheckCanUndoCommands() override { return executor_.HasCommands(); }
    bool CheckCanRedoCommands() override { return executor_.CanRedo(); }
    // The step the last undo took back, played again at the undo's speed; it counts a move as
    // the undo did.
    void OnRedoPressed() override;
    bool CanAutoComplete() override;
    void OnNoUsefulHintsPressed() override { endOfDeal_.OnNoUsefulHintsPressed(); }
    void OnExitSolution() override { replay_.OnExitSolution(); }
    void OnMagicWandLift(std::int32_t id) override;
    void PlayMagicWandCard(std::int32_t id, std::int32_t parent_id) override;

    // --- IManagerBaseCommands -----------------------------------------------------------------
    void Move(std::int32_t idFrom, std::int32_t idTo) override;
    void TurnCard(std::int32_t id) override;
    void ShiftDeck() override;
    void UndoShiftDeck() override;
    void ReverseDeck(bool isOpenCard) override;
    void Score(std::int32_t score) override;
    void ShowAddScoreAni(std::int32_t whereID, std::int32_t value) override;
    void SetThronCardMove(std::int32_t id, bool isMoved) override;
    void SetCommunityCardMove(std::int32_t id, bool isMoved) override;

    // --- own operations -----------------------------------------------------------------------
    // A new deal: the table is cleared now and dealt at the end of the frame.
    void OnNewGame();
    // The same deal again from its start.
    void OnRestartGame();
    void OnPause() {}
    std::vector<SolitaireEngine::ContractCommand> GetHints();
    // The moves the hint button shows now: the next move of a known winning line, else the
    // plain hints; empty when there is no useful move.
    std::vector<SolitaireEngine::ContractCommand> HintsShown();
    bool HasHint() override { return !GetHints().empty(); }
    // The card of a random hint; NULL_CARD when there is none.
    std::int32_t GetRandomHint();
    void ResetAllowAutoComplete(bool allow) { managerLogic_.isAllowAutoComplete = allow; }
    // 0.7 s from now, hides the auto-complete offer again unless it still holds (after an undo
    // or a wand move).
    void VisibleButtonComplete() override;
    void OnAuto() override;
    void SetCashType(bool value);
    // The auto-complete loop's move: card `id` (lying on `parent_id`) to its better place,
    // whatever the tap-to-move setting says. False, changing nothing, when it has none.
    bool AutoMoveCard(std::int32_t id, std::int32_t parent_id);
    // The preferences mark of a win whose daily progress and win task are not yet counted.
    static constexpr const char* kWinOwedKey = "WinOwed";
    // The win: counts it (time bonus, won flag, statistics) and raises OnGameCompletedEvent.
    // Runs half a second after the last King lands, once per deal.
    void OnGameCompleted() { endOfDeal_.OnGameCompleted(); }
    // Empties the undo stack and the list player, stops attention effects and the view's motion.
    void ResetActivity();
    void GeneralNewGame();
    void GeneralRestartGame();

    // Selects how fast the view flies the cards of what follows.
    void SelectSpeed(Speed speed);

    // --- the match save's restore -------------------------------------------------------------
    // The command of one saved step, built like the live one: kind 1 a draw of step.parentID
    // cards, 2 a recycle, 0 a card move (with the turn of what it uncovered).
    ManagerUtils::CommandPtr CreateCommand(int kind, const DataCardResume& step);
    // Rebuilds the undo stack from the saved steps, in order, on the engine's own table (the
    // view is laid out from the saved layout afterwards): each step's command is executed and
    // pushed, the engine following it; scores are not paid again. A draw step is corrected to
    // the cards it can really have drawn (older saves record 3 for a short stock). Returns the
    // number of recycles among the steps, or -1 (logged) at the first step the table cannot
    // take, leaving the stack and the engine partly rebuilt.
    int RebuildUndoStack(std::vector<DataCardResume>& steps);
    // Lays the engine's table out as `layout` (groups in ContinueModeGame::LayoutRoots() order);
    // every card on a foundation counts as paid.
    void SetEngineLayout(const std::vector<DataCardResumeGroup>& layout);

    // --- end of deal, solution replay, leaving the table -------------------------------------
    // The end of the deal on the table; the entry points below hand over to it and to the
    // solution replay.
    StageManagerEndOfDeal& EndOfDeal() { return endOfDeal_; }
    // Plays the rewarded video of a placement: `finish` once it was watched, `error` when it
    // could not be shown or was cut short. Unset, the services hub plays it (and with no hub,
    // straight to `error`).
    void SetRewardVideoPlayer(StageManagerEndOfDeal::VideoPlayer player) {
        endOfDeal_.SetVideoPlayer(std::move(player));
    }
    // After the win window: the card dance when the congratulation setting is on, then (or at
    // once) OnGameCompletedAction.
    void OnCardDance() { endOfDeal_.OnCardDance(); }
    // Opens the result window.
    void OnGameCompletedAction() { endOfDeal_.OnGameCompletedAction(); }
    // The result window: score, time and moves beside the bests of the game type, and "New
    // Game" leading to OnWinDealGame.
    void PopUpReturnToMenu() { endOfDeal_.PopUpReturnToMenu(); }
    // "New Game" of the result window: the post-win video, then, whether it played or not, the
    // next deal. Runs once per deal however often the button is pressed; only a won deal
    // counts for the daily progress and the win task.
    void OnWinDealGame() { endOfDeal_.OnWinDealGame(); }
    // "Restart" of the result window: the same, after the win is counted, but the same deal
    // is dealt again in place of a new one.
    void OnWinDealRestart() { endOfDeal_.OnWinDealRestart(); }
    // The score cell of the result window: the score, and for a win with a time bonus how it
    // was made ("1034 + 200 bonus" under it, smaller).
    static std::string ResultScoreText(std::int32_t score, std::int32_t timeBonus) {
        return StageManagerEndOfDeal::ResultScoreText(score, timeBonus);
    }
    // The solution replay, started by OnSolutionPressed after the deal is dealt again.
    Platform::Routine ShowSolution() { return replay_.ShowSolution(); }
    // Deals the deal again and plays its solution; OnSolutionPressed asks first when moves
    // were made, since the deal in progress starts over.
    void StartSolution() { replay_.StartSolution(); }
    // Plays a winning line from the table as it stands, the moves made kept; false, doing
    // nothing, while no such line is known.
    bool StartSolutionFromHere() { return replay_.StartSolutionFromHere(); }
    // After a move: asks the watch about the new table and shows what it knows.
    void WatchWinnable();
    // How far back a lost table was still winnable ("2 undos back").
    static std::string UndosBackText(std::int32_t undos);
    static constexpr const char* kSolveHead = N_("SHOW SOLUTION");
    static constexpr const char* kSolveText =
        N_("The deal starts over and your moves are lost.\nAre you sure?");
    // The replay's closing dialog ("New Game" or "Restart").
    void PopUpExitSolution() { replay_.PopUpExitSolution(); }
    void OnSolutionNewGame() { replay_.OnSolutionNewGame(); }
    // The same deal again, without the replay; the deal pair stays saved.
    void OnSolutionRestart() { replay_.OnSolutionRestart(); }
    // The replay's pause button, and its play, x2 and x3 buttons (Solution1x..3x).
    void OnPauseSolution() { replay_.OnPauseSolution(); }
    void OnPlaySolution(Speed speed);
    // True from the replay's start until its dialog is answered or another deal begins; the
    // table takes no gesture, hint or undo meanwhile.
    bool IsSolutionPlaying() const { return replay_.Playing(); }
    // An action of this stage for a window or a routine that may outlive it: it does nothing
    // once the stage is gone.
    std::function<void()> Later(void (StageManager::*action)());
    // The match save forgets the match in progress (with its deal pair when asked); nothing
    // without a match save.
    static void ClearSavedMatch(bool withDealPair);
    // Stores the player record.
    void SavePlayer();
    void GeneralBackToMenu();
    void GeneralBackToSettings();
    void GeneralBackToSkinShop();
    void GeneralLuckPanelShop();
    // A replay has been dealt: the cash display mode is told again.
    void OnGameRestarted();
    // A scoring change confirmed on the settings screen: a normal game gets a new deal at once,
    // a daily challenge its own deal again under the new scoring. Nothing of the old match
    // stays saved.
    void OnScoringModeChanged();
    // A draw-mode change confirmed on the settings screen: the deal on the table and its saved
    // match stay; the next stock tap draws by the new mode.
    void OnDrawModeChanged(bool isOneCard);
    // Handlers a scene button may be bound to; each first closes the top pop-up.
    void OnReturnContinue();
    void OnStageCancel();
    void OnManual();
    void OnReturnSolution();
    void OnReturnRetry();
    void OnReturnReplay();
    void OnReturnMenuClose();

    // Chooses the deal (the settings' calendarData, else a pair of the current draw mode's file,
    // which then becomes calendarData) and builds its engine; false (logged) when no deal could
    // be had, and the table then stays empty.
    bool InitSolitaire();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    Platform::Routine InitGenegal();
    void LayOutDeal();
    CardItem* FindCardItem(std::int32_t id) const;
    // The face-up state and special mark of the object a card lies on, from the view when it
    // can tell, else from the engine.
    bool ParentIsOpen(std::int32_t parent_id) const;
    eCardType ParentType(std::int32_t parent_id) const;
    bool PlayToBetterPlace(std::int32_t id, std::int32_t parent_id);
    void PlayMove(std::int32_t id, std::int32_t target, std::int32_t parent_id, bool isOpen);
    void Snap(std::int32_t id, std::int32_t parent_id);
    bool HasDeckTurn() const { return managerLogic_.HasDeckTurn(); }
    void AutoCompleteGame();
    void AddStatusGame();
    void CheckFinihUpdate();
    void RecordStep(std::int32_t id, std::int32_t best, std::int32_t parent_id, bool isOpen,
                    eCardType type);
    std::optional<std::string> LoadDealFile(const std::string& path) const;
    // Puts a fresh, checked pair into the settings: one of the graded deal file of the mode in
    // force, or one made by the built-in generator when that file holds none. A random draw
    // passes over pair `previous` (the deal just left) while the file holds another.
    void DrawDealPair(std::optional<int> previous = std::nullopt);
    // The stored match's deal pair was lost with the settings that held it: the deal files are
    // searched for the deal the stored match was played on, which becomes the pair (with, when
    // the settings were lost too, the draw mode, scoring and grade of its file). False (logged
    // when searched) when there is nothing to look for or no deal fits.
    bool RecoverLostPair();

    IStageHud* hud_ = nullptr;
    IViewBaseCommands* viewer_ = nullptr;
    CommandListUpdater* commandUpdater_ = nullptr;
    const SolitaireEngine::ITableReader* tableReader_ = nullptr;
    const Platform::Resources* resources_ = nullptr;
    std::optional<int> dealPairIndex_;
    bool dealPartialPacks_ = false;
    IManagerBaseCommands* manager_ = this;
    std::unique_ptr<SolitaireEngine::Solitaire> solitaire_;
    ManagerUtils::CommandExecutor executor_;
    std::unique_ptr<ManagerUtils::CommandBuilder> commandBuilder_;
    ManagerLogic managerLogic_;
    std::unique_ptr<ManagerUtils::WinnableWatch> winnable_;
    bool isDealing_ = false;
    IViewBaseCommands::DealContract dealContract_;
    StageManagerEndOfDeal endOfDeal_{*this};
    SolutionReplay replay_{*this};
    // Forgets a card the wand lifted and not yet played (a new deal, a restart, leaving).
    void ClearMagicWand();
    std::int32_t magicWandCard_ = NULL_CARD;
    // Points the windows' hooks (saved match on a win, new best time) at this stage.
    void HookWindows();

    static StageManager* instance_;
    std::optional<int> dealtPair_;
    const SolitaireEngine::Solitaire* watchedDeal_ = nullptr;
    // Counts the changes of the engine's table made outside the undo stack's own runs (each
    // engine operation of a command, the wand's lift, a resumed layout), for the watch.
    std::uint64_t tableRevision_ = 0;
    // The window is minimised (the application paused): the deal's clock and the hint timer
    // wait for the player to come back.
    bool applicationPaused_ = false;
};
