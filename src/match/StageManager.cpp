#include "match/StageManager.h"

#include <algorithm>
#include <random>

#include "calendar/CalendarParser.h"
#include "calendar/DealFile.h"
#include "calendar/SolutionAsset.h"
#include "economy/GameDataManager.h"
#include "engine/Logic.h"
#include "engine/Solitaire.h"
#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "match/CommandListUpdater.h"
#include "match/Commands.h"
#include "match/ContinueModeGame.h"
#include "match/DealChoice.h"
#include "match/LostPairSearch.h"
#include "match/SettingsStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "view/IStageHud.h"

using SolitaireEngine::ContractCommand;
using SolitaireEngine::Solitaire;

StageManager* StageManager::instance_ = nullptr;
Platform::Event<bool> StageManager::OnSetCashTypeEvent;
bool StageManager::showMoney = false;

namespace {

Shell::GameSettings& Settings() {
    return Shell::GameSettings::Instance();
}
Shell::Sound& Sounds() {
    return Shell::Sound::Instance();
}

std::mt19937& Random() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace

StageManager* StageManager::Instance() {
    if (instance_) return instance_;
    if (Platform::Engine* engine = Platform::Engine::Instance())
        if (Platform::GameObject* object = engine->Find("StageManager"))
            instance_ = object->GetComponent<StageManager>();
    return instance_;
}

StageManager::StageManager() {
    // The view deals row by row: nothing left of the diagonal, face up on it, face down right
    // of it.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c)
            dealContract[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].assign(
                1, c < r ? ' ' : (c == r ? '1' : '0'));
}

StageManager::~StageManager() {
    if (instance_ == this) instance_ = nullptr;
}

void StageManager::Awake() {
    if (!instance_) instance_ = this;
    HookWindows();
}

void StageManager::Start() {
    Settings().isGameStarted = false;
    manager = this;
    if (!commandUpdater) commandUpdater = CommandListUpdater::instanse;
    CreditOwedWin();
}

void StageManager::OnDestroy() {
    SavePlayer();
    if (instance_ == this) instance_ = nullptr;
}

void StageManager::OnApplicationPause(bool paused) {
    applicationPaused_ = paused;
    if (paused) SavePlayer();
}

void StageManager::SavePlayer() {
    // Without a running game there is no folder to write the record to.
    if (Frame::AppContext::Installed() && Frame::AppContext::Current().data)
        Economy::GameDataManager::Instance().Save();
}

void StageManager::SelectSpeed(Speed speed) {
    if (view.selectSpeed) view.selectSpeed(speed);
}

CardItem* StageManager::FindCardItem(std::int32_t id) const {
    return view.findCardItem ? view.findCardItem(id) : nullptr;
}

bool StageManager::ParentIsOpen(std::int32_t parent_id) const {
    if (const CardItem* p = FindCardItem(parent_id)) return p->isOppened;
    if (!solitaire) return true;
    const auto& data = solitaire->GetData();
    const auto at = data.Locate(parent_id);
    if (!at) return true;  // a pile root: nothing to turn
    return data.GetHolder()[static_cast<std::size_t>(at->conteinerIndex)]
        .element[static_cast<std::size_t>(at->elementIndex)]
        .isOpened;
}

eCardType StageManager::ParentType(std::int32_t parent_id) const {
    if (const CardItem* p = FindCardItem(parent_id)) return p->mCardType;
    return eCardType::none;
}

void StageManager::RecordStep(std::int32_t id, std::int32_t best, std::int32_t parent_id,
                              bool isOpen, eCardType type) {
    if (ContinueModeGame::instance)
        ContinueModeGame::instance->AddDataStep(id, best, parent_id, isOpen, type);
}

// ----- choosing and dealing ---------------------------------------------------------------------

std::optional<std::string> StageManager::LoadDealFile(const std::string& path) const {
    const Platform::Resources* files = resources;
    if (!files && Frame::AppContext::Installed()) files = Frame::AppContext::Current().resources;
    if (!files) return std::nullopt;
    return files->LoadText(path);
}

void StageManager::DrawDealPair(std::optional<int> previous) {
    auto& s = Settings();
    const bool oneCard = s.isOneCardSet;
    const int limit = ManagerUtils::RecycleLimit(s);
    const std::string path = ManagerUtils::DealFilePath(s);
    std::optional<DealFile> file;
    if (auto text = LoadDealFile(path)) {
        file.emplace(std::move(*text));
    } else {
        Platform::Log::Error("Asset can't found");
    }
    const int count = file ? file->Count() : 0;
    int k = -1;
    if (dealPairIndex) {
        k = *dealPairIndex;
        dealPairIndex.reset();
        if (k < 0 || k >= count) {
            Platform::Log::Error("deal pair {} is not in {} ({} pairs); a random one instead", k,
                                 path, count);
            k = -1;
        }
    }
    // A damaged pair is passed over for another; a file that keeps failing is given up on.
    // A pair refused once is not drawn again: with few good pairs the draw would otherwise
    // keep meeting the bad ones and give up on a file that holds a playable deal.
    constexpr int kTries = 8;
    std::vector<bool> refused(static_cast<std::size_t>(count), false);
    int left = count;
    // A new deal drawn at random is not the one just left, while the file holds another.
    if (k < 0 && previous && *previous >= 0 && *previous < count && count > 1) {
        refused[static_cast<std::size_t>(*previous)] = true;
        --left;
    }
    std::optional<SolutionAsset::Pair> chosen;
    for (int tries = 0; left > 0 && tries < kTries && !chosen; ++tries) {
        if (k < 0) {
            std::uniform_int_distribution<int> pick(0, left - 1);
            // The drawn place among the pairs not refused.
            int skip = pick(Random());
            k = 0;
            while (refused[static_cast<std::size_t>(k)] || skip-- > 0)
                ++k;
        }
        auto pair = file->At(k);
        const auto checked =
            pair ? CalendarParser::PairParse((*pair)[0], (*pair)[1], oneCard, limit)
                 : SolitaireEngine::Parsed<CalendarParser::DealPair>::Fail("missing");
        if (checked) {
            chosen = std::move(pair);
        } else {
            Platform::Log::Error("deal pair {} of {} is not playable ({}); another one", k, path,
                                 checked.error());
            refused[static_cast<std::size_t>(k)] = true;
            --left;
            k = -1;
        }
    }
    if (chosen) {
        s.calendarData = std::move(*chosen);
        dealtPair_ = k;
        s.dealNumber = k + 1;
        s.dealNumberGrade = s.dealGrade;
    } else {
        Platform::Log::Error(
            "the deal file {} holds no playable deal; dealing one made by the built-in generator",
            path);
        const SolitaireEngine::Solitaire made(true, oneCard, Random()(), limit);
        s.calendarData = {CalendarParser::DeckLine(made.GetStartingCards()),
                          CalendarParser::SolutionLine(made.GetSolution())};
        s.dealNumber = 0;
    }
    // A match stored on the pair this one replaces must not be laid over it.
    if (ContinueModeGame::instance && ContinueModeGame::instance->isDataInMatch) {
        Platform::Log::Debug("a new deal replaces the saved match");
        ContinueModeGame::instance->ClearAllDataCard(false);
    }
}

bool StageManager::RecoverLostPair() {
    ContinueModeGame* save = ContinueModeGame::instance;
    // Only for the stage's first deal, over a match still to resume, and never in place of a
    // deal the command line asked for.
    if (!save || !save->storedPairLost || !save->isDataInMatch || save->loadSuccess ||
        dealPairIndex)
        return false;
    save->storedPairLost = false;
    auto& s = Settings();
    const auto found = ManagerUtils::LostPairSearch::Find(
        save->dataInMatch, save->dataUserClickCard.dataCardResumes,
        ManagerUtils::LostPairSearch::Sources(s.isOneCardSet, ManagerUtils::DealFilePath(s),
                                              s.textAssetOneCard, s.textAssetThreeCards),
        [this](const std::string& path) { return LoadDealFile(path); });
    if (!found) {
        Platform::Log::Error(
            "the stored match lost its deal pair and no deal file holds a deal that fits it");
        Frame::StoredDataNotices::Add(save->Store(), Frame::StoredDataNotices::MatchUnreadable());
        return false;
    }
    const auto& source = found->source;
    // With the settings gone, the file the deal came from tells how it was being played.
    if (save->storedSettingsLost) {
        s.isOneCardSet = source.oneCard;
        if (source.recycleLimit) {
            s.isStandardSet = *source.recycleLimit < 0;
            s.isVegasSet = *source.recycleLimit == ManagerLogic::DECK_TURN_LIMIT;
            s.isCumulativeVegasSet =
                *source.recycleLimit == ManagerLogic::DECK_TURN_LIMIT_VEGAS_CUMULATIVE;
        }
        if (source.grade) s.dealGrade = *source.grade;
    }
    s.calendarData = found->pair;
    s.dealNumber = 0;
    if (source.grade) {
        dealtPair_ = found->index;
        s.dealNumber = found->index + 1;
        s.dealNumberGrade = *source.grade;
    }
    Platform::Log::Warning(
        "the stored match lost its deal pair; found again by its {} as pair {} of {}",
        found->bySteps ? "steps" : "layout", found->index, source.path);
    return true;
}

bool StageManager::InitSolitaire() {
    auto& s = Settings();
    const std::optional<int> previous = dealtPair_;
    dealtPair_.reset();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (s.calendarData[0].empty()) {
            if (!RecoverLostPair()) {
                DrawDealPair(previous);
                // A pair drawn from the file is an ordinary deal, whatever challenge came
                // before it: kept, the flag would label it a challenge and count its win as one.
                s.isCalendarGame = false;
            }
        } else if (s.isCalendarGame) {
            s.dealNumber = 0;
        } else if (s.dealNumber > 0) {
            // A match in progress keeps the number it was dealt with; the file is not read.
            dealtPair_ = s.dealNumber - 1;
        }
        ManagerUtils::StoreSettings();

        // Read after the choice: a deal found again for a lost pair brings its draw mode.
        const bool oneCard = s.isOneCardSet;
        const int limit = ManagerUtils::RecycleLimit(s);
        auto pair = CalendarParser::PairParse(s.calendarData[0], s.calendarData[1], oneCard, limit);
        std::vector<ContractCommand> solution;
        std::optional<std::vector<SolitaireEngine::Card>> deck;
        if (pair) {
            deck = std::move(pair.value().deck);
            solution = std::move(pair.value().solution);
        } else if (auto cards = dealPartialPacks
                                    ? CalendarParser::PartialDeckParse(s.calendarData[0])
                                    : CalendarParser::DeckParse(s.calendarData[0])) {
            // A stored deal whose solution does not win it under the rules in force is still
            // played, but never replayed: the replay would show a lie or break the rules.
            Platform::Log::Error("the stored solution cannot be used ({}); the deal has no replay",
                                 pair.error());
            deck = std::move(cards).value();
        }
        if (deck) {
            solitaire = std::make_unique<Solitaire>(std::move(*deck), std::move(solution));
            if (tableReader) solitaire->SetTableReader(tableReader);
            AddStatusGame();
            return true;
        }
        // A damaged stored pair must not keep the table empty for good: draw a fresh one.
        Platform::Log::Error("the stored deal does not parse ({}); drawing a new one",
                             pair.error());
        s.calendarData = {"", ""};
    }
    return false;
}

