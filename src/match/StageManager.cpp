#include "match/StageManager.h"

#include <algorithm>
#include <random>

#include "calendar/CalendarIOManager.h"
#include "calendar/CalendarParser.h"
#include "calendar/CalendarScreen.h"
#include "calendar/DealFile.h"
#include "calendar/SolutionAsset.h"
#include "economy/GameDataManager.h"
#include "engine/Logic.h"
#include "engine/Solitaire.h"
#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultWindowScreen.h"
#include "frame/windows/ScrollWindowScreen.h"
#include "frame/windows/WinWindowsScreen.h"
#include "match/CommandListUpdater.h"
#include "match/Commands.h"
#include "match/ContinueModeGame.h"
#include "match/DealChoice.h"
#include "match/GameFlowDispatcher.h"
#include "match/LostPairSearch.h"
#include "match/SettingsStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/device/Randomness.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"
#include "platform/text/Translate.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "view/IStageHud.h"
#include "view/SolitaireStageViewHelperClass.h"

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
void ClosePopUp() {
    if (Frame::PopUpManager* popUp = Frame::PopUpManager::Instance()) popUp->Close();
}

std::mt19937& Random() {
    return Platform::Randomness::Game().Stream("match");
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
            dealContract_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].assign(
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
    manager_ = this;
    if (!commandUpdater_) commandUpdater_ = CommandListUpdater::instanse;
    endOfDeal_.CreditOwedWin();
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
    if (!solitaire_) return true;
    const auto& data = solitaire_->GetData();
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
    const Platform::Resources* files = resources_;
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
    if (dealPairIndex_) {
        k = *dealPairIndex_;
        dealPairIndex_.reset();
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
        dealPairIndex_)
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
        } else if (auto cards = dealPartialPacks_
                                    ? CalendarParser::PartialDeckParse(s.calendarData[0])
                                    : CalendarParser::DeckParse(s.calendarData[0])) {
            // A stored deal whose solution does not win it under the rules in force is still
            // played, but never replayed: the replay would show a lie or break the rules.
            Platform::Log::Error("the stored solution cannot be used ({}); the deal has no replay",
                                 pair.error());
            deck = std::move(cards).value();
        }
        if (deck) {
            solitaire_ =
                std::make_unique<Solitaire>(std::move(*deck), std::move(solution), Random()());
            ++tableRevision_;
            if (tableReader_) solitaire_->SetTableReader(tableReader_);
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
    if (!hud_) return;
    const auto& p = managerLogic_.Player();
    hud_->SetGold(p.mGold);
    hud_->SetMove(p.mMoves);
    hud_->SetUnDoTime(p.mUnDoTime);
    hud_->SetScore(p.mScore);
    hud_->SetCash(p.mCash);
    hud_->SetMagicBanTime(p.mMagicBanTime);
}

void StageManager::ClearMagicWand() {
    magicWandCard_ = NULL_CARD;
    if (hud_) hud_->SetMagicWand(false);
}

void StageManager::OnNewGame() {
    Sounds().Shift();
    ClearMagicWand();
    if (viewer_) viewer_->UnblinkAll();
    // Nothing of the old deal may fire into the new one.
    CancelInvoke();
    StopRoutine("InitGenegal");
    replay_.EndSolution();
    endOfDeal_.NewDeal();
    executor_.Reset();
    if (commandUpdater_) commandUpdater_->Reset();
    if (view.removeCards) view.removeCards();
    StartRoutine(InitGenegal(), "InitGenegal");
}

Platform::Routine StageManager::InitGenegal() {
    co_await Platform::EndOfFrame{};
    LayOutDeal();
}

