/*
 * Shows the match's counters, texts and gifts around the table and turns button presses into calls
 * on the controller. Attach hands over the widgets, and Bind the controller and the view helper.
 * Awake and Start subscribe to the start of play, the HUD messages and the clock, and OnDestroy
 * undoes this. Values come in through the Set methods, which write to each copy of a widget, while
 * presses go out through managerHUD_ or open a window directly. Hooks, where set, replace or
 * supply steps such as tips, windows and the charge for an undo.
 */
#include "view/HUDController.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <random>
#include <utility>

#include "economy/DailyWinBoxes.h"
#include "economy/EconomyPopUps.h"
#include "economy/FlyBoxGift.h"
#include "economy/GameData.h"
#include "economy/GameDataManager.h"
#include "economy/NextLoginGiftScreen.h"
#include "economy/OfflineGift.h"
#include "economy/RewardTexts.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "frame/core/Base.h"
#include "frame/core/Names.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/TipPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Randomness.h"
#include "platform/log/Log.h"
#include "platform/physics/Body2D.h"
#include "platform/text/Translate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UiFactory.h"
#include "services/TimeManager.h"
#include "settings/GameSettings.h"
#include "view/AddScoreAni.h"
#include "view/CardItem.h"
#include "view/HideBottomPanelAnim.h"
#include "view/ICardActions.h"
#include "view/IHUDActions.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StatusBar.h"

using Economy::ResourceType;

HUDController* HUDController::instance = nullptr;

namespace {

// Null while there is no player record; callers test the result before using it.
Economy::PlayerData* Player() {
    return Economy::GameDataManager::Instance().mPlayerData.get();
}

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}

std::mt19937& Random() {
    return Platform::Randomness::Game().Stream("hud");
}

void SetActive(Platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Start adds the clock handler under this key and OnDestroy removes it by the same key.
constexpr const char* kSecondKey = "HUDController.UpdateNextLoginGiftTime";

}  // namespace

// ----- rules ------------------------------------------------------------------------------------

std::string HUDController::GameModeText() {
    const auto& s = Settings();
    // Tested first: a daily game shows DAILY whatever randomDeal says.
    if (s.isCalendarGame) return _("DAILY");
    return s.randomDeal ? _("RANDOM") : _("WINNING");
}

std::string HUDController::DealText(std::int32_t number, std::string_view grade) {
    // An empty text lets SetDealNumber hide the label, unless there is an answer to show on it.
    if (number <= 0) return {};
    std::string text = Platform::Translate::Format(_("Deal {}"), number);
    // The engine names the grades in English; the settings window shows the same words.
    if (!grade.empty()) text += " \u00b7 " + _(grade);
    return text;
}

// ----- wiring -----------------------------------------------------------------------------------

void HUDController::Attach(Widgets widgets) {
    w_ = std::move(widgets);
    // Each group is moved out to its helper and an empty one is left in w_. Later code must
    // therefore reach these widgets through the helpers, as GetMagicWandRect does with wand_.
    dailyBoxes_.Attach(std::exchange(w_.dailyBoxes, {}));
    redPoints_.Attach(std::exchange(w_.redPoints, {}));
    wand_.Attach(std::exchange(w_.wand, {}));
    gift_.Attach(std::exchange(w_._flyGiftAni, nullptr),
                 {w_.tableFloor, w_.tableCeiling, w_.bottomPanelLandscape});
}

void HUDController::Bind(IHUDActions* actions, ICardActions* cardActions,
                         SolitaireStageViewHelperClass* view) {
    managerHUD_ = actions;
    managerCardActions_ = cardActions;
    viewHelper_ = view;
    wand_.Bind(view, actions);
    gift_.Bind(view);
}

void HUDController::DetachGiftBox() {
    // Null takes the box away, while the limits stay the same as in Attach.
    gift_.Attach(nullptr, {w_.tableFloor, w_.tableCeiling, w_.bottomPanelLandscape});
}

// ----- lifecycle --------------------------------------------------------------------------------

void HUDController::Awake() {
    instance = this;
    Economy::InstallRewardDisplay(this);
    // Play begins once the loading window has gone: the bars show the match's counters, from
    // nothing on a new deal and where they stood on a resumed one.
    enterPlayWorld_ = Economy::GameDataManager::Instance().onEnterPlayWorld.Subscribe([this] {
        startWindows_.EnterPlayWorld();
        ResetStatusBars();
        if (const Economy::PlayerData* p = Player()) {
            SetMove(p->mMoves);
            SetTime(static_cast<std::int32_t>(p->mTimer));
            SetScore(p->mScore);
        }
    });
}