void StageManager::AddStatusGame() {
    if (!hud) return;
    const auto& p = managerLogic.Player();
    hud->SetGold(p.mGold);
    hud->SetMove(p.mMoves);
    hud->SetUnDoTime(p.mUnDoTime);
    hud->SetScore(p.mScore);
    hud->SetCash(p.mCash);
    hud->SetMagicBanTime(p.mMagicBanTime);
}

void StageManager::ClearMagicWand() {
    magicWandCard_ = NULL_CARD;
    if (hud) hud->SetMagicWand(false);
}

void StageManager::OnNewGame() {
    Sounds().Shift();
    ClearMagicWand();
    if (viewer) viewer->UnblinkAll();
    // Nothing of the old deal may fire into the new one.
    CancelInvoke();
    StopRoutine("InitGenegal");
    EndSolution();
    winDealTaken_ = false;
    executor.Reset();
    if (commandUpdater) commandUpdater->Reset();
    if (view.removeCards) view.removeCards();
    StartRoutine(InitGenegal(), "InitGenegal");
}

Platform::Routine StageManager::InitGenegal() {
    co_await Platform::EndOfFrame{};
    LayOutDeal();
}

void StageManager::LayOutDeal() {
    if (!InitSolitaire()) return;
    managerLogic.hud = hud;
    managerLogic.InitScoring();
    if (!viewer) {
        Platform::Log::Error("StageManager: no table view to deal on");
        return;
    }
    if (ContinueModeGame* save = ContinueModeGame::instance) {
        // Only the stage's first deal resumes; any later one is new, and what was stored of the
        // last one must not come back if the program ends before this deal's first landing.
        if (!save->TakeFirstDeal()) save->ClearAllDataCard(false);
        // A saved layout of another deal must not be laid over this one.
        save->CheckAgainstDeal(*solitaire);
    }
    const auto ids = solitaire->GetStackHolderId();
    viewer->Init(ids.NULL_CARD(), ids.DECK_STACK_HOLDER(),
                 {ids.foundationStackHolder.begin(), ids.foundationStackHolder.end()},
                 {ids.tableauStackHolder.begin(), ids.tableauStackHolder.end()},
                 solitaire->GetStartingCards(), dealContract);
    commandBuilder = std::make_unique<ManagerUtils::CommandBuilder>(
        *solitaire, *manager, *viewer, [this](std::int32_t id) {
            const CardItem* item = FindCardItem(id);
            if (item && item->parentCard) return item->parentCard->Id;
            return solitaire->GetParentID(id);
        });
    if (hud) {
        hud->InitData();
        hud->SetDealNumber(dealtPair_ ? *dealtPair_ + 1 : 0);
    }
    if (view.setDeckImage) view.setDeckImage(Settings().isStandardSet || HasDeckTurn());
}