void StageManager::LayOutDeal() {
    if (!InitSolitaire()) return;
    managerLogic_.hud = hud_;
    managerLogic_.InitScoring();
    if (!viewer_) {
        Platform::Log::Error("StageManager: no table view to deal on");
        return;
    }
    bool firstDeal = false;
    if (ContinueModeGame* save = ContinueModeGame::instance) {
        // Only the stage's first deal resumes; any later one is new, and what was stored of the
        // last one must not come back if the program ends before this deal's first landing.
        firstDeal = save->TakeFirstDeal();
        if (!firstDeal) save->ClearAllDataCard(false);
        // A saved layout of another deal must not be laid over this one.
        save->CheckAgainstDeal(*solitaire_);
    }
    const auto ids = solitaire_->GetStackHolderId();
    viewer_->Init(ids.NULL_CARD(), ids.DECK_STACK_HOLDER(),
                  {ids.foundationStackHolder.begin(), ids.foundationStackHolder.end()},
                  {ids.tableauStackHolder.begin(), ids.tableauStackHolder.end()},
                  solitaire_->GetStartingCards(), dealContract_);
    commandBuilder_ = std::make_unique<ManagerUtils::CommandBuilder>(
        *solitaire_, *manager_, *viewer_, [this](std::int32_t id) {
            const CardItem* item = FindCardItem(id);
            if (item && item->parentCard) return item->parentCard->Id;
            return solitaire_->GetParentID(id);
        });
    if (hud_) {
        hud_->InitData(firstDeal);
        hud_->SetDealNumber(dealtPair_ ? *dealtPair_ + 1 : 0);
    }
    if (view.setDeckImage) view.setDeckImage(Settings().isStandardSet || HasDeckTurn());
}

void StageManager::OnRestartGame() {
    ClearMagicWand();
    if (!solitaire_ || !viewer_) return;
    CancelInvoke();
    replay_.EndSolution();
    endOfDeal_.NewDeal();
    executor_.Reset();
    if (commandUpdater_) commandUpdater_->Reset();
    managerLogic_.hud = hud_;
    managerLogic_.InitScoring();
    if (hud_) hud_->InitData(false);
    // The deal starts over: the match stored on it is over too.
    if (ContinueModeGame::instance) ContinueModeGame::instance->ClearAllDataCard(false);
    solitaire_->Restart();
    if (view.resetView) view.resetView();
    viewer_->Restart(solitaire_->GetStartingCardsId(),
                     [self = Platform::Handle<StageManager>(this)] {
                         if (StageManager* sm = self.Get()) sm->OnGameRestarted();
                     });
}

// ----- gestures ---------------------------------------------------------------------------------

void StageManager::OnClickAnywhere() {
    if (viewer_) viewer_->UnblinkAll();
    managerLogic_.StartCountGame();
}

void StageManager::PlayMove(std::int32_t id, std::int32_t target, std::int32_t parent_id,
                            bool isOpen) {
    RecordStep(id, target, parent_id, ParentIsOpen(parent_id), ParentType(parent_id));
    SelectSpeed(Speed::Move);
    executor_.Execute(
        commandBuilder_->CreateMoveCardAndTryOpenParentCommand(id, target, parent_id, isOpen, true),
        true);
    managerLogic_.AddMoves();
}

bool StageManager::PlayToBetterPlace(std::int32_t id, std::int32_t parent_id) {
    if (!solitaire_ || !commandBuilder_ || !solitaire_->HasBetterPlace(id)) return false;
    const int best = solitaire_->GetBetterPlace(id);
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
    if (replay_.Playing()) return;
    managerLogic_.StartCountGame();
    if (!Settings().isAutoTapMoveSet || !solitaire_ || !commandBuilder_) return;
    if (PlayToBetterPlace(id, parent_id)) return;
    Sounds().MissCard();
    executor_.Execute(std::make_shared<ManagerUtils::ShakeCardCommand>(*viewer_, id), false);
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
    if (viewer_)
        executor_.Execute(std::make_shared<ManagerUtils::MoveCardCommand>(*viewer_, id, parent_id,
                                                                          NULL_CARD, false),
                          false);
}

void StageManager::OnDropCard(std::int32_t id, std::int32_t parent_id,
                              const std::vector<std::int32_t>& nearest_cards_id,
                              CardItem* cardItem) {
    if (replay_.Playing() || (cardItem && cardItem->_childCard && UnderChildMarker(*cardItem))) {
        Snap(id, parent_id);
        return;
    }
    if (!ContinueModeGame::IsMatchLoaded()) {
        Snap(id, parent_id);
        return;
    }
    managerLogic_.StartCountGame();
    if (!solitaire_ || !commandBuilder_) {
        Snap(id, parent_id);
        return;
    }
    for (const std::int32_t n : nearest_cards_id) {
        if (n == id || n == parent_id || n == NULL_CARD) {
            Platform::Log::Error("Invalid near card!");
            return;
        }
        if (solitaire_->CanAttach(id, n)) {
            PlayMove(id, n, parent_id, ParentIsOpen(parent_id));
            return;
        }
    }
    Snap(id, parent_id);
}