// One list serves both registration and removal, so the two cannot drift apart.
static const std::vector<std::string>& HudMessages() {
    static const std::vector<std::string> names{
        Frame::NotiConst::HUD_ONLINETASK_INFO, Frame::NotiConst::HUD_DAILYTASK_INFO,
        Frame::NotiConst::HUD_ACHIEVEMENT_INFO, Frame::NotiConst::HUD_NEXTLOGINGIFT_INFO};
    return names;
}

void HUDController::OnDestroy() {
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->RemoveEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey);
    // Asked before Instance(), since the manager may already be gone at teardown.
    if (Economy::GameDataManager::Exists())
        Economy::GameDataManager::Instance().onEnterPlayWorld.Unsubscribe(enterPlayWorld_);
    Frame::Base::RemoveMessage(this, HudMessages());
    // Both globals are cleared only while they still point here, so another display that took them
    // over in its Awake keeps them.
    if (Economy::RewardDisplay() == this) Economy::InstallRewardDisplay(nullptr);
    if (instance == this) instance = nullptr;
}

void HUDController::Start() {
    Frame::Base::RemoveMessage(this, HudMessages());
    Frame::Base::RegisterMessage(this, HudMessages());
    gameObject().SetAsFirstSibling();
    Invoke("ShowFlyGift", _showGiftBoxCD, [this] { gift_.Show(); });
    dailyBoxes_.Clear();
    UpdateAllRedPoint();
    // Queued rather than opened here; Update releases the queued windows according to the state of
    // the loading window.
    if (openWindowsOnStart_) QueueStartWindow([this] { CheckOffLineGift(); });
    // Called once directly, so the gift button is right before the clock's first second has
    // passed.
    UpdateNextLoginGiftTime();
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->AddEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey,
                        [this](const Frame::EventDispatcher::Args&) { UpdateNextLoginGiftTime(); });
}

void HUDController::OnMessage(const Frame::IMessage& message) {
    const std::string& name = message.Name();
    // Handled before the body is read, because this message needs no flag: it simply hides the
    // buttons.
    if (name == Frame::NotiConst::HUD_NEXTLOGINGIFT_INFO) {
        for (Platform::GameObject* button : w_._nextLoginGift)
            SetActive(button, false);
        return;
    }
    // Given a pointer, any_cast returns null instead of throwing when the body is not a bool, and
    // such a message is ignored.
    const bool* show = std::any_cast<bool>(&message.Body());
    if (!show) return;
    if (name == Frame::NotiConst::HUD_ONLINETASK_INFO)
        SetOnlineRedPoint(*show);
    else if (name == Frame::NotiConst::HUD_DAILYTASK_INFO)
        SetDailyRedPoint(*show);
    else if (name == Frame::NotiConst::HUD_ACHIEVEMENT_INFO)
        SetAchievementRedPoint(*show);
}

// ----- small helpers ----------------------------------------------------------------------------

void HUDController::ClickAnywhere() {
    if (managerCardActions_) managerCardActions_->OnClickAnywhere();
}

// A hook that is set replaces the default entirely. Offer and Open follow the same pattern.
void HUDController::Tip(const std::string& text) {
    if (hooks.showTip) {
        hooks.showTip(text);
        return;
    }
    Platform::Log::Debug("HUD tip: {}", text);
}

void HUDController::Offer(const Economy::RewardOffer& offer) {
    if (hooks.showReward) {
        hooks.showReward(offer);
        return;
    }
    Economy::ShowReward(offer);
}

// The names are the fixed words compared below, and an unknown one opens nothing. Without the
// hook, a pop-up manager is needed even for the task and gift screens, since the check for it
// comes first.
void HUDController::Open(const std::string& window) {
    if (hooks.openWindow) {
        hooks.openWindow(window);
        return;
    }
    Frame::PopUpManager* pop = Frame::PopUpManager::Instance();
    if (!pop) return;
    if (window == "menu")
        pop->ShowMainMenu();
    else if (window == "settings")
        pop->ShowSettings();
    else if (window == "skins")
        pop->ShowSkinShop();
    else if (window == "wheel")
        pop->ShowLuckPanel();
    else if (window == "changeAgain")
        pop->ShowChangeAgainScreen();
    else if (window == "guide")
        pop->ShowGuideScreen();
    else if (window == "cashGold")
        pop->ShowDrawGoldToMoneyScreen();
    else if (window == "cashMoney")
        pop->ShowDrawCashToMoneyScreen();
    // The task and gift screens are set up from the progress each time they open.
    else if (window == "daily")
        Economy::ShowDialyTaskScreen();
    else if (window == "achievements")
        Economy::ShowAchivementTaskScreen();
    else if (window == "online")
        Economy::ShowOnlineTaskScreen();
    else if (window == "nextLogin")
        Economy::ShowNextLoginScreen();
}