void StageManager::OnRestartGame() {
    ClearMagicWand();
    if (!solitaire || !viewer) return;
    CancelInvoke();
    EndSolution();
    winDealTaken_ = false;
    executor.Reset();
    if (commandUpdater) commandUpdater->Reset();
    managerLogic.hud = hud;
    managerLogic.InitScoring();
    if (hud) hud->InitData();
    // The deal starts over: the match stored on it is over too.
    if (ContinueModeGame::instance) ContinueModeGame::instance->ClearAllDataCard(false);
    solitaire->Restart();
    if (view.resetView) view.resetView();
    viewer->Restart(solitaire->GetStartingCardsId(), [self = Platform::Handle<StageManager>(this)] {
        if (StageManager* sm = self.Get()) sm->OnGameRestarted();
    });
}

// ----- gestures ---------------------------------------------------------------------------------

void StageManager::OnClickAnywhere() {
    if (viewer) viewer->UnblinkAll();
    managerLogic.StartCountGame();
}

void StageManager::PlayMove(std::int32_t id, std::int32_t target, std::int32_t parent_id,
                            bool isOpen) {
    RecordStep(id, target, parent_id, ParentIsOpen(parent_id), ParentType(parent_id));
    SelectSpeed(Speed::Move);
    executor.Execute(
        commandBuilder->CreateMoveCardAndTryOpenParentCommand(id, target, parent_id, isOpen, true),
        true);
    managerLogic.AddMoves();
}

