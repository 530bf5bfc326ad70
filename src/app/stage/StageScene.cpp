#include "app/stage/StageScene.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "app/hud/HudBuilder.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/KeyboardPlay.h"
#include "app/stage/ShellBindings.h"
#include "app/stage/SpokenTable.h"
#include "app/stage/StoredDataNoticeWindow.h"
#include "app/stage/TableScene.h"
#include "app/stage/VideoOverlay.h"
#include "app/windows/WindowTemplates.h"
#include "boot/LoadingUI.h"
#include "economy/CashMode.h"
#include "economy/GameDataManager.h"
#include "economy/RewardWallet.h"
#include "engine/Solitaire.h"
#include "frame/windows/BackScreen.h"
#include "frame/windows/PopUpManager.h"
#include "match/CommandListUpdater.h"
#include "match/ContinueModeGame.h"
#include "match/GameFlowDispatcher.h"
#include "match/StageManager.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keys.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/LanternTrackerCallbacks.h"
#include "settings/GameSettings.h"
#include "settings/StatsSettings.h"
#include "view/CardItem.h"
#include "view/CardItemsDeck.h"
#include "view/CardMove.h"
#include "view/HUDController.h"
#include "view/SmoothMovementManager.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/StageView.h"

namespace App {

using namespace Platform;

namespace {

// The controller and the movement manager each have their own speed enum; this maps one to the
// other by name, so the two may number their values differently. A new controller speed needs a
// case here, or its moves fall back to the plain Move speed.
SmoothMovementManager::Speed ViewSpeed(StageManager::Speed speed) {
    using S = SmoothMovementManager::Speed;
    switch (speed) {
        case StageManager::Speed::Move:
            return S::Move;
        case StageManager::Speed::Deck:
            return S::Deck;
        case StageManager::Speed::Undo:
            return S::Undo;
        case StageManager::Speed::Hint:
            return S::Hint;
        case StageManager::Speed::AutoComplete:
            return S::AutoComplete;
        case StageManager::Speed::Solution1x:
            return S::Solution1x;
        case StageManager::Speed::Solution2x:
            return S::Solution2x;
        case StageManager::Speed::Solution3x:
            return S::Solution3x;
    }
    return S::Move;
}

// The pile roots in the order a dump lists them.
constexpr std::int32_t kPiles[] = {-100, -300, -101, -102, -103, -104, -105,
                                   -106, -107, -108, -109, -110, -111};

// Rewards granted at the table go through the match's balance operations, so the counters on
// the table follow them.
class MatchWallet final : public Economy::IRewardWallet {
public:
    // Keeps only a pointer, so the controller must outlive the wallet's use.
    explicit MatchWallet(StageManager& sm) : sm_(&sm) {}
    void AddGold(std::int64_t value) override { sm_->GetManagerLogic().AddGold(value); }
    void CostGold(std::int64_t value) override { sm_->GetManagerLogic().CostGold(value); }
    bool CheckGold(std::int64_t value) const override {
        return sm_->GetManagerLogic().CheckGold(value);
    }
    void AddCash(float value) override { sm_->GetManagerLogic().AddCash(value); }
    void AddUnDo(std::int32_t value) override { sm_->GetManagerLogic().AddUnDo(value); }
    void AddMagicBan(std::int32_t value) override { sm_->GetManagerLogic().AddMagicBan(value); }

private:
    StageManager* sm_;
};

// Joins the stage controller and the table on "Stage View": owns the StageView the controller
// drives, points the view's reports at the controller, hands the table to a script player,
// and offers keys for the display's buttons (N new deal, R restart, H hint, U undo, Ctrl+Y
// redo, W wand, A auto-complete, S solution replay).
class StageBindings : public Component {
public:
    StageBindings(TableScene table, StageManager& sm, bool speak)
        : table_(table),
          sm_(&sm),
          speak_(speak),
          stageView_(std::make_unique<StageView>(table.view, table.deck)),
          wallet_(sm) {}