CardItem* HUDController::Find(std::int32_t id) const {
    return viewHelper_ ? viewHelper_->FindCardItemObject(id) : nullptr;
}

// False when no card is found for the id or it has no rectangle; `out` then keeps its old value.
bool HUDController::WorldPositionOf(std::int32_t id, glm::vec2& out) const {
    const CardItem* item = Find(id);
    if (!item || !item->rect()) return false;
    out = item->rect()->position();
    return true;
}

void HUDController::SetCounter(std::vector<Platform::UI::Text*>& texts, std::int32_t value) {
    for (Platform::UI::Text* t : texts)
        if (t) t->text = std::to_string(value);
}

// ----- the bars ---------------------------------------------------------------------------------

void HUDController::InitData(bool firstDeal) {
    ResetStatusBars();
    // Only drawn: a box is offered by the win that makes it due, not by every deal after it.
    if (const Economy::PlayerData* p = Player()) ShowDialyProgress(p->mDialyProgress);
    UpdateGameMode();
    startWindows_.DropGuide();
    // Counts 0, 1 and 2 pass and each showing adds one, so the guide is shown at most three times
    // per player record.
    if (const Economy::PlayerData* p = Player();
        firstDeal && openWindowsOnStart_ && p && p->mShowGuideCount <= 2) {
        // The guide comes first: a new player learns the table before the gifts.
        startWindows_.MarkGuideWaiting();
        QueueStartWindow(
            [this] {
                // Looked up again because this runs later, when the record seen at queueing time
                // may no longer be the current one.
                Economy::PlayerData* player = Player();
                // Asked when the window's turn comes, so a guide that was dropped in the meantime
                // neither opens nor counts as shown.
                if (!startWindows_.TakeGuide() || !player) return;
                Open("guide");
                ++player->mShowGuideCount;
                // Stored now: a player who leaves before the next save must not see it a
                // fourth time.
                if (hooks.savePlayer) hooks.savePlayer();
            },
            true);
    }
}

void HUDController::Update() {
    if (gift_.box() && gift_.box()->activeSelf()) gift_.UpdateBoundsOnChange();
    // Polled on every update; a button is touched only when its state differs from the answer.
    const bool redo = managerHUD_ && managerHUD_->CheckCanRedoCommands();
    for (Platform::GameObject* button : w_.redoButtons)
        if (button && button->activeSelf() != redo) button->SetActive(redo);
    // With no window waiting the update ends here, so work needed on each update belongs above
    // this line.
    if (!startWindows_.Waiting()) return;
    // Without a loading window (a bare display) play has begun at once.
    const Frame::PopUpManager* pop = Frame::PopUpManager::Instance();
    // This also guards the animator pointer: the second argument below reads the animator only
    // when `loading` is true, and is false otherwise.
    const bool loading = pop && pop->animator;
    startWindows_.Pump(
        loading, loading && (pop->animator->windowsCount() > 0 || pop->animator->isAnimating));
}

void HUDController::ResetStatusBars() {
    for (StatusBar* bar : w_.statusBars)
        if (bar) bar->reset();
}

void HUDController::SetMove(std::int32_t move) {
    for (StatusBar* bar : w_.statusBars)
        if (bar) bar->SetMove(move);
}

void HUDController::SetTime(std::int32_t seconds) {
    for (StatusBar* bar : w_.statusBars)
        if (bar) bar->SetTime(seconds);
}

void HUDController::SetScore(std::int32_t score) {
    for (StatusBar* bar : w_.statusBars)
        if (bar) bar->SetScore(score);
}

void HUDController::SetGold(std::int64_t gold) {
    // A double holds whole numbers exactly up to 2^53, far more than a float would.
    for (StatusBar* bar : w_.statusBars)
        if (bar) bar->SetGold(static_cast<double>(gold));
}

void HUDController::SetCash(float cash) {
    // Rounded once here, so all the bars show the same figure.
    const float rounded = StatusBar::RoundCash(cash);
    for (StatusBar* bar : w_.statusBars)
        if (bar) bar->SetCash(rounded);
}