bool StageManager::PlayToBetterPlace(std::int32_t id, std::int32_t parent_id) {
    if (!solitaire || !commandBuilder || !solitaire->HasBetterPlace(id)) return false;
    const int best = solitaire->GetBetterPlace(id);
    Platform::Log::Debug("HasBetterPlace best_place_id:{}", best);
    PlayMove(id, best, parent_id, ParentIsOpen(parent_id));
    return true;
}

bool StageManager::AutoMoveCard(std::int32_t id, std::int32_t parent_id) {
    return PlayToBetterPlace(id, parent_id);
}

void StageManager::OnClickCard(std::int32_t id, std::int32_t parent_id) {
    // While a saved match is rebuilt nothing may be recorded that the table does not show.
    if (!ContinueModeGame::IsMatchLoaded()) return;
    if (solutionPlaying_) return;
    managerLogic.StartCountGame();
    if (!Settings().isAutoTapMoveSet || !solitaire || !commandBuilder) return;
    if (PlayToBetterPlace(id, parent_id)) return;
    Sounds().MissCard();
    executor.Execute(std::make_shared<ManagerUtils::ShakeCardCommand>(*viewer, id), false);
}

namespace {

bool UnderChildMarker(const CardItem& card) {
    for (const Platform::GameObject* o = &card.gameObject(); o; o = o->parent())
        if (o->GetComponent<CardHasChild>()) return true;
    return false;
}

}  // namespace

void StageManager::Snap(std::int32_t id, std::int32_t parent_id) {
    Sounds().MissCard();
    if (viewer)
        executor.Execute(std::make_shared<ManagerUtils::MoveCardCommand>(*viewer, id, parent_id,
                                                                         NULL_CARD, false),
                         false);
}

