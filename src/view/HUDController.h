#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/ResourceType.h"
#include "economy/RewardCatalogue.h"
#include "economy/RewardDisplay.h"
#include "frame/core/IMessage.h"
#include "platform/core/Component.h"
#include "platform/core/HookTable.h"
#include "platform/ui/RectLayout.h"
#include "view/HudDailyBoxes.h"
#include "view/HudGiftBox.h"
#include "view/HudRedPoints.h"
#include "view/HudStartWindows.h"
#include "view/HudWand.h"
#include "view/IStageHud.h"

namespace Platform {
class GameObject;
namespace UI {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace UI
}  // namespace Platform

class AddScoreAni;
class CardItem;
class HideBottomPanelAnim;
class ICardActions;
class IHUDActions;
class SolitaireStageViewHelperClass;
class StatusBar;

// The heads-up display over the card table: the status bars, the action buttons with their
// undo and wand counters, the auto-complete and replay controls, the buttons that open other
// windows, the daily win boxes, the flying gift box, the input shields and the small
// animations. It holds a portrait and a landscape layout (one shown at a time) built by the
// scene and handed over with Attach; this component only runs them, and every object it refers
// to may be missing, in which case that part is skipped. The gift box (HudGiftBox), the daily
// win boxes (HudDailyBoxes), the red points (HudRedPoints), the wand (HudWand) and the start
// windows (HudStartWindows) are parts of their own; the display composes them.
//
// It asks the stage controller for play through IHUDActions and ICardActions, and reaches what
// lives above the view (the economy's charges, the reward window, the windows) through the
// hooks below, each of which may be left empty. Main thread only.
class HUDController : public Platform::Component,
                      public IStageHud,
                      public Frame::IView,
                      public Economy::IRewardDisplay {
public:
    static constexpr double _showGiftBoxCD = HudGiftBox::kShowSeconds;
    static constexpr double kRunMagicDelay = HudWand::kRunMagicDelay;
    static constexpr double kGuideSeconds = 8;
    // How long the "no hints" banner stays: long enough to read it and tap it to give up.
    static constexpr double kNoHintsSeconds = 4;
    static constexpr double kWandShakeSeconds = HudWand::kShakeSeconds;
    static constexpr std::int64_t kMaxGoldFromCurDay = HudGiftBox::kMaxGoldFromCurDay;
    static constexpr std::array<std::int32_t, 4> kDialyBoxes = HudDailyBoxes::kBoxes;
    static constexpr std::int32_t NULL_CARD = HudWand::NULL_CARD;

    // The display of the scene, or null when there is none.
    static HUDController* instance;

    // What the display needs from the layers above the table. An empty hook does nothing (or
    // what its comment says); hookTable() says which ones the booted game must set.
    struct Hooks {
        // The economy's charges (they also refresh the counters through the stage).
        std::function<void()> costUnDo;
        std::function<void()> costMagicBan;
        std::function<void(std::int32_t)> addDailyBox;
        std::function<void()> savePlayer;
        // The reward window; without it the pop-up service's reward window opens.
        std::function<void(const Economy::RewardOffer&)> showReward;
        // The toast. Without it the message is only logged.
        std::function<void(const std::string&)> showTip;
        // The match save forgets the match (with the deal pair when asked).
        std::function<void(bool)> clearMatchSave;
        // The controller's dealing mark.
        std::function<void(bool)> setDealing;
        // A window other than the reward window: "menu", "settings", "skins", "wheel", "daily",
        // "achievements", "online", "nextLogin", "changeAgain", "guide", "cashGold",
        // "cashMoney". Without it the pop-up service is asked directly.
        std::function<void(const std::string&)> openWindow;
        // The solution replay's pace (the list player lives with the controller).
        std::function<void()> pauseSolution;
        std::function<void(int)> playSolution;  // 1, 2 or 3 times the pace

        Platform::HookTable hookTable() const {
            using Platform::Optional;
            using Platform::Required;
            constexpr const char* kPopUps =
                "empty, the display asks the pop-up service itself, which is what it would do";
            return {"HUDController::Hooks",
                    {Required("costUnDo", costUnDo), Required("costMagicBan", costMagicBan),
                     Required("addDailyBox", addDailyBox), Required("savePlayer", savePlayer),
                     Optional("showReward", showReward, kPopUps), Required("showTip", showTip),
                     Required("clearMatchSave", clearMatchSave), Required("setDealing", setDealing),
                     Optional("openWindow", openWindow, kPopUps),
                     Required("pauseSolution", pauseSolution),
                     Required("playSolution", playSolution)}};
        }
    };

    // --- the rules, on their own so they can be checked without a scene -----------------
    // How many of the four box glows `winCount` wins today light.
    static int DialyGlowCount(std::int32_t winCount) { return HudDailyBoxes::GlowCount(winCount); }
    // The card the wand turns up (see HudWand::FindCard).
    static std::int32_t FindMagicWandCard(const std::array<int, 4>& foundationCounts,
                                          const std::function<bool(std::int32_t)>& buried) {
        return HudWand::FindCard(foundationCounts, buried);
    }
    // The mode label of the current settings: "DAILY", "RANDOM" or "WINNING".
    static std::string GameModeText();
    // "Deal N", with " · " and the grade of its deal file when `grade` is given; empty when the
    // deal's number is not known.
    static std::string DealText(std::int32_t number, std::string_view grade = {});

    // The display's objects, made by the scene and handed over once with Attach. Any of them
    // may be missing, in which case that part is skipped; the vectors hold one entry per
    // layout that has the widget.
    struct Widgets {
        std::vector<StatusBar*> statusBars;
        std::vector<Platform::UI::Text*> _unDoTimeText;
        std::vector<Platform::UI::Text*> _unMagicBanText;
        std::vector<Platform::UI::Text*> playModes;
        std::vector<Platform::UI::Text*> dealLabels;
        Platform::GameObject* portraitLayout = nullptr;
        Platform::GameObject* landSpaceLayout = nullptr;
        Platform::GameObject* topPanelPortrait = nullptr;
        HideBottomPanelAnim* bottomPanel = nullptr;
        HideBottomPanelAnim* bottomPanelLandscape = nullptr;
        std::vector<Platform::UI::Button*> buttonsAction;
        std::vector<Platform::GameObject*> buttonAutoComplete;
        // The redo buttons (where a layout has room for one): shown while an undone step waits.
        std::vector<Platform::GameObject*> redoButtons;
        std::vector<Platform::GameObject*> noHintsDetected;
        std::vector<Platform::GameObject*> _CashTra;
        // The flying gift box: an object with an Economy::FlyBoxGift and its Body2D, whose
        // bounds are kept to the table of the current layout.
        Platform::GameObject* _flyGiftAni = nullptr;
        // The next-login gift buttons and their countdown texts, one of each per layout.
        std::vector<Platform::GameObject*> _nextLoginGift;
        std::vector<Platform::UI::Text*> _nextLoginGfitTime;
        // The first-cash guide, shown over the cash widget of the current layout.
        Platform::GameObject* _firstGetCashAni = nullptr;
        std::vector<AddScoreAni*> _addScoreAni;
        HudDailyBoxes::Widgets dailyBoxes;
        HudRedPoints::Widgets redPoints;
        HudWand::Widgets wand;
        std::array<Platform::UI::RectTransform*, 2> _goldRect{};
        std::array<Platform::UI::RectTransform*, 2> _cashRect{};
        std::array<Platform::UI::RectTransform*, 2> _undoRect{};
        Platform::GameObject* triggerLess = nullptr;
        Platform::GameObject* triggerFull = nullptr;
        // The band along the bottom of each layout (portrait, landscape) that the columns must
        // stay above, so that no card lies under the display's buttons.
        std::array<Platform::UI::RectTransform*, 2> tableFloor{};
        // The band along the top of each layout; the gift box flies between it and the floor.
        std::array<Platform::UI::RectTransform*, 2> tableCeiling{};
        // Where flying reward icons are created.
        Platform::GameObject* flyLayer = nullptr;
    };

    // Takes the scene's objects; the parts (gift box, daily boxes, red points, wand) keep
    // theirs. Called once, before the display's first frame.
    void Attach(Widgets widgets);
    // The display's own objects (the parts' are asked of the parts).
    const Widgets& widgets() const { return w_; }
    // The stage controller (play and card actions) and the table; any may be null.
    void Bind(IHUDActions* actions, ICardActions* cardActions, SolitaireStageViewHelperClass* view);
    IHUDActions* Actions() const { return managerHUD_; }
    ICardActions* CardActions() const { return managerCardActions_; }
    SolitaireStageViewHelperClass* View() const { return viewHelper_; }

    // The seam to the layers above: set once by whoever joins the display to the stage.
    Hooks hooks;

    // The parts the display is composed of.
    HudGiftBox& GiftBox() { return gift_; }
    const HudGiftBox& GiftBox() const { return gift_; }
    const HudDailyBoxes& DailyBoxes() const { return dailyBoxes_; }
    const HudRedPoints& RedPoints() const { return redPoints_; }
    const HudWand& Wand() const { return wand_; }

    // Whether the display opens windows by itself: the guide on the first three starts
    // (InitData) and the day's gifts or the offline gift when it opens (Start).
    void SetOpensWindowsOnStart(bool open) { openWindowsOnStart_ = open; }
    bool OpensWindowsOnStart() const { return openWindowsOnStart_; }
    // Whether the gift box takes off over the table on its schedule; a scripted run keeps it on
    // the ground, where it cannot take the gestures meant for the cards.
    void SetGiftBoxFlies(bool flies) { gift_.SetFlies(flies); }
    // The display forgets its gift box: a table measured or scripted without one.
    void DetachGiftBox();
    bool IsBottomPanelShown() const { return isBottomPanelShown_; }
    // The card the wand lifted, until it is played; NULL_CARD when none.
    std::int32_t LiftedCard() const { return wand_.LiftedCard(); }

    // --- IStageHud ------------------------------------------------------------------------
    void InitData(bool firstDeal) override;
    void SetMove(std::int32_t move) override;
    void SetTime(std::int32_t seconds) override;
    void SetScore(std::int32_t score) override;
    void SetGold(std::int64_t gold) override;
    void SetCash(float cash) override;
    void SetUnDoTime(std::int32_t value) override;
    void SetMagicBanTime(std::int32_t value) override;
    void SetDialyProgress(std::int32_t wins) override { UpdateDialyProgress(wins); }
    void ShowAddScoreAni(std::int32_t value, std::int32_t whereID) override;
    void VisibleButtonComplete(bool visible) override;
    void setTrigger(bool isFull, std::function<void()> action) override;
    void HideTrigger() override;
    bool IsMagicWand() const override { return wand_.Active(); }
    // Clearing it also drops a lifted card that was not played yet (a new deal, a restart,
    // leaving the table).
    void SetMagicWand(bool value) override;
    void SetDealNumber(std::int32_t number) override;
    void ShowWinnable(const std::string& word, const std::string& note) override;

    // --- other operations -----------------------------------------------------------------
    void ResetStatusBars();
    void SetBarsVisibility(bool isMoveTime, bool isMoveTime2, bool isScore);
    // Shows or hides every cash widget.
    void SetCashVisible(bool isCash);
    void VisibleButtonsAction(bool visible);
    void triggerClick();
    void VisibleLayout(bool visible) override;
    // Which of the two layouts is shown.
    void SetPortrait(bool portrait);
    bool IsPortrait() const { return portrait_; }
    // The top edge of the current layout's bottom band, in screen pixels from the top; none
    // when the layout has no band.
    std::optional<float> TableFloorOnScreen() const;
    void ToggleBottomPanel();
    void SetSolutionLayout(bool isSet) override;
    void UpdateGameMode();
    // After a win: the bars, the glows and the boxes, and the offer of a box it made due.
    void UpdateDialyProgress(std::int32_t winCount);
    // The bars, the glows and the boxes only.
    void ShowDialyProgress(std::int32_t winCount) { dailyBoxes_.Show(winCount); }
    void UpdateDailyBox() { dailyBoxes_.UpdateTaken(); }
    void OnDialyBoxTrigger(std::int32_t b);
    // The gift box (see HudGiftBox): a new flight, a rest of 30 s, the end of its schedule,
    // its bounds over the table of the current layout, and its pictures veiled for a drag.
    void ShowFlyGift() { gift_.Show(); }
    void RestFlyGift() override { gift_.Rest(); }
    void HideFlyGift() override { gift_.Hide(); }
    void UpdateFlyGiftBounds() { gift_.UpdateBounds(); }
    void VeilFlyGift(bool veiled) { gift_.Veil(veiled); }
    std::optional<Platform::UiRect> FlyGiftBounds(bool* room = nullptr) const {
        return gift_.Bounds(room);
    }
    // The countdown of the next-login gift: its buttons show while the player record allows
    // the gift and money is shown; the texts show the time left, "hh:mm:ss", while some is.
    void UpdateNextLoginGiftTime();
    // The countdown text of `remainingMillis`, none when nothing is left.
    static std::optional<std::string> NextLoginGiftTimeText(std::int64_t remainingMillis);
    void CheckOffLineGift();
    // The red points from the task progress: online when a login or online gift waits, daily
    // when a finished daily task is unclaimed, achievements likewise.
    void UpdateAllRedPoint() { redPoints_.UpdateFromTasks(); }
    // The task messages: a bool shows or hides that kind's red points; the next-login gift
    // message hides its button.
    void OnMessage(const Frame::IMessage& message) override;
    // Shows or hides every red point of one kind.
    void SetDailyRedPoint(bool show) { redPoints_.Set(HudRedPoints::Kind::Daily, show); }
    void SetAchievementRedPoint(bool show) {
        redPoints_.Set(HudRedPoints::Kind::Achievement, show);
    }
    void SetOnlineRedPoint(bool show) { redPoints_.Set(HudRedPoints::Kind::Online, show); }
    // `count` copies of sprite `icon` leave `startPoint` (world, each offset at random by up
    // to 100 units on x and y) and fly to `endPoint` within 0.2..0.5 s, then vanish.
    void ImageFly(glm::vec2 startPoint, const std::string& icon,
                  const Platform::UI::RectTransform& endPoint, Platform::GameObject* parent,
                  float duration, float scale, int status, int count);
    Platform::UI::RectTransform* GetGoldRect() const;
    Platform::UI::RectTransform* GetCashRect() const;
    Platform::UI::RectTransform* GetUndoRect() const;
    Platform::UI::RectTransform* GetMagicWandRect() const;
    // --- Economy::IRewardDisplay --------------------------------------------------------
    // The granted reward's icons fly from `from` to the counter of `kind`.
    void FlyReward(Economy::ResourceType kind, const std::string& icon,
                   Platform::UI::RectTransform* from) override;
    // Shows the first-cash guide over the cash widget for 8 s, once per player. False when
    // there is no guide to show or it was shown before.
    bool PlayCashGuild() override;
    // Puts the guide over the cash widget of the current layout.
    void PlaceCashGuide();
    void SetCash(bool isCash) override { SetCashVisible(isCash); }
    Platform::Routine OnRestartThisGame();

    // --- buttons --------------------------------------------------------------------------
    void OnBackToMenuPressed();
    void OnOptionsPressed();
    void OnSkinShopPressed();
    void OnSolutionPressed();
    void OnExitSolutionPressed();
    void OnPauseSolutionPressed();
    void OnPlaySolutionPressed();
    void OnX2SolutionPressed();
    void OnX3SolutionPressed();
    void OnRestGame();
    void OnHintsPressed();
    // The "no useful moves" banner: the deal ends as given up (played, not won) and the result
    // window opens.
    void OnGiveUpPressed();
    // No undo left to take back: nothing; no charge left: the "Undo Shop" offer; otherwise the
    // undo, the auto-complete check and one charge spent.
    void OnUndoPressed();
    // Plays the last undone step again, free of charge: the charge paid for the undo is not
    // paid back and no charge is spent. Nothing when no undone step waits.
    void OnRedoPressed();
    // A new deal; once moves were made in this one, only after the player says so.
    void OnNewDealPressed();
    // A pending wand move: "Just a moment,please!"; no use left: the "Buy Tips" offer;
    // otherwise the wand, one use spent when it found a card, else "No card for Tips!".
    void OnMagicBanPressed();
    void OnLuckPanelPressed();
    // The table plays itself out; nothing while a column still hides a card.
    void OnPressAutoComplete();
    void OnDialyTaskBtnPressed();
    void OnAchivementTaskBtnPressed();
    void OnOnlineTaskBtnPressed();
    void OnNextLoginGiftPressed();
    // The status bar's cash-out buttons: the gold one, and the cash one (which also ends the
    // first-cash guide).
    void OnDrawGoldToMoney();
    void OnDrawCashToMoney();

    // The wand: turns up the lowest buried card a foundation needs, lifts it over the column
    // (in the view and, through the controller, in the engine) and plays it 0.2 s later. False
    // when a card is already lifted or none is buried.
    bool MagicWand() { return wand_.Lift(); }
    // Wobbles the wand's button in every layout: the press was heard and found nothing.
    void ShakeWandButton() { wand_.Shake(); }

    // The windows the display opens by itself as the table starts (the guide, the offline
    // gift, the day's gifts) open one after another: each once the loading window has gone
    // and no other window shows. `first` puts it before those waiting.
    void QueueStartWindow(std::function<void()> open, bool first = false) {
        startWindows_.Queue(std::move(open), first);
    }
    bool StartWindowsWaiting() const { return startWindows_.Waiting(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ClickAnywhere();
    void Tip(const std::string& text);
    void Offer(const Economy::RewardOffer& offer);
    void Open(const std::string& window);
    CardItem* Find(std::int32_t id) const;
    bool WorldPositionOf(std::int32_t id, glm::vec2& out) const;
    void SetCounter(std::vector<Platform::UI::Text*>& texts, std::int32_t value);

    Widgets w_;
    IHUDActions* managerHUD_ = nullptr;
    ICardActions* managerCardActions_ = nullptr;
    SolitaireStageViewHelperClass* viewHelper_ = nullptr;
    HudGiftBox gift_{*this};
    HudDailyBoxes dailyBoxes_;
    HudRedPoints redPoints_;
    HudWand wand_{*this};
    HudStartWindows startWindows_;
    std::uint64_t enterPlayWorld_ = 0;
    std::function<void()> actionForTrigger_;
    bool openWindowsOnStart_ = true;
    bool winGame_ = false;
    bool isBottomPanelShown_ = true;
    bool portrait_ = true;
    bool isCash_ = false;
    std::int32_t dealNumber_ = 0;
    std::string winnableWord_;
    std::string winnableNote_;
};
