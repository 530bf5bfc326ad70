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

Economy::PlayerData* Player() {
    return Economy::GameDataManager::Instance().mPlayerData.get();
}

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

void SetActive(Platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

constexpr const char* kSecondKey = "HUDController.UpdateNextLoginGiftTime";

}  // namespace

// ----- rules ------------------------------------------------------------------------------------

int HUDController::DialyGlowCount(std::int32_t winCount) {
    int lit = 0;
    for (const std::int32_t box : kDialyBoxes)
        if (winCount > box - 1) ++lit;
    return lit;
}

std::int32_t HUDController::FindMagicWandCard(const std::array<int, 4>& foundationCounts,
                                              const std::function<bool(std::int32_t)>& buried) {
    // The foundations -101..-104 hold Hearts, Diamonds, Clubs and Spades.
    constexpr std::array<std::int32_t, 4> aces{14, 1, 27, 40};
    std::array<std::int32_t, 4> needed{};
    for (std::size_t f = 0; f < 4; ++f)
        needed[f] = foundationCounts[f] < 13 ? aces[f] + foundationCounts[f] : NULL_CARD;
    for (std::int32_t r = 1; r <= 13; ++r) {
        for (std::int32_t s = 0; s < 4; ++s) {
            const std::int32_t id = r + 13 * s;
            if (std::find(needed.begin(), needed.end(), id) == needed.end()) continue;
            if (buried && buried(id)) return id;
        }
    }
    return NULL_CARD;
}

std::string HUDController::GameModeText() {
    const auto& s = Settings();
    if (s.isCalendarGame) return "DAILY";
    return s.randomDeal ? "RANDOM" : "WINNING";
}

std::string HUDController::DealText(std::int32_t number, std::string_view grade) {
    if (number <= 0) return {};
    std::string text = "Deal " + std::to_string(number);
    if (!grade.empty()) text += " \u00b7 " + std::string(grade);
    return text;
}

// ----- lifecycle --------------------------------------------------------------------------------

void HUDController::Awake() {
    instance = this;
    Economy::InstallRewardDisplay(this);
    // Play begins once the loading window has gone: the bars show the match's counters, from
    // nothing on a new deal and where they stood on a resumed one.
    enterPlayWorld_ = Economy::GameDataManager::Instance().onEnterPlayWorld.Subscribe([this] {
        playWorldEntered_ = true;
        ResetStatusBars();
        if (const Economy::PlayerData* p = Player()) {
            SetMove(p->mMoves);
            SetTime(static_cast<std::int32_t>(p->mTimer));
            SetScore(p->mScore);
        }
    });
}

static const std::vector<std::string>& HudMessages() {
    static const std::vector<std::string> names{
        Frame::NotiConst::HUD_ONLINETASK_INFO, Frame::NotiConst::HUD_DAILYTASK_INFO,
        Frame::NotiConst::HUD_ACHIEVEMENT_INFO, Frame::NotiConst::HUD_NEXTLOGINGIFT_INFO};
    return names;
}

void HUDController::OnDestroy() {
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->RemoveEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey);
    if (Economy::GameDataManager::Exists())
        Economy::GameDataManager::Instance().onEnterPlayWorld.Unsubscribe(enterPlayWorld_);
    Frame::Base::RemoveMessage(this, HudMessages());
    if (Economy::RewardDisplay() == this) Economy::InstallRewardDisplay(nullptr);
    if (instance == this) instance = nullptr;
}

void HUDController::Start() {
    Frame::Base::RemoveMessage(this, HudMessages());
    Frame::Base::RegisterMessage(this, HudMessages());
    gameObject().SetAsFirstSibling();
    Invoke("ShowFlyGift", _showGiftBoxCD, [this] { ShowFlyGift(); });
    for (auto* group : {&_dialyJobImageGroup, &_dialyJobImageGroup2})
        for (Platform::UI::Image* image : *group)
            if (image) image->color = {1, 1, 1, 1};
    for (auto* group : {&_dialyJobEffectGroup, &_dialyJobEffectGroup2})
        for (Platform::GameObject* glow : *group)
            SetActive(glow, false);
    UpdateAllRedPoint();
    if (openWindowsOnStart) QueueStartWindow([this] { CheckOffLineGift(); });
    UpdateNextLoginGiftTime();
    if (Services::TimeManager* clock = Services::TimeManager::Instance())
        clock->AddEvent(Services::TimeManager::EVENT_TIMEFLOW_SECOND, *this, kSecondKey,
                        [this](const Frame::EventDispatcher::Args&) { UpdateNextLoginGiftTime(); });
}