void StageManager::OnDropCard(std::int32_t id, std::int32_t parent_id,
                              const std::vector<std::int32_t>& nearest_cards_id,
                              CardItem* cardItem) {
    if (solutionPlaying_ || (cardItem && cardItem->_childCard && UnderChildMarker(*cardItem))) {
        Snap(id, parent_id);
        return;
    }
    if (!ContinueModeGame::IsMatchLoaded()) {
        Snap(id, parent_id);
        return;
    }
    managerLogic.StartCountGame();
    if (!solitaire || !commandBuilder) {
        Snap(id, parent_id);
        return;
    }
    for (const std::int32_t n : nearest_cards_id) {
        if (n == id || n == parent_id || n == NULL_CARD) {
            Platform::Log::Error("Invalid near card!");
            return;
        }
        if (solitaire->CanAttach(id, n)) {
            PlayMove(id, n, parent_id, ParentIsOpen(parent_id));
            return;
        }
    }
    Snap(id, parent_id);
}

void StageManager::OnPressDeck() {
    if (!solitaire || solutionPlaying_) return;
    if (solitaire->IsDeckEmpty())
        OnTurnDeck();
    else
        OnClickDeck();
}

void StageManager::OnClickDeck() {
    Sounds().TouchCard();
    if (!solitaire || !commandBuilder || solitaire->IsDeckEmpty() || solutionPlaying_) return;
    if (!ContinueModeGame::IsMatchLoaded()) return;
    managerLogic.StartCountGame();
    SelectSpeed(Speed::Deck);
    // The step records the cards this draw really takes, so its undo after a resume puts back
    // exactly those.
    const int count = Settings().isOneCardSet ? 1 : std::min(3, solitaire->DeckRestCardsCount());
    auto command = count == 1 ? commandBuilder->CreateShiftDeckCommand()
                              : commandBuilder->CreateShiftDeckCommand(count);
    RecordStep(DRAW_STEP, DRAW_STEP, count, false, eCardType::none);
    executor.Execute(std::move(command), true);
    managerLogic.AddMoves();
}

void StageManager::OnTurnDeck() {
    Sounds().TouchCard();
    if (!solitaire || !commandBuilder || !solitaire->IsDeckEmpty() || solutionPlaying_) return;
    // With the waste empty too there is nothing to turn over; a recycle would only use up a
    // Vegas pass.
    if (solitaire->GetData().GetHolder()[SolitaireEngine::Data::DECK_INDEX].element.empty()) return;
    if (!ContinueModeGame::IsMatchLoaded()) return;
    managerLogic.StartCountGame();
    if (!Settings().isStandardSet && !HasDeckTurn()) {
        Sounds().MissCard();
        return;
    }
    auto command = commandBuilder->CreateTurnDeckCommand();
    RecordStep(0, 0, 0, false, eCardType::none);
    executor.Execute(std::move(command), true);
    managerLogic.AddMoves();
}

// ----- display buttons --------------------------------------------------------------------------

void StageManager::OnUndoPressed() {
    // No sound of its own: the undo button's sound is the undo's, and a second effect now
    // would cut it (one effect sounds at a time).
    if (!executor.HasCommands() || solutionPlaying_ || !ContinueModeGame::IsMatchLoaded()) return;
    SelectSpeed(Speed::Undo);
    executor.Unexecute();
    Sounds().Shift();
    managerLogic.AddMoves();
}

void StageManager::OnRedoPressed() {
    if (!executor.CanRedo() || solutionPlaying_ || !ContinueModeGame::IsMatchLoaded()) return;
    SelectSpeed(Speed::Undo);
    executor.Reexecute();
    managerLogic.AddMoves();
}

bool StageManager::CanAutoComplete() {
    return solitaire && solitaire->IsCommunityHasAllOpenCard();
}

std::vector<ContractCommand> StageManager::GetHints() {
    if (!solitaire) return {};
    auto hints = solitaire->GetHints();
    if (!hints.empty()) return hints;
    if (solitaire->HasHintInDeck(Settings().isOneCardSet) && !solitaire->IsDeckEmpty())
        return {ContractCommand(ContractCommand::State::ShiftDeckOnece,
                                solitaire->GetLastClosedCardInDeck())};
    return {};
}

std::int32_t StageManager::GetRandomHint() {
    const auto hints = GetHints();
    if (hints.empty()) return NULL_CARD;
    std::uniform_int_distribution<std::size_t> pick(0, hints.size() - 1);
    return hints[pick(Random())].idFrom;
}