    void Awake() override {
        SolitaireStageViewHelperClass* view = table_.view;
        // The controller gets a bare pointer; stageView_ keeps the ownership, so the pointer has
        // to be cleared before this component goes.
        sm_->viewer = stageView_.get();
        sm_->tableReader = view;
        // This hook and those after it capture the view or deck pointer itself, not this
        // component, so they depend on those objects staying alive.
        sm_->view.findCardItem = [view](std::int32_t id) { return view->FindCardItemObject(id); };
        sm_->view.removeCards = [view] { view->RemoveCards(); };
        sm_->view.resetView = [view] { view->ResetView(); };
        sm_->view.setDeckImage = [deck = table_.deck](bool b) { deck->SetDeckImage(b); };
        sm_->view.startAutoMove = [view] { view->AutoMoveCard(); };
        sm_->view.showDance = [view](std::function<void()> end) {
            view->ShowDance(std::move(end));
        };
        // The movement manager is looked up at each call, so a speed chosen while there is none is
        // simply dropped.
        sm_->view.selectSpeed = [](StageManager::Speed speed) {
            if (auto* speeds = SmoothMovementManager::instance())
                speeds->SetSpeed(ViewSpeed(speed));
        };
        view->manager = sm_;
        // The engine's rules decide whether a card may land, not the view; with no deal in the
        // engine yet, the answer is no.
        view->links.canAttach = [sm = sm_](std::int32_t id, std::int32_t target) {
            return sm->solitaire && sm->solitaire->CanAttach(id, target);
        };
        table_.deck->manager = sm_;
        // The match save tells the view when play may change the table and lays out a saved
        // match; without one play changes the table from the start.
        if (ContinueModeGame* save = ContinueModeGame::instance)
            save->Attach(*view);
        else
            view->links.loadSuccess = true;
        // The installed wallet is a member of this component, so OnDestroy must install nullptr
        // before it goes.
        Economy::InstallRewardWallet(&wallet_);
        // The windows with cash widgets follow the controller's cash switch while they show.
        cash_ = StageManager::OnSetCashTypeEvent.Subscribe(
            [](bool show) { Economy::CashMode::Changed().Invoke(show); });
    }

    void Start() override {
        ScriptTable script;
        script.ready = [this] {
            // The loading window lies over the table until play begins and takes every press.
            return sm_->solitaire != nullptr && !table_.view->isDealingCards() &&
                   ContinueModeGame::IsMatchLoaded() && Frame::LoadingUI::Current() == nullptr;
        };
        script.busy = [this] { return Busy(); };
        script.takesInput = [this] {
            return sm_->solitaire != nullptr && ContinueModeGame::IsMatchLoaded() &&
                   Frame::LoadingUI::Current() == nullptr;
        };
        script.finishDeal = [this] { table_.view->FinishDeal(); };
        script.screenPointOf = [this](std::int32_t id) { return ScreenPointOf(id); };
        script.dump = [this] { return Dump(); };
        ScriptPlayer::SetTable(std::move(script));
        KeyboardTable keyboard;
        keyboard.pile = [this](std::int32_t root) { return PileCards(root); };
        keyboard.screenRect = [this](std::int32_t id) { return ScreenRectOf(id); };
        keyboard.ready = [this] {
            return sm_->solitaire != nullptr && !table_.view->isDealingCards() &&
                   ContinueModeGame::IsMatchLoaded() && Frame::LoadingUI::Current() == nullptr;
        };
        keyboard.busy = [this] { return Busy(); };
        keyboard.windowOpen = [] {
            if (VideoOverlay::Showing()) return true;
            // Windows the back key closes, and those it does not (dialogs, the result).
            const Frame::BackScreen* back = Frame::BackScreen::instance();
            if (back != nullptr && back->count() > 0) return true;
            const Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
            return popUp && popUp->animator && !popUp->animator->windows().empty();
        };
        keyboard.topWindow = []() -> GameObject* {
            const Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
            if (!popUp || !popUp->animator || popUp->animator->windows().empty()) return nullptr;
            return popUp->animator->windows().back().Obj.Get();
        };
        keyboard.backKeyCloses = [] {
            const Frame::BackScreen* back = Frame::BackScreen::instance();
            return back != nullptr && back->count() > 0;
        };
        keyboard.isTable = [this](const GameObject& o) {
            const auto* rt = o.GetComponent<UI::RectTransform>();
            CardItem* stock = table_.view->FindCardItemObject(-100);
            const auto* stockRt =
                stock ? stock->gameObject().GetComponent<UI::RectTransform>() : nullptr;
            return rt && stockRt && rt->canvas() == stockRt->canvas();
        };
        auto& keys = gameObject().AddComponent<KeyboardPlay>(std::move(keyboard));
        gameObject().AddComponent<SpokenTable>(keys, *sm_, speak_);
        // The install's attribution usually answers before the stage exists: the table starts
        // in the mode it gave, and a later answer reaches the controller directly.
        previousCashType_ = Services::LanternTrackerCallbacks::setCashType;
        Services::LanternTrackerCallbacks::setCashType = [sm = sm_](bool value) {
            Services::LanternTrackerCallbacks::cashMode = value;
            sm->SetCashType(value);
        };
        sm_->SetCashType(Services::LanternTrackerCallbacks::cashMode);
        keys_ = engine().inputEvent.Subscribe([this](const InputEvent& e) {
            if (e.kind == InputEvent::Kind::KeyDown) OnKey(e.key, e.mods);
        });
    }