void HUDController::OnMessage(const Frame::IMessage& message) {
    const std::string& name = message.Name();
    if (name == Frame::NotiConst::HUD_NEXTLOGINGIFT_INFO) {
        for (Platform::GameObject* button : _nextLoginGift)
            SetActive(button, false);
        return;
    }
    const bool* show = std::any_cast<bool>(&message.Body());
    if (!show) return;
    if (name == Frame::NotiConst::HUD_ONLINETASK_INFO)
        SetOnlineRedPoint(*show);
    else if (name == Frame::NotiConst::HUD_DAILYTASK_INFO)
        SetDailyRedPoint(*show);
    else if (name == Frame::NotiConst::HUD_ACHIEVEMENT_INFO)
        SetAchievementRedPoint(*show);
}

void HUDController::UpdateAllRedPoint() {
    // Without the task progress (a bare scene) there is nothing to point at.
    if (!Economy::TaskDataManager::Exists()) return;
    auto& tasks = Economy::TaskDataManager::Instance();
    SetOnlineRedPoint(!tasks.GetOnlineGiftInfo().mAllGeted() ||
                      !tasks.GetLoginGiftInfo().mAllGeted());
    const auto waiting = [](const auto& list) {
        return std::any_of(list.begin(), list.end(),
                           [](const auto& t) { return t.mIsFinish() && !t.mGetOver; });
    };
    SetDailyRedPoint(waiting(tasks.GetAllDialyTaskList()));
    SetAchievementRedPoint(waiting(tasks.GetAllAchivementTaskList()));
}

// ----- small helpers ----------------------------------------------------------------------------

void HUDController::ClickAnywhere() {
    if (managerCardActions) managerCardActions->OnClickAnywhere();
}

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
    return viewHelper ? viewHelper->FindCardItemObject(id) : nullptr;
}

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

void HUDController::InitData() {
    ResetStatusBars();
    // Only drawn: a box is offered by the win that makes it due, not by every deal after it.
    if (const Economy::PlayerData* p = Player()) ShowDialyProgress(p->mDialyProgress);
    UpdateGameMode();
    const bool firstDeal = !std::exchange(firstDealLaidOut_, true);
    guideWaiting_ = false;
    if (const Economy::PlayerData* p = Player();
        firstDeal && openWindowsOnStart && p && p->mShowGuideCount <= 2) {
        // The guide comes first: a new player learns the table before the gifts.
        guideWaiting_ = true;
        QueueStartWindow(
            [this] {
                Economy::PlayerData* player = Player();
                if (!std::exchange(guideWaiting_, false) || !player) return;
                Open("guide");
                ++player->mShowGuideCount;
                // Stored now: a player who leaves before the next save must not see it a
                // fourth time.
                if (hooks.savePlayer) hooks.savePlayer();
            },
            true);
    }
}

void HUDController::QueueStartWindow(std::function<void()> open, bool first) {
    if (first)
        startWindows_.push_front(std::move(open));
    else
        startWindows_.push_back(std::move(open));
}

void HUDController::Update() {
    if (_flyGiftAni && _flyGiftAni->activeSelf()) UpdateFlyGiftBounds();
    const bool redo = managerHUD && managerHUD->CheckCanRedoCommands();
    for (Platform::GameObject* button : redoButtons)
        if (button && button->activeSelf() != redo) button->SetActive(redo);
    if (startWindows_.empty()) return;
    // Without a loading window (a bare display) play has begun at once.
    const Frame::PopUpManager* pop = Frame::PopUpManager::Instance();
    if (!pop || !pop->animator) {
        startWindows_.clear();
        return;
    }
    if (!playWorldEntered_ || pop->animator->windowsCount() > 0 || pop->animator->isAnimating)
        return;
    std::function<void()> open = std::move(startWindows_.front());
    startWindows_.pop_front();
    open();
}

void HUDController::ResetStatusBars() {
    for (StatusBar* bar : statusBars)
        if (bar) bar->reset();
}

void HUDController::SetMove(std::int32_t move) {
    for (StatusBar* bar : statusBars)
        if (bar) bar->SetMove(move);
}

void HUDController::SetTime(std::int32_t seconds) {
    for (StatusBar* bar : statusBars)
        if (bar) bar->SetTime(seconds);
}

void HUDController::SetScore(std::int32_t score) {
    for (StatusBar* bar : statusBars)
        if (bar) bar->SetScore(score);
}

void HUDController::SetGold(std::int64_t gold) {
    for (StatusBar* bar : statusBars)
        if (bar) bar->SetGold(static_cast<double>(gold));
}