void StageManager::OnHintsPressed() {
    Sounds().Creack();
    // A hint would take the list player away from the replay.
    if (solutionPlaying_) return;
    managerLogic.StartCountGame();
    if (!viewer || !ContinueModeGame::IsMatchLoaded()) return;
    if (commandUpdater) commandUpdater->Reset();
    std::vector<ManagerUtils::CommandPtr> list;
    // The next move of a winning line, when one is known from this table; the plain hint
    // otherwise.
    std::vector<ContractCommand> hints;
    if (winnable && winnable->Current() == ManagerUtils::WinnableWatch::Answer::Yes) {
        if (const auto next = ManagerUtils::WinnableWatch::FirstHint(
                winnable->Solution(), solitaire->GetLastClosedCardInDeck()))
            hints.push_back(*next);
    }
    if (hints.empty()) hints = GetHints();
    for (const ContractCommand& hint : hints) {
        if (hint.action == ContractCommand::State::ShiftDeckOnece) {
            viewer->BlinkCard(hint.idFrom);
            managerLogic.isAllowBlinkHint = false;
            return;
        }
        list.push_back(
            std::make_shared<ManagerUtils::MoveHintCommand>(*viewer, hint.idFrom, hint.idTo));
    }
    // An empty list never reports its end, so a shield raised for it would never come down.
    if (list.empty() || !commandUpdater) return;
    SelectSpeed(Speed::Hint);
    if (hud) {
        hud->setTrigger(false, [this] {
            if (commandUpdater) commandUpdater->Reset();
            if (hud) hud->HideTrigger();
        });
    }
    commandUpdater->ExecuteList(list, nullptr, [this] {
        if (hud) hud->HideTrigger();
    });
}

void StageManager::OnAuto() {
    AutoCompleteGame();
}

void StageManager::AutoCompleteGame() {
    managerLogic.isAllowBlinkHint = false;
    if (viewer) viewer->UnblinkAll();
    SelectSpeed(Speed::AutoComplete);
    if (view.startAutoMove) view.startAutoMove();
    if (hud) {
        hud->VisibleButtonComplete(false);
        hud->setTrigger(false, nullptr);
    }
}

void StageManager::VisibleButtonComplete() {
    Invoke("VisibleButtonComplete", 0.7, [this] {
        if (solitaire && solitaire->IsCommunityHasAllOpenCard()) return;
        if (hud) hud->VisibleButtonComplete(false);
        managerLogic.isAllowAutoComplete = true;
    });
}

void StageManager::OnMagicWandLift(std::int32_t id) {
    if (!solitaire || !solitaire->LiftCard(id)) return;
    magicWandCard_ = id;
}

void StageManager::PlayMagicWandCard(std::int32_t id, std::int32_t parent_id) {
    // Only the card the wand lifted, and only once: a stale call after a new deal or a second
    // call for the same card finds nothing to play.
    if (id == NULL_CARD || id != magicWandCard_ || !solitaire || !commandBuilder) return;
    magicWandCard_ = NULL_CARD;
    managerLogic.StartCountGame();
    // The wand only lifts the card a foundation needs next: it goes onto its own suit's next
    // lower card, an Ace onto its foundation.
    const int suit = (id - 1) / 13;
    const int target = (id - 1) % 13 == 0 ? SolitaireEngine::Logic::ThronOfSuit(suit) : id - 1;
    Platform::Log::Debug("best_place_id:{}", target);
    PlayMove(id, target, parent_id, ParentIsOpen(parent_id));
    // The stored step says the card was lifted first, so that a resumed match rebuilds the
    // same table and the steps after the wand stay undoable.
    if (ContinueModeGame::instance) ContinueModeGame::instance->MarkLastStepWand();
    // The lift itself is no recorded step, so no undo could put the card back under the cards
    // that lay on it: the wand closes the undo history instead.
    executor.Reset();
    if (hud) hud->SetMagicWand(false);
}

// ----- every frame ------------------------------------------------------------------------------