void StageManager::OnPressDeck() {
    if (!solitaire_ || replay_.Playing()) return;
    if (solitaire_->IsDeckEmpty())
        OnTurnDeck();
    else
        OnClickDeck();
}

void StageManager::OnClickDeck() {
    Sounds().TouchCard();
    if (!solitaire_ || !commandBuilder_ || solitaire_->IsDeckEmpty() || replay_.Playing()) return;
    if (!ContinueModeGame::IsMatchLoaded()) return;
    managerLogic_.StartCountGame();
    SelectSpeed(Speed::Deck);
    // The step records the cards this draw really takes, so its undo after a resume puts back
    // exactly those.
    const int count = SolitaireEngine::Logic::DrawCount(Settings().isOneCardSet,
                                                        solitaire_->DeckRestCardsCount());
    auto command = count == 1 ? commandBuilder_->CreateShiftDeckCommand()
                              : commandBuilder_->CreateShiftDeckCommand(count);
    RecordStep(DRAW_STEP, DRAW_STEP, count, false, eCardType::none);
    executor_.Execute(std::move(command), true);
    managerLogic_.AddMoves();
}

void StageManager::OnTurnDeck() {
    Sounds().TouchCard();
    if (!solitaire_ || !commandBuilder_ || !solitaire_->IsDeckEmpty() || replay_.Playing()) return;
    // With the waste empty too there is nothing to turn over; a recycle would only use up a
    // Vegas pass.
    if (solitaire_->GetData().GetHolder()[SolitaireEngine::Data::DECK_INDEX].element.empty())
        return;
    if (!ContinueModeGame::IsMatchLoaded()) return;
    managerLogic_.StartCountGame();
    if (!Settings().isStandardSet && !HasDeckTurn()) {
        Sounds().MissCard();
        return;
    }
    auto command = commandBuilder_->CreateTurnDeckCommand();
    RecordStep(0, 0, 0, false, eCardType::none);
    executor_.Execute(std::move(command), true);
    managerLogic_.AddMoves();
}

// ----- display buttons --------------------------------------------------------------------------

void StageManager::OnUndoPressed() {
    // No sound of its own: the undo button's sound is the undo's, and a second effect now
    // would cut it (one effect sounds at a time).
    if (!executor_.HasCommands() || replay_.Playing() || !ContinueModeGame::IsMatchLoaded()) return;
    SelectSpeed(Speed::Undo);
    executor_.Unexecute();
    Sounds().Shift();
    managerLogic_.AddMoves();
}

void StageManager::OnRedoPressed() {
    if (!executor_.CanRedo() || replay_.Playing() || !ContinueModeGame::IsMatchLoaded()) return;
    SelectSpeed(Speed::Undo);
    executor_.Reexecute();
    managerLogic_.AddMoves();
}

bool StageManager::CanAutoComplete() {
    return solitaire_ && solitaire_->IsCommunityHasAllOpenCard();
}

std::vector<ContractCommand> StageManager::GetHints() {
    if (!solitaire_) return {};
    auto hints = solitaire_->GetHints();
    if (!hints.empty()) return hints;
    if (solitaire_->HasHintInDeck(Settings().isOneCardSet) && !solitaire_->IsDeckEmpty())
        return {ContractCommand(ContractCommand::State::ShiftDeckOnece,
                                solitaire_->GetLastClosedCardInDeck())};
    return {};
}

std::int32_t StageManager::GetRandomHint() {
    const auto hints = GetHints();
    if (hints.empty()) return NULL_CARD;
    std::uniform_int_distribution<std::size_t> pick(0, hints.size() - 1);
    return hints[pick(Random())].idFrom;
}

std::vector<ContractCommand> StageManager::HintsShown() {
    if (!solitaire_) return {};
    // The next move of a winning line, when one is known from this table; the plain hint
    // otherwise.
    if (winnable_ && winnable_->Current() == ManagerUtils::WinnableWatch::Answer::Yes) {
        if (const auto next = ManagerUtils::WinnableWatch::FirstHint(
                winnable_->Solution(), solitaire_->GetLastClosedCardInDeck()))
            return {*next};
    }
    return GetHints();
}