void HUDController::SetCash(float cash) {
    const float rounded = StatusBar::RoundCash(cash);
    for (StatusBar* bar : statusBars)
        if (bar) bar->SetCash(rounded);
}

void HUDController::SetBarsVisibility(bool isMoveTime, bool isMoveTime2, bool isScore) {
    for (StatusBar* bar : statusBars)
        if (bar) bar->SetVisibility(isMoveTime, isMoveTime2, isScore);
}

void HUDController::SetUnDoTime(std::int32_t value) {
    SetCounter(_unDoTimeText, value);
}

void HUDController::SetMagicBanTime(std::int32_t value) {
    SetCounter(_unMagicBanText, value);
}

void HUDController::SetCashVisible(bool isCash) {
    isCash_ = isCash;
    for (Platform::GameObject* w : _CashTra)
        SetActive(w, isCash);
    UpdateNextLoginGiftTime();
}

void HUDController::SetDealNumber(std::int32_t number) {
    dealNumber_ = number;
    const auto& settings = Shell::GameSettings::Instance();
    std::string text = DealText(number, SolitaireEngine::DealGradeName(settings.dealNumberGrade));
    // A daily challenge keeps DAILY on the mode plate, so its answer rides on the deal line.
    std::string answer = settings.isCalendarGame ? winnableWord_ : std::string();
    if (!winnableNote_.empty()) answer += (answer.empty() ? "" : " \u00b7 ") + winnableNote_;
    if (!answer.empty()) text += (text.empty() ? "" : " \u00b7 ") + answer;
    for (Platform::UI::Text* t : dealLabels) {
        if (!t) continue;
        t->text = text;
        t->gameObject().SetActive(!text.empty());
    }
}

void HUDController::ShowWinnable(const std::string& word, const std::string& note) {
    if (word == winnableWord_ && note == winnableNote_) return;
    winnableWord_ = word;
    winnableNote_ = note;
    UpdateGameMode();
    SetDealNumber(dealNumber_);
}

void HUDController::UpdateGameMode() {
    const bool daily = Settings().isCalendarGame;
    const std::string text = winnableWord_.empty() || daily ? GameModeText() : winnableWord_;
    for (Platform::UI::Text* t : playModes)
        if (t) t->text = text;
}

// ----- buttons, shields and layouts -------------------------------------------------------------

void HUDController::VisibleButtonsAction(bool visible) {
    for (Platform::UI::Button* b : buttonsAction)
        if (b) b->interactable = visible;
}

void HUDController::VisibleButtonComplete(bool visible) {
    const bool show = visible && Settings().isAutoCompleteSet;
    for (Platform::GameObject* b : buttonAutoComplete)
        SetActive(b, show);
}

void HUDController::setTrigger(bool isFull, std::function<void()> action) {
    actionForTrigger = std::move(action);
    SetActive(isFull ? triggerFull : triggerLess, true);
}

void HUDController::HideTrigger() {
    SetActive(triggerFull, false);
    SetActive(triggerLess, false);
}

void HUDController::triggerClick() {
    // The action may raise a shield again and store a new action: run a copy.
    if (auto action = actionForTrigger) action();
}

void HUDController::VisibleLayout(bool visible) {
    WinGame = !visible;
    SetActive(portrait_ ? portraitLayout : landSpaceLayout, visible);
}

void HUDController::SetPortrait(bool portrait) {
    portrait_ = portrait;
    SetActive(portraitLayout, portrait && !WinGame);
    SetActive(landSpaceLayout, !portrait && !WinGame);
    UpdateFlyGiftBounds();
    PlaceCashGuide();
}

std::optional<float> HUDController::TableFloorOnScreen() const {
    const Platform::UI::RectTransform* band = tableFloor[portrait_ ? 0 : 1];
    const Platform::UI::Canvas* canvas = band ? band->canvas() : nullptr;
    if (!canvas) return std::nullopt;
    // Corners run lower-left, upper-left, upper-right, lower-right.
    float floor = canvas->CanvasToScreen(band->WorldCorners()[1]).y;
    // The replay's controls may stand higher than the band: the columns end above them.
    const HideBottomPanelAnim* panel = portrait_ ? bottomPanel : bottomPanelLandscape;
    const Platform::GameObject* controls = panel ? panel->solutionButtonsContainer : nullptr;
    if (controls && controls->activeInHierarchy())
        if (const auto* rt = controls->GetComponent<Platform::UI::RectTransform>())
            if (const Platform::UI::Canvas* own = rt->canvas())
                floor = std::min(floor, own->CanvasToScreen(rt->WorldCorners()[1]).y);
    return floor;
}