void StageManager::WatchWinnable() {
    if (!winnable) {
        // The answer comes from the worker, which wakes the frame loop when it is ready.
        Platform::FrameDemand* demand = &engine().frameDemand();
        winnable = std::make_unique<ManagerUtils::WinnableWatch>(
            1000000, [demand] { demand->Poke(); });
    }
    if (watchedDeal_ != solitaire.get()) {
        winnable->Reset();
        watchedDeal_ = solitaire.get();
    }
    const int limit = ManagerUtils::RecycleLimit(Settings());
    const int left = limit < 0 ? limit : std::max(0, limit - Settings().countDeckTurn);
    // While the new table is searched the label keeps the last answer, so it does not blink
    // back to the mode word on every move.
    if (winnable->Watch(solitaire->GetData(), executor.executedCommands.size(),
                        Settings().isOneCardSet, left) &&
        hud && !winnable->Searching()) {
        using Answer = ManagerUtils::WinnableWatch::Answer;
        std::string note;
        if (winnable->Current() == Answer::No) {
            if (const auto undos = winnable->UndosToWinnable(); undos && *undos > 0)
                note = std::to_string(*undos) + (*undos == 1 ? " undo back" : " undos back");
        }
        hud->ShowWinnable(winnable->Current() == Answer::Yes  ? "Winnable"
                          : winnable->Current() == Answer::No ? "Can't be won from here"
                                                              : "",
                          note);
    }
    // While a search runs the worker pokes the loop when its answer is ready; should the main
    // thread find the answers' lock taken at that frame, the next wakeup picks it up.
    if (winnable->Searching()) WakeIn(1.0);
}

void StageManager::Update() {
    if (!solitaire) return;
    WatchWinnable();
    if (Settings().isGameStarted && !managerLogic.isGameWin && !applicationPaused_) {
        const bool idle = managerLogic.Tick(static_cast<float>(engine().time().deltaTime()));
        // The clock on the display shows whole seconds, and the hint comes after a pause: the
        // loop must not sleep through either.
        WakeIn(managerLogic.SecondsToNextTick());
        if (idle && Settings().isAutoHintSet && managerLogic.isAllowBlinkHint && viewer) {
            const std::int32_t card = GetRandomHint();
            if (card != NULL_CARD) {
                viewer->BlinkCard(card);
                managerLogic.isAllowBlinkHint = false;
            }
        }
    }
    CheckFinihUpdate();
}

void StageManager::CheckFinihUpdate() {
    if (managerLogic.isAllowAutoComplete && solitaire->IsCommunityHasAllOpenCard()) {
        managerLogic.isAllowAutoComplete = false;
        Invoke("ShowAutoComplete", 0.5, [this] {
            if (hud) hud->VisibleButtonComplete(true);
        });
    }
    // A resumed won table finishes its win once it is laid out, not while it is rebuilt.
    if (managerLogic.isAllowFinish && ContinueModeGame::IsMatchLoaded() &&
        solitaire->IsComplete()) {
        managerLogic.isAllowFinish = false;
        Invoke("GameCompleted", 0.5, [this] { OnGameCompleted(); });
    }
}

// ----- engine calls of the commands -------------------------------------------------------------

// While the saved steps are rebuilt the engine follows them silently: the sounds, the pass count
// and the scores belong to the session that played them.
void StageManager::Move(std::int32_t idFrom, std::int32_t idTo) {
    if (solitaire && ContinueModeGame::EngineFollows()) solitaire->Move(idFrom, idTo);
}

void StageManager::TurnCard(std::int32_t id) {
    if (solitaire && ContinueModeGame::EngineFollows()) solitaire->TurnCard(id);
}

void StageManager::ShiftDeck() {
    if (!solitaire || !ContinueModeGame::EngineFollows()) return;
    if (!ContinueModeGame::IsRebuilding()) Sounds().Foley();
    solitaire->ShiftDeck();
}

void StageManager::UndoShiftDeck() {
    if (!solitaire || !ContinueModeGame::EngineFollows()) return;
    if (!ContinueModeGame::IsRebuilding()) Sounds().Foley();
    solitaire->UndoShiftDeck();
}

void StageManager::ReverseDeck(bool isOpenCard) {
    if (!solitaire || !ContinueModeGame::EngineFollows()) return;
    if (ContinueModeGame::IsRebuilding()) {
        solitaire->ReverseDeck(isOpenCard);
        return;
    }
    auto& s = Settings();
    if (!isOpenCard) {
        Sounds().Down();
        ++s.countDeckTurn;
    } else {
        Sounds().Up();
        --s.countDeckTurn;
    }
    ManagerUtils::StoreSettings();
    if (view.setDeckImage) view.setDeckImage(s.isStandardSet || HasDeckTurn());
    solitaire->ReverseDeck(isOpenCard);
}

void StageManager::Score(std::int32_t score) {
    // A card's point was paid when it first arrived; the rebuild only marks it paid.
    if (ContinueModeGame::IsRebuilding()) return;
    managerLogic.AddGold(score);
    managerLogic.AddScore(score);
}