    // The script table and the wallet are withdrawn because they point into this object. The
    // manager and viewer pointers are cleared only where they still hold this stage's own values,
    // so a link that someone else has set meanwhile stays as it is.
    void OnDestroy() override {
        ScriptPlayer::ClearTable();
        if (previousCashType_)
            Services::LanternTrackerCallbacks::setCashType = std::move(previousCashType_);
        Economy::InstallRewardWallet(nullptr);
        if (cash_) StageManager::OnSetCashTypeEvent.Unsubscribe(cash_);
        if (keys_) engine().inputEvent.Unsubscribe(keys_);
        if (table_.view && table_.view->manager == sm_) table_.view->manager = nullptr;
        if (table_.deck && table_.deck->manager == sm_) table_.deck->manager = nullptr;
        if (sm_ && sm_->viewer == stageView_.get()) sm_->viewer = nullptr;
    }

private:
    // Every shortcut is the display's own button: the same entry point, so a key meets the
    // same price and the same question as a finger (an undo spends its charge, a restart asks).
    void OnKey(int key, int mods) {
        HUDController* hud = HUDController::instance;
        // A video covers the table and its buttons: a key asks nothing of them either.
        if (!hud || VideoOverlay::Showing()) return;
        if (mods & Keys::Ctrl) {
            if ((key == 'z' && (mods & Keys::Shift)) || key == 'y')
                hud->OnRedoPressed();
            else if (key == 'z')
                hud->OnUndoPressed();
            else if (key == 'n')
                hud->OnNewDealPressed();
            return;
        }
        if (mods & Keys::Alt) return;
        if (key == Keys::F1) {
            if (auto* popUp = Frame::PopUpManager::Instance()) popUp->ShowRule();
            return;
        }
        switch (key) {
            case 'n':
                hud->OnNewDealPressed();
                break;
            case 'r':
                hud->OnRestGame();
                break;
            case 'h':
                hud->OnHintsPressed();
                break;
            case 'u':
                hud->OnUndoPressed();
                break;
            case 'w':
                hud->OnMagicBanPressed();
                break;
            case 's':
                hud->OnSolutionPressed();
                break;
            case 'a':
                hud->OnPressAutoComplete();
                break;
            default:
                break;
        }
    }

    // Follows the chain of child cards up from the pile's root. The root itself is only the pile's
    // place and is left out; a missing root gives an empty list, just like an empty pile.
    std::vector<std::pair<std::int32_t, bool>> PileCards(std::int32_t root) const {
        std::vector<std::pair<std::int32_t, bool>> cards;
        CardItem* item = table_.view->FindCardItemObject(root);
        for (CardItem* card = item ? item->childCard() : nullptr; card; card = card->childCard())
            cards.push_back({card->Id, card->isOppened});
        return cards;
    }