void HUDController::ToggleBottomPanel() {
    isBottomPanelShown = !isBottomPanelShown;
    for (HideBottomPanelAnim* panel : {bottomPanel, bottomPanelLandscape}) {
        if (!panel) continue;
        if (isBottomPanelShown && viewHelper) viewHelper->UpdateViewSettings();
        panel->ShowPanel(isBottomPanelShown);
    }
}

void HUDController::SetSolutionLayout(bool isSet) {
    SetActive(topPanelPortrait, !isSet);
    for (HideBottomPanelAnim* panel : {bottomPanel, bottomPanelLandscape})
        if (panel) panel->ShowSolutionControlls(isSet);
    // The landscape bottom row lies where the replay's controls go.
    if (tableFloor[1]) SetActive(&tableFloor[1]->gameObject(), !isSet);
    // The columns close up above the replay's controls, and open again after it.
    if (viewHelper) viewHelper->SetDistanceBetweenCard(true);
}

// ----- pop-ups and flights ----------------------------------------------------------------------

void HUDController::ShowAddScoreAni(std::int32_t value, std::int32_t whereID) {
    for (AddScoreAni* ani : _addScoreAni) {
        if (!ani) continue;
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
    if (!parent) parent = flyLayer;
    if (!parent) return;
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
        Platform::Engine* owner = &engine();
        Platform::UI::Tweens::Position(rt, to, seconds(Random()))
            ->OnComplete([owner, object = rt.gameObject().handle()] {
                if (Platform::GameObject* o = object.Get()) owner->Destroy(*o);
            });
    }
}

Platform::UI::RectTransform* HUDController::GetGoldRect() const {
    return _goldRect[portrait_ ? 0 : 1];
}
Platform::UI::RectTransform* HUDController::GetCashRect() const {
    return _cashRect[portrait_ ? 0 : 1];
}
Platform::UI::RectTransform* HUDController::GetUndoRect() const {
    return _undoRect[portrait_ ? 0 : 1];
}
Platform::UI::RectTransform* HUDController::GetMagicWandRect() const {
    return _magicWandRect[portrait_ ? 0 : 1];
}

bool HUDController::PlayCashGuild() {
    Economy::PlayerData* p = Player();
    if (!_firstGetCashAni || !p || p->mIsFirstCashGeted) return false;
    PlaceCashGuide();
    _firstGetCashAni->SetActive(true);
    p->mIsFirstCashGeted = true;
    Invoke("CloseGuild", kGuideSeconds, [this] {
        Platform::Log::Debug("PlayCashGuild----5");
        SetActive(_firstGetCashAni, false);
    });
    return true;
}

void HUDController::PlaceCashGuide() {
    auto* guide =
        _firstGetCashAni ? _firstGetCashAni->GetComponent<Platform::UI::RectTransform>() : nullptr;
    const Platform::UI::RectTransform* cash = GetCashRect();
    if (!guide || !cash) return;
    // The guide's pivot is the tip of its pointer: it lands on the middle of the cash widget's
    // lower edge.
    const auto corners = cash->WorldCorners();
    guide->SetPosition((corners[0] + corners[3]) * 0.5f);
}

void HUDController::FlyReward(Economy::ResourceType kind, const std::string& icon,
                              Platform::UI::RectTransform* from) {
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
    ImageFly(from->position(), icon, *to, flyLayer, 0, 1, 0, 8);
}

// ----- daily win boxes --------------------------------------------------------------------------

void HUDController::UpdateDialyProgress(std::int32_t winCount) {
    ShowDialyProgress(winCount);
    // The gold a new win count offers is the economy's; the boxes are redrawn after it.
    Economy::DailyWinBoxes::UpdateDialyProgress(winCount, [this] { UpdateDailyBox(); });
}

void HUDController::ShowDialyProgress(std::int32_t winCount) {
    const float fill = std::clamp(static_cast<float>(winCount) / kDialyBoxes.back(), 0.0f, 1.0f);
    for (Platform::UI::Image* bar : _dialyJobSlider)
        if (bar) bar->SetFillAmount(fill);
    for (Platform::UI::Text* t : _dialyJobCount)
        if (t) t->text = std::to_string(std::min(winCount, kDialyBoxes.back())) + "/10";
    const int lit = DialyGlowCount(winCount);
    for (int k = 0; k < 4; ++k) {
        SetActive(_dialyJobEffectGroup[static_cast<std::size_t>(k)], k < lit);
        SetActive(_dialyJobEffectGroup2[static_cast<std::size_t>(k)], k < lit);
    }
    UpdateDailyBox();
}