void StageManager::OnHintsPressed() {
    Sounds().Creack();
    // A hint would take the list player away from the replay.
    if (replay_.Playing()) return;
    managerLogic_.StartCountGame();
    if (!viewer_ || !ContinueModeGame::IsMatchLoaded()) return;
    if (commandUpdater_) commandUpdater_->Reset();
    std::vector<ManagerUtils::CommandPtr> list;
    for (const ContractCommand& hint : HintsShown()) {
        if (hint.action == ContractCommand::State::ShiftDeckOnece) {
            viewer_->BlinkCard(hint.idFrom);
            managerLogic_.isAllowBlinkHint = false;
            return;
        }
        list.push_back(
            std::make_shared<ManagerUtils::MoveHintCommand>(*viewer_, hint.idFrom, hint.idTo));
    }
    // An empty list never reports its end, so a shield raised for it would never come down.
    if (list.empty() || !commandUpdater_) return;
    SelectSpeed(Speed::Hint);
    if (hud_) {
        hud_->setTrigger(false, [this] {
            if (commandUpdater_) commandUpdater_->Reset();
            if (hud_) hud_->HideTrigger();
        });
    }
    commandUpdater_->ExecuteList(list, nullptr, [this] {
        if (hud_) hud_->HideTrigger();
    });
}

void StageManager::OnAuto() {
    AutoCompleteGame();
}

void StageManager::AutoCompleteGame() {
    managerLogic_.isAllowBlinkHint = false;
    if (viewer_) viewer_->UnblinkAll();
    SelectSpeed(Speed::AutoComplete);
    if (view.startAutoMove) view.startAutoMove();
    if (hud_) {
        hud_->VisibleButtonComplete(false);
        hud_->setTrigger(false, nullptr);
    }
}

void StageManager::VisibleButtonComplete() {
    Invoke("VisibleButtonComplete", 0.7, [this] {
        if (solitaire_ && solitaire_->IsCommunityHasAllOpenCard()) return;
        if (hud_) hud_->VisibleButtonComplete(false);
        managerLogic_.isAllowAutoComplete = true;
    });
}

void StageManager::OnMagicWandLift(std::int32_t id) {
    ++tableRevision_;
    if (!solitaire_ || !solitaire_->LiftCard(id)) return;
    magicWandCard_ = id;
}

void StageManager::PlayMagicWandCard(std::int32_t id, std::int32_t parent_id) {
    // Only the card the wand lifted, and only once: a stale call after a new deal or a second
    // call for the same card finds nothing to play.
    if (id == NULL_CARD || id != magicWandCard_ || !solitaire_ || !commandBuilder_) return;
    magicWandCard_ = NULL_CARD;
    managerLogic_.StartCountGame();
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
    executor_.Reset();
    if (hud_) hud_->SetMagicWand(false);
}

// ----- every frame ------------------------------------------------------------------------------

std::string StageManager::UndosBackText(std::int32_t undos) {
    return Platform::Translate::Format(P_("{} undo back", "{} undos back", undos), undos);
}

void StageManager::WatchWinnable() {
    if (!winnable_) {
        // The answer comes from the worker, which wakes the frame loop when it is ready.
        Platform::FrameDemand* demand = &engine().frameDemand();
        winnable_ =
            std::make_unique<ManagerUtils::WinnableWatch>(1000000, [demand] { demand->Poke(); });
    }
    if (watchedDeal_ != solitaire_.get()) {
        winnable_->Reset();
        watchedDeal_ = solitaire_.get();
    }
    const int limit = ManagerUtils::RecycleLimit(Settings());
    const int left = limit < 0 ? limit : std::max(0, limit - Settings().countDeckTurn);
    // While the new table is searched the label keeps the last answer, so it does not blink
    // back to the mode word on every move.
    // The key of the table is built only when something changed it: the undo stack or the
    // engine outside it (both counters only grow, so their sum changes with either).
    if (winnable_->Watch(solitaire_->GetData(), executor_.executedCommands.size(),
                         Settings().isOneCardSet, left, executor_.Revision() + tableRevision_) &&
        hud_ && !winnable_->Searching()) {
        using Answer = ManagerUtils::WinnableWatch::Answer;
        std::string note;
        if (winnable_->Current() == Answer::No) {
            if (const auto undos = winnable_->UndosToWinnable(); undos && *undos > 0)
                note = UndosBackText(*undos);
        }
        hud_->ShowWinnable(winnable_->Current() == Answer::Yes  ? _("Winnable")
                           : winnable_->Current() == Answer::No ? _("Can't be won from here")
                                                                : std::string(),
                           note);
    }
    // While a search runs the worker pokes the loop when its answer is ready; should the main
    // thread find the answers' lock taken at that frame, the next wakeup picks it up.
    if (winnable_->Searching()) WakeIn(1.0);
}