    // Dealing, auto-move and a hint's animation are tested before the walk over the cards; after
    // that, one turning or flying card is enough to make the table busy.
    bool Busy() const {
        if (table_.view->isDealingCards() || table_.view->activeAutoMove) return true;
        if (sm_->commandUpdater && sm_->commandUpdater->is_hints_anim) return true;
        for (const auto& [id, card] : table_.view->cardsOnStage) {
            // Pile roots and empty entries are passed over, so only real cards are tested for
            // motion.
            if (!card || card->isRoot) continue;
            if (card->turn) return true;
            if (auto* move = card->gameObject().GetComponent<CardMove>(); move && move->isFlying())
                return true;
        }
        return false;
    }

    // The screen rectangle (pixels, y down) of object `id` that a finger can press: a card's
    // uncovered part (its top strip when cards lie on it), a pile's place.
    std::optional<UiRect> ScreenRectOf(std::int32_t id) const {
        CardItem* item = table_.view->FindCardItemObject(id);
        if (!item) return std::nullopt;
        auto* rt = item->gameObject().GetComponent<UI::RectTransform>();
        const UI::Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!canvas) return std::nullopt;
        // lower-left, upper-left, upper-right, lower-right
        const auto corners = rt->WorldCorners();
        // Canvas y runs upwards, so the upper-left corner has the larger y and the lower-right one
        // the smaller. These two corners span the whole rectangle.
        glm::vec2 top = corners[1], bottom = corners[3];
        // A pile's root keeps its full rectangle even with cards on it; only cards are cut down.
        // For a card from y 100 to 300 whose child's top edge is at 270, bottom.y rises from 100
        // to 270 and a strip 30 high remains. The maximum keeps the card's own bottom edge when
        // the child starts below it.
        if (CardItem* child = item->childCard(); child && !item->isRoot) {
            // Only the strip above the next card shows.
            if (auto* childRt = child->gameObject().GetComponent<UI::RectTransform>())
                bottom.y = std::max(bottom.y, childRt->WorldCorners()[1].y);
        }
        const glm::vec2 a = canvas->CanvasToScreen(top);
        const glm::vec2 b = canvas->CanvasToScreen(bottom);
        // Screen y runs down while canvas y runs up, so the converted points may swap their order.
        // The minimum and the absolute difference give the corner nearest the origin and a size
        // that is not negative either way.
        return UiRect{glm::min(a, b), glm::abs(b - a)};
    }

    // Where a finger lands on object `id`: the middle of what ScreenRectOf gives.
    std::optional<glm::vec2> ScreenPointOf(std::int32_t id) const {
        const auto r = ScreenRectOf(id);
        if (!r) return std::nullopt;
        return r->center();
    }

    nlohmann::ordered_json Dump() const {
        nlohmann::ordered_json piles = nlohmann::ordered_json::object();
        for (std::int32_t root : kPiles) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            CardItem* item = table_.view->FindCardItemObject(root);
            for (CardItem* card = item ? item->childCard() : nullptr; card;
                 card = card->childCard())
                list.push_back({card->Id, card->isOppened});
            piles[std::to_string(root)] = std::move(list);
        }
        const Economy::PlayerData& player = sm_->GetManagerLogic().Player();
        nlohmann::ordered_json dump;
        dump["piles"] = std::move(piles);
        dump["score"] = player.mScore;
        dump["moves"] = player.mMoves;
        dump["time"] = player.mTimer;
        dump["gold"] = player.mGold;
        dump["cash"] = player.mCash;
        dump["undo"] = player.mUnDoTime;
        dump["wand"] = player.mMagicBanTime;
        // The number the display shows and --deal takes.
        if (sm_->dealtPairIndex()) dump["deal"] = *sm_->dealtPairIndex() + 1;
        dump["draw"] = Shell::GameSettings::Instance().isOneCardSet ? 1 : 3;
        dump["undoable"] = sm_->executor.executedCommands.size();
        dump["winnableFromHere"] = ManagerUtils::WinnableWatch::Name(
            sm_->winnable ? sm_->winnable->Current()
                          : ManagerUtils::WinnableWatch::Answer::Unknown);
        if (const ContinueModeGame* save = ContinueModeGame::instance)
            dump["steps"] = save->dataUserClickCard.dataCardResumes.size();
        if (sm_->solitaire) {
            auto engineCards = sm_->solitaire->GetAllCards();
            std::sort(engineCards.begin(), engineCards.end(),
                      [](const auto& a, const auto& b) { return a.id < b.id; });
            dump["engineAgrees"] = engineCards == table_.view->GetAllCards();
        }
        if (const Shell::StatsSettings* stats = Shell::StatsSettings::Find()) {
            auto sum = [](const Shell::StatsSettings::Row& row) {
                return std::accumulate(row.begin(), row.end(), 0);
            };
            dump["gamesPlayed"] = sum(stats->gamesPlayed);
            dump["gamesWon"] = sum(stats->gamesWon);
        }
        return dump;
    }