void HUDController::UpdateDailyBox() {
    const Economy::PlayerData* p = Player();
    if (!p) return;
    for (const std::int32_t value : p->mDialyBox) {
        const auto at = std::find(kDialyBoxes.begin(), kDialyBoxes.end(), value);
        if (at == kDialyBoxes.end()) continue;
        const auto k = static_cast<std::size_t>(at - kDialyBoxes.begin());
        for (Platform::UI::Image* image : {_dialyJobImageGroup[k], _dialyJobImageGroup2[k]})
            if (image) image->color = {0.45f, 0.45f, 0.45f, 0.8f};
        SetActive(_dialyJobEffectGroup[k], false);
        SetActive(_dialyJobEffectGroup2[k], false);
    }
}

void HUDController::OnDialyBoxTrigger(std::int32_t b) {
    Economy::DailyWinBoxes::OnDialyBoxTrigger(b, [this] { UpdateDailyBox(); });
}

// ----- gifts ------------------------------------------------------------------------------------

void HUDController::ShowFlyGift() {
    CancelInvoke("ShowFlyGift");
    if (!giftBoxFlies) return;
    const Economy::PlayerData* p = Player();
    if (!p || p->mGetGoldFromCurDay >= kMaxGoldFromCurDay) return;
    if (_flyGiftAni) {
        // Hidden and shown again, so a box still in flight starts a new flight.
        _flyGiftAni->SetActive(false);
        UpdateFlyGiftBounds();
        auto* rt = _flyGiftAni->GetComponent<Platform::UI::RectTransform>();
        if (const auto bounds = FlyGiftBounds(); rt && bounds)
            rt->SetAnchoredPosition(bounds->center());
        _flyGiftAni->SetActive(true);
    }
    Invoke("ShowFlyGift", _showGiftBoxCD, [this] { ShowFlyGift(); });
}

std::optional<Platform::UiRect> HUDController::FlyGiftBounds(bool* room) const {
    if (room) *room = true;
    if (!_flyGiftAni) return std::nullopt;
    auto* rt = _flyGiftAni->GetComponent<Platform::UI::RectTransform>();
    const Platform::UI::RectTransform* parent = rt ? rt->parentRect() : nullptr;
    if (!parent) return std::nullopt;
    const Platform::UiRect area = parent->rect();
    float bottom = area.min.y, top = area.max().y;
    const std::size_t i = portrait_ ? 0 : 1;
    // The bands' edges in the parent's space: the floor's top edge, the ceiling's lower one.
    if (const Platform::UI::RectTransform* floor = tableFloor[i])
        for (const glm::vec2 corner : floor->WorldCorners())
            bottom = std::max(bottom, parent->WorldToLocal(corner).y);
    if (const Platform::UI::RectTransform* ceiling = tableCeiling[i])
        for (const glm::vec2 corner : ceiling->WorldCorners())
            top = std::min(top, parent->WorldToLocal(corner).y);
    float left = area.min.x, right = area.max().x;
    // The rail stands on the right, or on the left for the left hand.
    if (!portrait_ && bottomPanelLandscape && bottomPanelLandscape->targetPanel) {
        float railLo = area.max().x, railHi = area.min.x;
        for (const glm::vec2 corner : bottomPanelLandscape->targetPanel->WorldCorners()) {
            railLo = std::min(railLo, parent->WorldToLocal(corner).x);
            railHi = std::max(railHi, parent->WorldToLocal(corner).x);
        }
        if (railLo + railHi > 2 * area.center().x)
            right = std::min(right, railLo);
        else
            left = std::max(left, railHi);
    }
    // The table's piles and cards in the parent's space (the table has a canvas of its own).
    const Platform::UI::Canvas* own = parent->canvas();
    struct Extent {
        glm::vec2 lo, hi;
    };
    auto extent = [&](const CardItem* card) -> std::optional<Extent> {
        const Platform::UI::RectTransform* r = card ? card->rect() : nullptr;
        if (!own || !r || !r->canvas() || !card->gameObject().activeInHierarchy())
            return std::nullopt;
        Extent e{{area.max().x, area.max().y}, {area.min.x, area.min.y}};
        for (const glm::vec2 corner : r->WorldCorners()) {
            const glm::vec2 p =
                parent->WorldToLocal(own->ScreenToCanvas(r->canvas()->CanvasToScreen(corner)));
            e.lo = glm::min(e.lo, p), e.hi = glm::max(e.hi, p);
        }
        return e;
    };
    std::vector<const CardItem*> piles;
    if (viewHelper) {
        for (const CardItem* f : viewHelper->foundationStacks)
            piles.push_back(f);
        for (const CardItem* c : viewHelper->tableuStacks)
            piles.push_back(c);
        piles.push_back(viewHelper->stockStack);
        piles.push_back(viewHelper->containerStack);
        for (const auto& [id, card] : viewHelper->cardsOnStage)
            piles.push_back(card);
    }
    // In landscape the foundations and the stock with its waste stand down the sides: the lane
    // runs between them, under the columns.
    if (!portrait_ && viewHelper) {
        std::vector<const CardItem*> sides(viewHelper->foundationStacks.begin(),
                                           viewHelper->foundationStacks.end());
        sides.push_back(viewHelper->stockStack);
        sides.push_back(viewHelper->containerStack);
        for (const CardItem* side : sides)
            if (const auto e = extent(side)) {
                if (e->lo.x + e->hi.x < 2 * area.center().x)
                    left = std::max(left, e->hi.x);
                else
                    right = std::min(right, e->lo.x);
            }
    }
    // Under the lowest card or pile over the lane (the waste's fan and a card in flight too).
    for (const CardItem* pile : piles)
        if (const auto e = extent(pile); e && e->hi.x > left && e->lo.x < right)
            top = std::min(top, e->lo.y);
    // The anchored position is the pivot's offset from the anchor point; the whole box stays
    // inside, so the pivot keeps its distance from every edge.
    const glm::vec2 size = rt->size(), pivot = rt->layout.pivot;
    const glm::vec2 anchor = area.min + area.size * rt->layout.anchorMin;
    glm::vec2 lo = glm::vec2(left, bottom) + size * pivot - anchor;
    glm::vec2 hi = glm::vec2(right, top) - size * (glm::vec2(1) - pivot) - anchor;
    // A table with no room for the box: it stays in the middle of what there is.
    for (int axis = 0; axis < 2; ++axis)
        if (hi[axis] < lo[axis]) {
            if (room) *room = false;
            lo[axis] = hi[axis] = (lo[axis] + hi[axis]) * 0.5f;
        }
    return Platform::UiRect{lo, hi - lo};
}