void StageManager::ShowAddScoreAni(std::int32_t whereID, std::int32_t value) {
    if (ContinueModeGame::IsRebuilding()) return;
    managerLogic.ShowAddScoreAni(whereID, value);
}

void StageManager::SetThronCardMove(std::int32_t id, bool isMoved) {
    if (solitaire) solitaire->SetThronCardMove(id, isMoved);
}

void StageManager::SetCommunityCardMove(std::int32_t id, bool isMoved) {
    if (solitaire) solitaire->SetCommunityCardMove(id, isMoved);
}

// ----- the match save's restore -----------------------------------------------------------------

ManagerUtils::CommandPtr StageManager::CreateCommand(int kind, const DataCardResume& step) {
    switch (kind) {
        case 1:
            return step.parentID == 1 ? commandBuilder->CreateShiftDeckCommand()
                                      : commandBuilder->CreateShiftDeckCommand(step.parentID);
        case 2:
            return commandBuilder->CreateTurnDeckCommand();
        default:
            return commandBuilder->CreateMoveCardAndTryOpenParentCommand(
                step.id, step.bestPlaceId, step.parentID, step.isOpen, true);
    }
}

int StageManager::RebuildUndoStack(std::vector<DataCardResume>& steps) {
    if (!solitaire || !commandBuilder) return -1;
    // The view still shows the deal's start; the rules must read the engine while it catches up.
    solitaire->SetTableReader(nullptr);
    const auto& data = solitaire->GetData();
    auto isPlace = [&](std::int32_t id) {
        return data.Locate(id).has_value() || SolitaireEngine::Data::PileIndex(id) >= 0;
    };
    int recycles = 0;
    int result = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        DataCardResume& step = steps[i];
        int kind = 0;
        if (step.ShiftDeck()) {
            kind = 1;
            const int rest = solitaire->DeckRestCardsCount();
            const int count = std::min(std::clamp(step.parentID, 1, 3), rest);
            if (count == 0) result = -1;
            step.parentID = count;
        } else if (step.TurnDeck()) {
            kind = 2;
            if (!solitaire->IsDeckEmpty() || data.GetHolder()[0].element.empty()) result = -1;
            ++recycles;
        } else if (step.id < 1 || step.id > 52 || !data.Locate(step.id) ||
                   !isPlace(step.bestPlaceId) || step.id == step.bestPlaceId) {
            result = -1;
        }
        if (result == 0 && step.wand && (kind != 0 || !solitaire->LiftCard(step.id))) result = -1;
        if (result < 0) {
            Platform::Log::Error("the saved step {} ({}, {}, {}) does not fit the table", i,
                                 step.id, step.bestPlaceId, step.parentID);
            break;
        }
        executor.Execute(CreateCommand(kind, step), true);
        // As in play: nothing before the wand's move can be undone.
        if (step.wand) executor.Reset();
    }
    solitaire->SetTableReader(tableReader);
    return result < 0 ? -1 : recycles;
}

void StageManager::SetEngineLayout(const std::vector<DataCardResumeGroup>& layout) {
    if (!solitaire) return;
    using SolitaireEngine::Card;
    using SolitaireEngine::Data;
    auto card = [](const DataCardResume& e, bool paid) {
        return Card(e.id, (e.id - 1) % 13 + 1, (e.id - 1) / 13, e.isOpen, false, paid);
    };
    auto& holder = solitaire->MutableTable();
    for (auto& pile : holder)
        pile.element.clear();
    std::vector<Card> stock, waste;
    for (const auto& g : layout) {
        const int index = Data::PileIndex(g.id);
        for (const auto& e : g.dataCardResumes) {
            if (g.id == -100)
                stock.push_back(card(e, false));
            else if (g.id == -300)
                waste.push_back(card(e, false));
            else if (index >= 0)
                holder[static_cast<std::size_t>(index)].element.push_back(
                    card(e, index >= Data::THRON_MIN_INDEX && index <= Data::THRON_MAX_INDEX));
        }
    }
    // The Deck list starts with the card drawn next, the stock's top.
    auto& deck = holder[Data::DECK_INDEX].element;
    deck.assign(stock.rbegin(), stock.rend());
    for (auto& c : deck)
        c.isOpened = false;
    for (auto& c : waste) {
        c.isOpened = true;
        deck.push_back(c);
    }
}