void HUDController::SetBarsVisibility(bool isMoveTime, bool isMoveTime2, bool isScore) {
    for (StatusBar* bar : w_.statusBars)
        if (bar) bar->SetVisibility(isMoveTime, isMoveTime2, isScore);
}

void HUDController::SetUnDoTime(std::int32_t value) {
    SetCounter(w_._unDoTimeText, value);
}

void HUDController::SetMagicBanTime(std::int32_t value) {
    SetCounter(w_._unMagicBanText, value);
}

void HUDController::SetCashVisible(bool isCash) {
    // Kept because the next-login gift button depends on it as well; the call at the end shows or
    // hides that button at once.
    isCash_ = isCash;
    for (Platform::GameObject* w : w_._CashTra)
        SetActive(w, isCash);
    UpdateNextLoginGiftTime();
}

void HUDController::SetDealNumber(std::int32_t number) {
    // Remembered so that ShowWinnable can rebuild the line without being given the number.
    dealNumber_ = number;
    const auto& settings = Shell::GameSettings::Instance();
    std::string text = DealText(number, SolitaireEngine::DealGradeName(settings.dealNumberGrade));
    // A daily challenge keeps DAILY on the mode plate, so its answer rides on the deal line.
    std::string answer = settings.isCalendarGame ? winnableWord_ : std::string();
    if (!winnableNote_.empty()) answer += (answer.empty() ? "" : " \u00b7 ") + winnableNote_;
    if (!answer.empty()) text += (text.empty() ? "" : " \u00b7 ") + answer;
    for (Platform::UI::Text* t : w_.dealLabels) {
        if (!t) continue;
        t->text = text;
        t->gameObject().SetActive(!text.empty());
    }
}

void HUDController::ShowWinnable(const std::string& word, const std::string& note) {
    if (word == winnableWord_ && note == winnableNote_) return;
    winnableWord_ = word;
    winnableNote_ = note;
    // Both lines are rebuilt, because the word appears on the mode plate in ordinary games and on
    // the deal line in daily ones.
    UpdateGameMode();
    SetDealNumber(dealNumber_);
}

void HUDController::UpdateGameMode() {
    const bool daily = Settings().isCalendarGame;
    // The condition groups as (empty or daily): the word replaces the mode name only when there is
    // one and the game is not a daily one.
    const std::string text = winnableWord_.empty() || daily ? GameModeText() : winnableWord_;
    for (Platform::UI::Text* t : w_.playModes)
        if (t) t->text = text;
}

// ----- buttons, shields and layouts -------------------------------------------------------------

void HUDController::VisibleButtonsAction(bool visible) {
    for (Platform::UI::Button* b : w_.buttonsAction)
        if (b) b->interactable = visible;
}

void HUDController::VisibleButtonComplete(bool visible) {
    // The setting can only hold the button back; a request to hide it works whatever the setting
    // is.
    const bool show = visible && Settings().isAutoCompleteSet;
    for (Platform::GameObject* b : w_.buttonAutoComplete)
        SetActive(b, show);
}

void HUDController::setTrigger(bool isFull, std::function<void()> action) {
    // Stored before the shield goes up, so a press on the shield finds the new action.
    actionForTrigger_ = std::move(action);
    SetActive(isFull ? w_.triggerFull : w_.triggerLess, true);
}

// Takes both shields down, since setTrigger does not record which one it raised. The stored action
// stays in place.
void HUDController::HideTrigger() {
    SetActive(w_.triggerFull, false);
    SetActive(w_.triggerLess, false);
}

void HUDController::triggerClick() {
    // The action may raise a shield again and store a new action: run a copy.
    if (auto action = actionForTrigger_) action();
}

void HUDController::VisibleLayout(bool visible) {
    // Remembered so that turning the screen while the layout is hidden does not bring it back:
    // SetPortrait reads this flag.
    winGame_ = !visible;
    SetActive(portrait_ ? w_.portraitLayout : w_.landSpaceLayout, visible);
}

void HUDController::SetPortrait(bool portrait) {
    // Stored first, because PlaceCashGuide below picks the cash widget by it.
    portrait_ = portrait;
    SetActive(w_.portraitLayout, portrait && !winGame_);
    SetActive(w_.landSpaceLayout, !portrait && !winGame_);
    gift_.SetPortrait(portrait);
    gift_.UpdateBounds();
    PlaceCashGuide();
}