void StageManager::Update() {
    if (!solitaire_) return;
    WatchWinnable();
    if (Settings().isGameStarted && !managerLogic_.isGameWin && !applicationPaused_) {
        const bool idle = managerLogic_.Tick(static_cast<float>(engine().time().deltaTime()));
        // The clock on the display shows whole seconds, and the hint comes after a pause: the
        // loop must not sleep through either.
        WakeIn(managerLogic_.SecondsToNextTick());
        if (idle && Settings().isAutoHintSet && managerLogic_.isAllowBlinkHint && viewer_) {
            const std::int32_t card = GetRandomHint();
            if (card != NULL_CARD) {
                viewer_->BlinkCard(card);
                managerLogic_.isAllowBlinkHint = false;
            }
        }
    }
    CheckFinihUpdate();
}

void StageManager::CheckFinihUpdate() {
    if (managerLogic_.isAllowAutoComplete && solitaire_->IsCommunityHasAllOpenCard()) {
        managerLogic_.isAllowAutoComplete = false;
        Invoke("ShowAutoComplete", 0.5, [this] {
            if (hud_) hud_->VisibleButtonComplete(true);
        });
    }
    // A resumed won table finishes its win once it is laid out, not while it is rebuilt.
    if (managerLogic_.isAllowFinish && ContinueModeGame::IsMatchLoaded() &&
        solitaire_->IsComplete()) {
        managerLogic_.isAllowFinish = false;
        Invoke("GameCompleted", 0.5, [this] { OnGameCompleted(); });
    }
}

// ----- engine calls of the commands -------------------------------------------------------------

// While the saved steps are rebuilt the engine follows them silently: the sounds, the pass count
// and the scores belong to the session that played them.
void StageManager::Move(std::int32_t idFrom, std::int32_t idTo) {
    ++tableRevision_;
    if (solitaire_ && ContinueModeGame::EngineFollows()) solitaire_->Move(idFrom, idTo);
}

void StageManager::TurnCard(std::int32_t id) {
    ++tableRevision_;
    if (solitaire_ && ContinueModeGame::EngineFollows()) solitaire_->TurnCard(id);
}

void StageManager::ShiftDeck() {
    ++tableRevision_;
    if (!solitaire_ || !ContinueModeGame::EngineFollows()) return;
    if (!ContinueModeGame::IsRebuilding()) Sounds().Foley();
    solitaire_->ShiftDeck();
}

void StageManager::UndoShiftDeck() {
    ++tableRevision_;
    if (!solitaire_ || !ContinueModeGame::EngineFollows()) return;
    if (!ContinueModeGame::IsRebuilding()) Sounds().Foley();
    solitaire_->UndoShiftDeck();
}