    TableScene table_;
    StageManager* sm_;
    bool speak_;
    std::unique_ptr<StageView> stageView_;
    MatchWallet wallet_;
    // Zero means not subscribed, for this and for cash_; OnDestroy then skips the unsubscribing.
    std::uint64_t keys_ = 0;
    std::uint64_t cash_ = 0;
    // The hook found at Start, put back in OnDestroy if there was one.
    std::function<void(bool)> previousCashType_;
};

// The command line's draw mode and deal number, applied to the settings before the first deal.
// Either one starts a new deal in place of a match in progress.
void ApplyOptions(const StageOptions& options, StageManager& sm) {
    Shell::GameSettings& settings = Shell::GameSettings::Instance();
    if (options.draw) {
        const bool one = *options.draw == 1;
        // Asking for the mode already set changes nothing: with one-card draw in force, draw 1
        // leaves the calendar data alone, while draw 3 switches the mode and resets it. Any value
        // other than 1 selects three-card draw.
        if (settings.isOneCardSet != one) {
            settings.isOneCardSet = one;
            settings.calendarData = {"", ""};
        }
    }
    if (options.deal) {
        // A deal chosen by number resets the calendar data in any case, even when the draw mode
        // stays as it was.
        settings.calendarData = {"", ""};
        sm.dealPairIndex = *options.deal;
    }
    // The deal asked for is not to be replaced by a search for a lost one.
    if ((options.draw || options.deal) && ContinueModeGame::instance)
        ContinueModeGame::instance->storedPairLost = false;
}

}  // namespace

void BuildStage(Engine& engine, const StageOptions& options) {
    TableScene table = BuildTable(engine);
    BuildPopUpWindow(engine);

    GameObject& stage = engine.CreateObject("StageManager");
    stage.AddComponent<CommandListUpdater>();
    stage.AddComponent<ContinueModeGame>();
    stage.AddComponent<Shell::StatsSettings>();
    StageManager& sm = stage.AddComponent<StageManager>();
    sm.commandUpdater = stage.GetComponent<CommandListUpdater>();
    ApplyOptions(options, sm);

    engine.CreateObject("Stage View").AddComponent<StageBindings>(table, sm, options.speak);
    engine.CreateObject("Video Overlay").AddComponent<VideoOverlay>();
    HUDController& hud = BuildHud(engine);
    BindHud(hud, sm, *table.view);
    BindShell(hud, sm, *table.view, options.developer, options.rewardWindows);
    hud.openWindowsOnStart = options.startWindows;
    QueueStoredDataNotice(hud);
    engine.CreateObject("StorageTroubleNotice").AddComponent<StorageTroubleNotice>().hud = &hud;
    hud.giftBoxFlies = options.giftBoxFlies;
    engine.CreateObject("GameFlowDispatcher").AddComponent<GameFlowDispatcher>().stageManager = &sm;
}

}  // namespace App