// Gives the upper edge of the bottom band, or that of the replay controls if they are showing and
// stand higher. Screen y grows downwards here, so the smaller value is the higher edge: a band at
// 900 and controls at 820 give 820. There is no value when the band is absent or lies on no
// canvas.
std::optional<float> HUDController::TableFloorOnScreen() const {
    const Platform::UI::RectTransform* band = w_.tableFloor[portrait_ ? 0 : 1];
    const Platform::UI::Canvas* canvas = band ? band->canvas() : nullptr;
    if (!canvas) return std::nullopt;
    // Corners run lower-left, upper-left, upper-right, lower-right.
    float floor = canvas->CanvasToScreen(band->WorldCorners()[1]).y;
    // The replay's controls may stand higher than the band: the columns end above them.
    const HideBottomPanelAnim* panel = portrait_ ? w_.bottomPanel : w_.bottomPanelLandscape;
    const Platform::GameObject* controls = panel ? panel->solutionButtonsContainer : nullptr;
    if (controls && controls->activeInHierarchy())
        if (const auto* rt = controls->GetComponent<Platform::UI::RectTransform>())
            if (const Platform::UI::Canvas* own = rt->canvas())
                floor = std::min(floor, own->CanvasToScreen(rt->WorldCorners()[1]).y);
    return floor;
}

void HUDController::ToggleBottomPanel() {
    isBottomPanelShown_ = !isBottomPanelShown_;
    // Both panels follow the flag, not just the one for the current orientation, so they still
    // agree after the screen turns.
    for (HideBottomPanelAnim* panel : {w_.bottomPanel, w_.bottomPanelLandscape}) {
        if (!panel) continue;
        if (isBottomPanelShown_ && viewHelper_) viewHelper_->UpdateViewSettings();
        panel->ShowPanel(isBottomPanelShown_);
    }
}

void HUDController::SetSolutionLayout(bool isSet) {
    SetActive(w_.topPanelPortrait, !isSet);
    for (HideBottomPanelAnim* panel : {w_.bottomPanel, w_.bottomPanelLandscape})
        if (panel) panel->ShowSolutionControlls(isSet);
    // The landscape bottom row lies where the replay's controls go.
    if (w_.tableFloor[1]) SetActive(&w_.tableFloor[1]->gameObject(), !isSet);
    // The columns close up above the replay's controls, and open again after it.
    if (viewHelper_) viewHelper_->SetDistanceBetweenCard(true);
}

// ----- pop-ups and flights ----------------------------------------------------------------------

void HUDController::ShowAddScoreAni(std::int32_t value, std::int32_t whereID) {
    for (AddScoreAni* ani : w_._addScoreAni) {
        if (!ani) continue;
        // The lookup is supplied once, and a pop-up that already has one keeps it. It holds
        // `this`, so the display must live as long as the pop-up may call it.
        if (!ani->findPosition)
            ani->findPosition = [this](std::int32_t id, glm::vec2& out) {
                return WorldPositionOf(id, out);
            };
        ani->InitData(value, whereID);
    }
}

void HUDController::ImageFly(glm::vec2 startPoint, const std::string& icon,
                             const Platform::UI::RectTransform& endPoint,
                             Platform::GameObject* parent, float /*duration*/, float scale,
                             int /*status*/, int count) {
    // Falls back to the common fly layer; without either there is nowhere to put the pictures and
    // none are made.
    if (!parent) parent = w_.flyLayer;
    if (!parent) return;
    // Each picture starts up to 100 units off the start point on either axis and takes 0.2 to 0.5
    // s, so the group sets out scattered and arrives spread over time.
    std::uniform_real_distribution<float> offset(-100, 100);
    std::uniform_real_distribution<float> seconds(0.2f, 0.5f);
    const glm::vec2 to = endPoint.position();
    for (int i = 0; i < count; ++i) {
        Platform::UI::RectTransform& rt = Platform::UI::CreateRect(*parent, "imageAni");
        rt.SetSizeDelta({72, 72});
        rt.localScale = {scale, scale};
        auto& image = rt.gameObject().AddComponent<Platform::UI::Image>();
        image.SetSprite(icon);
        rt.SetPosition(startPoint + glm::vec2(offset(Random()), offset(Random())));
        // The completion holds the engine and a handle instead of `this` or the rectangle, because
        // the picture may be destroyed by something else before its flight ends.
        Platform::Engine* owner = &engine();
        Platform::UI::Tweens::Position(rt, to, seconds(Random()))
            ->OnComplete([owner, object = rt.gameObject().handle()] {
                if (Platform::GameObject* o = object.Get()) owner->Destroy(*o);
            });
    }
}