void StageManager::ReverseDeck(bool isOpenCard) {
    ++tableRevision_;
    if (!solitaire_ || !ContinueModeGame::EngineFollows()) return;
    if (ContinueModeGame::IsRebuilding()) {
        solitaire_->ReverseDeck(isOpenCard);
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
    solitaire_->ReverseDeck(isOpenCard);
}

void StageManager::Score(std::int32_t score) {
    // A card's point was paid when it first arrived; the rebuild only marks it paid.
    if (ContinueModeGame::IsRebuilding()) return;
    managerLogic_.AddGold(score);
    managerLogic_.AddScore(score);
}

void StageManager::ShowAddScoreAni(std::int32_t whereID, std::int32_t value) {
    if (ContinueModeGame::IsRebuilding()) return;
    managerLogic_.ShowAddScoreAni(whereID, value);
}

void StageManager::SetThronCardMove(std::int32_t id, bool isMoved) {
    ++tableRevision_;
    if (solitaire_) solitaire_->SetThronCardMove(id, isMoved);
}

void StageManager::SetCommunityCardMove(std::int32_t id, bool isMoved) {
    ++tableRevision_;
    if (solitaire_) solitaire_->SetCommunityCardMove(id, isMoved);
}

// ----- the match save's restore -----------------------------------------------------------------

ManagerUtils::CommandPtr StageManager::CreateCommand(int kind, const DataCardResume& step) {
    switch (kind) {
        case 1:
            return step.parentID == 1 ? commandBuilder_->CreateShiftDeckCommand()
                                      : commandBuilder_->CreateShiftDeckCommand(step.parentID);
        case 2:
            return commandBuilder_->CreateTurnDeckCommand();
        default:
            return commandBuilder_->CreateMoveCardAndTryOpenParentCommand(
                step.id, step.bestPlaceId, step.parentID, step.isOpen, true);
    }
}

int StageManager::RebuildUndoStack(std::vector<DataCardResume>& steps) {
    if (!solitaire_ || !commandBuilder_) return -1;
    // The view still shows the deal's start; the rules must read the engine while it catches up.
    solitaire_->SetTableReader(nullptr);
    int recycles = 0;
    const std::optional<std::size_t> misfit = ContinueModeGame::WalkSteps(
        *solitaire_, steps, false, [&](int kind, std::size_t i, int drawn) {
            DataCardResume& step = steps[i];
            if (kind == 1) step.parentID = drawn;
            if (kind == 2) ++recycles;
            executor_.Execute(CreateCommand(kind, step), true);
            // As in play: nothing before the wand's move can be undone.
            if (step.wand) executor_.Reset();
        });
    solitaire_->SetTableReader(tableReader_);
    if (!misfit) return recycles;
    const DataCardResume& step = steps[*misfit];
    Platform::Log::Error("the saved step {} ({}, {}, {}) does not fit the table", *misfit, step.id,
                         step.bestPlaceId, step.parentID);
    return -1;
}

void StageManager::SetEngineLayout(const std::vector<DataCardResumeGroup>& layout) {
    ++tableRevision_;
    if (!solitaire_) return;
    using SolitaireEngine::Card;
    using SolitaireEngine::Data;
    auto card = [](const DataCardResume& e, bool paid) {
        return Card(e.id, (e.id - 1) % 13 + 1, (e.id - 1) / 13, e.isOpen, false, paid);
    };
    auto& holder = solitaire_->MutableTable();
    for (auto& pile : holder)
        pile.element.clear();
    std::vector<Card> stock, waste;
    for (const auto& g : layout) {
        const int index = Data::PileIndex(g.id);
        for (const auto& e : g.dataCardResumes) {
            if (g.id == SolitaireEngine::PileId::Stock)
                stock.push_back(card(e, false));
            else if (g.id == SolitaireEngine::PileId::Waste)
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

// ----- the windows' hooks ---------------------------------------------------------------------

std::function<void()> StageManager::Later(void (StageManager::*action)()) {
    return [self = Platform::Handle<StageManager>(this), action] {
        if (StageManager* s = self.Get()) (s->*action)();
    };
}

void StageManager::ClearSavedMatch(bool withDealPair) {
    if (ContinueModeGame::instance) ContinueModeGame::instance->ClearAllDataCard(withDealPair);
}

void StageManager::OnPlaySolution(Speed speed) {
    if (commandUpdater_) commandUpdater_->Continue();
    SelectSpeed(speed);
}

void StageManager::HookWindows() {
    // Opening the win window ends the match in progress: nothing of it is to be resumed, and
    // the next deal is drawn afresh.
    Frame::WinWindowsScreen::clearSavedMatch = [] { ClearSavedMatch(true); };
    Frame::ResultWindowScreen::isNewBestTime = [] {
        const StageManager* sm = StageManager::Instance();
        return sm != nullptr && sm->endOfDeal_.NewBestTime();
    };
    Frame::ScrollWindowScreen::saveMedal = [] { CalendarIOManager::SaveMedalCurrentMonth(); };
    CalendarScreen::showTableLayout = [] {
        if (StageManager* sm = StageManager::Instance(); sm && sm->hud_)
            sm->hud_->VisibleLayout(true);
    };
    CalendarScreen::clearSavedMatch = [] { ClearSavedMatch(true); };
    CalendarScreen::startChallenge = [] {
        if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager)
            flow->FromCalendarToGame();
    };
}

// ----- another deal, the same deal, leaving the table ------------------------------------------

void StageManager::ResetActivity() {
    ClearMagicWand();
    replay_.EndSolution();
    executor_.Reset();
    if (commandUpdater_) commandUpdater_->Reset();
    if (viewer_) viewer_->UnblinkAll();
    if (view.resetView) view.resetView();
}

void StageManager::GeneralNewGame() {
    ResetActivity();
    if (hud_) {
        hud_->VisibleButtonComplete(false);
        hud_->RestFlyGift();
    }
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager)
        flow->FromManagerToNewGame();
    else
        OnNewGame();
}

void StageManager::GeneralRestartGame() {
    ResetActivity();
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager)
        flow->FromManagerToRestartGame();
    else
        OnRestartGame();
    if (hud_) hud_->RestFlyGift();
}

void StageManager::GeneralBackToMenu() {
    // The menu lies over the table: the deal, its counters and its undo steps wait under it.
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToMenu();
}

void StageManager::GeneralBackToSettings() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToSettings();
}