void HUDController::VeilFlyGift(bool veiled) {
    giftVeiledForDrag_ = veiled;
    if (!_flyGiftAni) return;
    // Its pictures step aside while a card is dragged, so the card is never drawn under it; and
    // while the table leaves it no room off the cards.
    const bool hidden = giftVeiledForDrag_ || giftOutOfRoom_;
    for (std::size_t k = 0; k < _flyGiftAni->childCount(); ++k)
        _flyGiftAni->child(k).SetActive(!hidden);
    if (auto* button = _flyGiftAni->GetComponent<Platform::UI::Button>())
        button->interactable = !giftOutOfRoom_;
}

void HUDController::UpdateFlyGiftBounds() {
    auto* body = _flyGiftAni ? _flyGiftAni->GetComponent<Platform::Body2D>() : nullptr;
    auto* rt = _flyGiftAni ? _flyGiftAni->GetComponent<Platform::UI::RectTransform>() : nullptr;
    bool room = true;
    const auto bounds = FlyGiftBounds(&room);
    if (!body || !rt || !bounds) return;
    body->bounds = bounds;
    const glm::vec2 at = glm::clamp(rt->anchoredPosition(), bounds->min, bounds->max());
    if (at != rt->anchoredPosition()) rt->SetAnchoredPosition(at);
    if (room == giftOutOfRoom_) {
        giftOutOfRoom_ = !room;
        VeilFlyGift(giftVeiledForDrag_);
        // Out of sight it keeps still, so it holds no frames coming; it glides on with room.
        if (auto* box = _flyGiftAni->GetComponent<Economy::FlyBoxGift>()) {
            if (room)
                box->Glide();
            else
                box->Stop();
        }
    }
}

std::optional<std::string> HUDController::NextLoginGiftTimeText(std::int64_t remainingMillis) {
    if (remainingMillis <= 0) return std::nullopt;
    return Economy::ClockText(remainingMillis / 1000);
}

void HUDController::UpdateNextLoginGiftTime() {
    const Economy::PlayerData* p = Player();
    const bool allowed = p && p->CanShowNextLoginGift() && isCash_;
    for (Platform::GameObject* button : _nextLoginGift)
        SetActive(button, allowed);
    if (!allowed) return;
    const std::optional<std::string> text =
        NextLoginGiftTimeText(Economy::NextLoginGiftScreen::Remaining());
    for (Platform::UI::Text* t : _nextLoginGfitTime) {
        if (!t) continue;
        t->gameObject().SetActive(text.has_value());
        if (text) t->text = *text;
    }
}