// Index 0 is the portrait widget and 1 the landscape one, as in the three getters below. The
// result may be null, and callers check it.
Platform::UI::RectTransform* HUDController::GetGoldRect() const {
    return w_._goldRect[portrait_ ? 0 : 1];
}
Platform::UI::RectTransform* HUDController::GetCashRect() const {
    return w_._cashRect[portrait_ ? 0 : 1];
}
Platform::UI::RectTransform* HUDController::GetUndoRect() const {
    return w_._undoRect[portrait_ ? 0 : 1];
}
Platform::UI::RectTransform* HUDController::GetMagicWandRect() const {
    return wand_.widgets().icons[portrait_ ? 0 : 1];
}

bool HUDController::PlayCashGuild() {
    Economy::PlayerData* p = Player();
    if (!w_._firstGetCashAni || !p || p->mIsFirstCashGeted) return false;
    PlaceCashGuide();
    w_._firstGetCashAni->SetActive(true);
    // Marked as soon as the guide starts, so a second call returns false even while the guide is
    // still up.
    p->mIsFirstCashGeted = true;
    // The name matters: OnDrawCashToMoney cancels this timer by it.
    Invoke("CloseGuild", kGuideSeconds, [this] {
        Platform::Log::Debug("PlayCashGuild----5");
        SetActive(w_._firstGetCashAni, false);
    });
    return true;
}

void HUDController::PlaceCashGuide() {
    auto* guide = w_._firstGetCashAni
                      ? w_._firstGetCashAni->GetComponent<Platform::UI::RectTransform>()
                      : nullptr;
    const Platform::UI::RectTransform* cash = GetCashRect();
    if (!guide || !cash) return;
    // The guide's pivot is the tip of its pointer: it lands on the middle of the cash widget's
    // lower edge.
    const auto corners = cash->WorldCorners();
    // Corners 0 and 3 are the lower left and lower right ones: (100, 40) and (180, 40) put the
    // pointer at (140, 40).
    guide->SetPosition((corners[0] + corners[3]) * 0.5f);
}

void HUDController::FlyReward(Economy::ResourceType kind, const std::string& icon,
                              Platform::UI::RectTransform* from) {
    // Stays null for a kind that has no widget to fly to, and then nothing flies.
    Platform::UI::RectTransform* to = nullptr;
    switch (kind) {
        case ResourceType::GOLD:
            to = GetGoldRect();
            break;
        case ResourceType::MONEY:
            to = GetCashRect();
            break;
        case ResourceType::Undo:
            to = GetUndoRect();
            break;
        case ResourceType::Tips:
            to = GetMagicWandRect();
            break;
        default:
            break;
    }
    if (!from || !to) return;
    // Eight pictures fly at full scale; the zeros fill the two parameters ImageFly leaves unnamed.
    ImageFly(from->position(), icon, *to, w_.flyLayer, 0, 1, 0, 8);
}

// ----- daily win boxes --------------------------------------------------------------------------

void HUDController::UpdateDialyProgress(std::int32_t winCount) {
    ShowDialyProgress(winCount);
    // The gold a new win count offers is the economy's; the boxes are redrawn after it.
    Economy::DailyWinBoxes::UpdateDialyProgress(winCount, [this] { dailyBoxes_.UpdateTaken(); });
}

void HUDController::OnDialyBoxTrigger(std::int32_t b) {
    Economy::DailyWinBoxes::OnDialyBoxTrigger(b, [this] { dailyBoxes_.UpdateTaken(); });
}

// ----- gifts ------------------------------------------------------------------------------------

std::optional<std::string> HUDController::NextLoginGiftTimeText(std::int64_t remainingMillis) {
    if (remainingMillis <= 0) return std::nullopt;
    // Whole seconds, rounded down: 61999 ms is shown as 61 seconds. Zero or less gives no text,
    // which the caller takes as the wait being over.
    return Economy::ClockText(remainingMillis / 1000);
}