void StageManager::GeneralBackToSkinShop() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToSkinShop();
}

void StageManager::GeneralLuckPanelShop() {
    if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance()) flow->FromManagerToLuckPanel();
}

void StageManager::OnBackToMenuPressed() {
    GeneralBackToMenu();
}
void StageManager::OnOptionsPressed() {
    GeneralBackToSettings();
}
void StageManager::OnSkinShopPressed() {
    GeneralBackToSkinShop();
}
void StageManager::OnLuckPanelPressed() {
    GeneralLuckPanelShop();
}

bool StageManager::DealIsWon() {
    return solitaire_ && solitaire_->IsComplete();
}

void StageManager::OnNewGamePressed() {
    // Asked for in the half second before the win is seen, a new deal would cancel the win
    // unseen (nothing counted) or deal over the win window; the result window deals anew.
    if (DealIsWon()) {
        Platform::Log::Debug("a new deal waits for the win of the deal on the table");
        return;
    }
    Sounds().Up();
    // The pair in play stays stored for a resume; a new deal must not deal it again.
    ClearSavedMatch(true);
    GeneralNewGame();
}

void StageManager::OnRestartPressed() {
    if (DealIsWon()) {
        Platform::Log::Debug("a restart waits for the win of the deal on the table");
        return;
    }
    ClearSavedMatch(false);
    GeneralRestartGame();
}

void StageManager::OnMagicBanPressed() {
    Sounds().Up();
    Sounds().Shift();
}

void StageManager::OnReturnContinue() {
    ClosePopUp();
}
void StageManager::OnStageCancel() {
    ClosePopUp();
}
void StageManager::OnManual() {
    ClosePopUp();
}
void StageManager::OnReturnSolution() {
    ClosePopUp();
    OnSolutionPressed();
}
void StageManager::OnReturnRetry() {
    ClosePopUp();
    GeneralRestartGame();
}
void StageManager::OnReturnReplay() {
    ClosePopUp();
    GeneralRestartGame();
}
void StageManager::OnReturnMenuClose() {
    ClosePopUp();
    managerLogic_.SetStopStatsAndSetting();
    GeneralNewGame();
}

// ----- the cash display mode and the mode changes ----------------------------------------------

void StageManager::SetCashType(bool value) {
    Platform::Log::Debug("SetCashType:{}", value);
    showMoney = value;
    OnSetCashTypeEvent.Invoke(value);
}

void StageManager::OnGameRestarted() {
    OnSetCashTypeEvent.Invoke(showMoney);
}

void StageManager::OnScoringModeChanged() {
    auto& s = Settings();
    s.isCriticalChanges = true;
    if (s.isCalendarGame) {
        // The challenge's own deal goes on under the new scoring: its pair stays saved, or a
        // resumed match would be laid out on some other deal.
        ClearSavedMatch(false);
        // Nothing is left for the flag to ask for; kept, it would deal anew at the next
        // settings close.
        s.isCriticalChanges = false;
        GeneralRestartGame();
    } else {
        ClearSavedMatch(true);
        if (GameFlowDispatcher* flow = GameFlowDispatcher::Instance(); flow && flow->stageManager) {
            flow->FromSettingsToGame();
        } else {
            s.isCriticalChanges = false;
            OnNewGame();
        }
    }
    ManagerUtils::StoreSettings();
}

void StageManager::OnDrawModeChanged(bool isOneCard) {
    // Every stock tap and hint asks the setting afresh, so the deal on the table simply goes
    // on under the new mode; the next fresh deal comes from the new mode's file.
    Settings().isOneCardSet = isOneCard;
    ManagerUtils::StoreSettings();
}

void StageManager::DropEngine() {
    solitaire_.reset();
}