void HUDController::RestFlyGift() {
    SetActive(_flyGiftAni, false);
    CancelInvoke("ShowFlyGift");
    Invoke("ShowFlyGift", _showGiftBoxCD, [this] { ShowFlyGift(); });
}

void HUDController::HideFlyGift() {
    SetActive(_flyGiftAni, false);
    CancelInvoke("ShowFlyGift");
}

void HUDController::CheckOffLineGift() {
    // Without a player record (a bare scene) there is nobody to give a gift to.
    if (Player()) Economy::OfflineGift::CheckOffLineGift();
}

void HUDController::SetDailyRedPoint(bool show) {
    for (Platform::GameObject* o : _dailyTaskRedPoint)
        SetActive(o, show);
}
void HUDController::SetAchievementRedPoint(bool show) {
    for (Platform::GameObject* o : _achievementTaskRedPoint)
        SetActive(o, show);
}
void HUDController::SetOnlineRedPoint(bool show) {
    for (Platform::GameObject* o : _onlineTaskRedPoint)
        SetActive(o, show);
}

Platform::Routine HUDController::OnRestartThisGame() {
    if (hooks.setDealing) hooks.setDealing(true);
    co_await Platform::WaitForSeconds{0.5};
    // A deal won meanwhile keeps its stored table for the win; its result window deals anew.
    if (managerHUD && managerHUD->DealIsWon()) {
        if (hooks.setDealing) hooks.setDealing(false);
        co_return;
    }
    if (managerHUD) managerHUD->OnNewGamePressed();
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
    if (managerHUD)
        managerHUD->OnBackToMenuPressed();
    else
        Open("menu");
}

void HUDController::OnOptionsPressed() {
    ClickAnywhere();
    if (managerHUD)
        managerHUD->OnOptionsPressed();
    else
        Open("settings");
}

void HUDController::OnSkinShopPressed() {
    ClickAnywhere();
    if (managerHUD)
        managerHUD->OnSkinShopPressed();
    else
        Open("skins");
}

void HUDController::OnSolutionPressed() {
    ClickAnywhere();
    Settings().isSolutionMode = true;
    if (managerHUD) managerHUD->OnSolutionPressed();
}

void HUDController::OnExitSolutionPressed() {
    if (managerHUD) managerHUD->OnExitSolution();
}

void HUDController::OnPauseSolutionPressed() {
    if (pauseSolution) pauseSolution();
}

void HUDController::OnPlaySolutionPressed() {
    if (playSolution) playSolution(1);
}

void HUDController::OnX2SolutionPressed() {
    if (playSolution) playSolution(2);
}

void HUDController::OnX3SolutionPressed() {
    if (playSolution) playSolution(3);
}

void HUDController::OnRestGame() {
    Open("changeAgain");
}

void HUDController::OnHintsPressed() {
    ClickAnywhere();
    if (!managerHUD) return;
    if (managerHUD->HasHint()) {
        managerHUD->OnHintsPressed();
        return;
    }
    for (Platform::GameObject* banner : noHintsDetected) {
        if (!banner) continue;
        banner->SetActive(true);
    }
    Invoke("HideNoHints", kNoHintsSeconds, [this] {
        for (Platform::GameObject* banner : noHintsDetected)
            SetActive(banner, false);
    });
}

void HUDController::OnGiveUpPressed() {
    CancelInvoke("HideNoHints");
    for (Platform::GameObject* banner : noHintsDetected)
        SetActive(banner, false);
    if (managerHUD) managerHUD->OnNoUsefulHintsPressed();
}

void HUDController::OnUndoPressed() {
    if (!managerHUD || !managerHUD->CheckCanUndoCommands()) return;
    const Economy::PlayerData* p = Player();
    if (!p || p->mUnDoTime <= 0) {
        Offer(Economy::RewardCatalogue::UndoShop());
        return;
    }
    ClickAnywhere();
    managerHUD->OnUndoPressed();
    managerHUD->VisibleButtonComplete();
    if (hooks.costUnDo) hooks.costUnDo();
}

void HUDController::OnRedoPressed() {
    if (!managerHUD || !managerHUD->CheckCanRedoCommands()) return;
    ClickAnywhere();
    managerHUD->OnRedoPressed();
    managerHUD->VisibleButtonComplete();
}