void HUDController::UpdateNextLoginGiftTime() {
    const Economy::PlayerData* p = Player();
    // The button needs a player record, the record's permission and visible cash, all three.
    const bool allowed = p && p->CanShowNextLoginGift() && isCash_;
    for (Platform::GameObject* button : w_._nextLoginGift)
        SetActive(button, allowed);
    if (!allowed) return;
    const std::optional<std::string> text =
        NextLoginGiftTimeText(Economy::NextLoginGiftScreen::Remaining());
    for (Platform::UI::Text* t : w_._nextLoginGfitTime) {
        if (!t) continue;
        // Once the wait is over the countdown goes but the button stays.
        t->gameObject().SetActive(text.has_value());
        if (text) t->text = *text;
    }
}

void HUDController::CheckOffLineGift() {
    // Without a player record (a bare scene) there is nobody to give a gift to.
    if (Player()) Economy::OfflineGift::CheckOffLineGift();
}

Platform::Routine HUDController::OnRestartThisGame() {
    // Both ways out below set this back to false, and any return added later must do so too, or
    // the table stays marked as dealing.
    if (hooks.setDealing) hooks.setDealing(true);
    co_await Platform::WaitForSeconds{0.5};
    // A deal won meanwhile keeps its stored table for the win; its result window deals anew.
    if (managerHUD_ && managerHUD_->DealIsWon()) {
        if (hooks.setDealing) hooks.setDealing(false);
        co_return;
    }
    if (managerHUD_) managerHUD_->OnNewGamePressed();
    if (hooks.clearMatchSave) hooks.clearMatchSave(true);
    Settings().randomDeal = true;
    Settings().isCalendarGame = false;
    if (hooks.setDealing) hooks.setDealing(false);
}

// ----- buttons ----------------------------------------------------------------------------------

// The window buttons go through the controller, which opens the window; only without one
// does the display open it itself. Doing both showed the window twice and counted it twice for
// the back key.
void HUDController::OnBackToMenuPressed() {
    // A lifted wand card still lands: the menu lies over the table, which goes on as it was.
    ClickAnywhere();
    if (managerHUD_)
        managerHUD_->OnBackToMenuPressed();
    else
        Open("menu");
}

void HUDController::OnOptionsPressed() {
    ClickAnywhere();
    if (managerHUD_)
        managerHUD_->OnOptionsPressed();
    else
        Open("settings");
}

void HUDController::OnSkinShopPressed() {
    ClickAnywhere();
    if (managerHUD_)
        managerHUD_->OnSkinShopPressed();
    else
        Open("skins");
}

void HUDController::OnSolutionPressed() {
    ClickAnywhere();
    // Set before the call, so the controller already finds the mode switched on.
    Settings().isSolutionMode = true;
    if (managerHUD_) managerHUD_->OnSolutionPressed();
}

void HUDController::OnExitSolutionPressed() {
    if (managerHUD_) managerHUD_->OnExitSolution();
}

void HUDController::OnPauseSolutionPressed() {
    if (hooks.pauseSolution) hooks.pauseSolution();
}

void HUDController::OnPlaySolutionPressed() {
    // Play passes 1, and the two buttons below pass 2 and 3 to the same hook.
    if (hooks.playSolution) hooks.playSolution(1);
}

void HUDController::OnX2SolutionPressed() {
    if (hooks.playSolution) hooks.playSolution(2);
}

void HUDController::OnX3SolutionPressed() {
    if (hooks.playSolution) hooks.playSolution(3);
}

void HUDController::OnRestGame() {
    Open("changeAgain");
}

void HUDController::OnHintsPressed() {
    ClickAnywhere();
    if (!managerHUD_) return;
    // With a hint at hand the controller shows it; otherwise the banners come up for
    // kNoHintsSeconds.
    if (managerHUD_->HasHint()) {
        managerHUD_->OnHintsPressed();
        return;
    }
    for (Platform::GameObject* banner : w_.noHintsDetected) {
        if (!banner) continue;
        banner->SetActive(true);
    }
    Invoke("HideNoHints", kNoHintsSeconds, [this] {
        for (Platform::GameObject* banner : w_.noHintsDetected)
            SetActive(banner, false);
    });
}

void HUDController::OnGiveUpPressed() {
    // The banners come down here directly, so the pending timer that would hide them is dropped.
    CancelInvoke("HideNoHints");
    for (Platform::GameObject* banner : w_.noHintsDetected)
        SetActive(banner, false);
    if (managerHUD_) managerHUD_->OnNoUsefulHintsPressed();
}