void HUDController::OnNewDealPressed() {
    const Economy::PlayerData* p = Player();
    Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
    if (!managerHUD) return;
    // A won deal asks nothing: the controller keeps it for its win and its result window.
    if (!p || p->mMoves <= 0 || !popUp || managerHUD->DealIsWon()) {
        managerHUD->OnNewGamePressed();
        return;
    }
    popUp->ShowDialog(N_("NEW GAME"), N_("Leave this deal and start a new one?"),
                      {{"New Game", 1,
                        [popUp, self = Platform::Handle<HUDController>(this)] {
                            popUp->Close();
                            if (HUDController* hud = self.Get(); hud && hud->managerHUD)
                                hud->managerHUD->OnNewGamePressed();
                        }},
                       {N_("Cancel"), 2, [popUp] { popUp->Close(); }}});
}

void HUDController::OnMagicBanPressed() {
    if (currentCardItem != NULL_CARD || isMagicWand_) {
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
    if (MagicWand()) {
        if (hooks.costMagicBan) hooks.costMagicBan();
    } else {
        Tip(Economy::GameData::VIDEO_CANT_USEMAGICBAN);
        ShakeWandButton();
    }
    ClickAnywhere();
    if (managerHUD) {
        managerHUD->OnMagicBanPressed();
        managerHUD->VisibleButtonComplete();
    }
}

void HUDController::OnLuckPanelPressed() {
    ClickAnywhere();
    if (managerHUD)
        managerHUD->OnLuckPanelPressed();
    else
        Open("wheel");
}

void HUDController::OnPressAutoComplete() {
    if (managerHUD && !managerHUD->CanAutoComplete()) return;
    VisibleButtonComplete(false);
    if (managerHUD) managerHUD->OnAuto();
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
    CancelInvoke("CloseGuild");
    SetActive(_firstGetCashAni, false);
    Open("cashMoney");
}

// ----- the wand ---------------------------------------------------------------------------------

void HUDController::ShakeWandButton() {
    constexpr const char* kShake = "WandShake";
    constexpr float kDegrees = 14;
    constexpr float kSwings = 3;
    Platform::UI::Tweens::KillById(kShake);
    for (Platform::UI::RectTransform* icon : _magicWandRect) {
        if (!icon) continue;
        icon->localRotation = 0;
        // A swing to each side that dies away, ending where it started.
        Platform::UI::Tweens::Float(
            *icon, [] { return 0.0f; },
            [icon](float t) {
                icon->localRotation =
                    kDegrees * std::sin(t * kSwings * 2 * glm::pi<float>()) * (1 - t);
            },
            1, kWandShakeSeconds)
            ->SetEase(Platform::Ease::Linear)
            .SetId(kShake)
            .OnComplete([icon] { icon->localRotation = 0; });
    }
}

bool HUDController::MagicWand() {
    if (currentCardItem != NULL_CARD || !viewHelper) return false;
    std::array<int, 4> counts{};
    for (int f = 0; f < 4; ++f) {
        const CardItem* root = Find(SolitaireEngine::PileId::Foundation(f));
        counts[static_cast<std::size_t>(f)] =
            root ? static_cast<int>(root->getChildCardsList().size()) : 0;
    }
    const std::int32_t id = FindMagicWandCard(counts, [this](std::int32_t card) {
        const CardItem* item = Find(card);
        if (!item || item->isOppened) return false;
        const CardItem* root = item->rootCard;
        return root && root->isRoot && SolitaireEngine::PileId::IsColumn(root->Id);
    });
    if (id == NULL_CARD) return false;

    CardItem* wand = Find(id);
    isMagicWand_ = true;
    viewHelper->TurnCard(wand, true);
    if (CardItem* above = wand->childCard()) {
        // The cards that lay on the wand's card close the gap; the card itself goes on top of
        // the column, so it is drawn over it and leaves alone when it is played.
        CardItem* below = wand->parentCard;
        viewHelper->attachCard(above, below);
        viewHelper->updateOffset(above, true);
        CardItem* top = above->getChildestCard();
        viewHelper->attachCard(wand, top);
        viewHelper->updateOffset(wand, true);
        viewHelper->SetDistanceBetweenCard(false);
    }
    if (managerHUD) managerHUD->OnMagicWandLift(id);
    currentCardItem = id;
    Invoke("RunMagic", kRunMagicDelay, [this] { RunMagic(); });
    return true;
}

void HUDController::RunMagic() {
    const std::int32_t id = currentCardItem;
    currentCardItem = NULL_CARD;
    const CardItem* card = Find(id);
    if (!card || !managerHUD) {
        isMagicWand_ = false;
        return;
    }
    const std::int32_t parent = card->parentCard ? card->parentCard->Id : NULL_CARD;
    managerHUD->PlayMagicWandCard(id, parent);
}

void HUDController::SetMagicWand(bool value) {
    isMagicWand_ = value;
    if (!value) {
        CancelInvoke("RunMagic");
        currentCardItem = NULL_CARD;
    }
}