void HUDController::OnUndoPressed() {
    // Tested before the allowance, so a player with no move to take back is not offered more
    // undos.
    if (!managerHUD_ || !managerHUD_->CheckCanUndoCommands()) return;
    const Economy::PlayerData* p = Player();
    if (!p || p->mUnDoTime <= 0) {
        Offer(Economy::RewardCatalogue::UndoShop());
        return;
    }
    ClickAnywhere();
    managerHUD_->OnUndoPressed();
    // Taking a move back can change whether the game can be completed automatically, so the
    // controller is asked to update that button.
    managerHUD_->VisibleButtonComplete();
    if (hooks.costUnDo) hooks.costUnDo();
}

void HUDController::OnRedoPressed() {
    // Unlike an undo, a redo has no allowance to check and charges nothing.
    if (!managerHUD_ || !managerHUD_->CheckCanRedoCommands()) return;
    ClickAnywhere();
    managerHUD_->OnRedoPressed();
    managerHUD_->VisibleButtonComplete();
}

void HUDController::OnNewDealPressed() {
    const Economy::PlayerData* p = Player();
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (!managerHUD_) return;
    // A won deal asks nothing: the controller keeps it for its win and its result window.
    if (!p || p->mMoves <= 0 || !popUp || managerHUD_->DealIsWon()) {
        managerHUD_->OnNewGamePressed();
        return;
    }
    popUp->ShowDialog(N_("NEW GAME"), N_("Leave this deal and start a new one?"),
                      {{N_("New Game"), 1,
                        [popUp, self = Platform::Handle<HUDController>(this)] {
                            // The dialog is closed before the new game starts. The display is held
                            // by a handle, since it may be destroyed while the dialog is open.
                            popUp->Close();
                            if (HUDController* hud = self.Get(); hud && hud->managerHUD_)
                                hud->managerHUD_->OnNewGamePressed();
                        }},
                       {N_("Cancel"), 2, [popUp] { popUp->Close(); }}});
}

void HUDController::OnMagicBanPressed() {
    // Refused while a card is lifted or the wand is at work, so one use cannot start on top of
    // another or be charged twice.
    if (wand_.LiftedCard() != NULL_CARD || wand_.Active()) {
        Tip(Economy::GameData::VIDEO_WAIT_USEMAGICBANING);
        return;
    }
    const Economy::PlayerData* p = Player();
    if (!p || p->mMagicBanTime <= 0) {
        const Economy::RewardOffer refill = Economy::RewardCatalogue::BuyTips();
        // Only a video refills the wand: with videos off the press is refused where it was
        // made, as a wand with nothing to dig refuses, instead of opening nothing.
        if (!Economy::CanOffer(refill)) {
            Tip(Economy::GameData::NO_MAGICBAN_LEFT);
            ShakeWandButton();
            return;
        }
        Offer(refill);
        return;
    }
    // The result tells whether the wand did anything. A use is charged only then; otherwise the
    // player gets a tip and a shaking button.
    if (MagicWand()) {
        if (hooks.costMagicBan) hooks.costMagicBan();
    } else {
        Tip(Economy::GameData::VIDEO_CANT_USEMAGICBAN);
        ShakeWandButton();
    }
    ClickAnywhere();
    if (managerHUD_) {
        managerHUD_->OnMagicBanPressed();
        managerHUD_->VisibleButtonComplete();
    }
}

void HUDController::OnLuckPanelPressed() {
    ClickAnywhere();
    if (managerHUD_)
        managerHUD_->OnLuckPanelPressed();
    else
        Open("wheel");
}

void HUDController::OnPressAutoComplete() {
    // Asked again at the press, because the button may still be showing after the table has
    // changed.
    if (managerHUD_ && !managerHUD_->CanAutoComplete()) return;
    // Hidden before the run starts, so that a second press cannot start it again.
    VisibleButtonComplete(false);
    if (managerHUD_) managerHUD_->OnAuto();
}

void HUDController::OnDialyTaskBtnPressed() {
    Open("daily");
}
void HUDController::OnAchivementTaskBtnPressed() {
    Open("achievements");
}
void HUDController::OnOnlineTaskBtnPressed() {
    Open("online");
}
void HUDController::OnNextLoginGiftPressed() {
    Open("nextLogin");
}
void HUDController::OnDrawGoldToMoney() {
    Open("cashGold");
}
void HUDController::OnDrawCashToMoney() {
    // Ends the first-cash guide early: its timer is dropped and the guide hidden before the window
    // opens.
    CancelInvoke("CloseGuild");
    SetActive(w_._firstGetCashAni, false);
    Open("cashMoney");
}

// ----- the wand ---------------------------------------------------------------------------------

void HUDController::SetMagicWand(bool value) {
    wand_.SetActive(value);
}
