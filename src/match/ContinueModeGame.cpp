#include "match/ContinueModeGame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "boot/LoadingScene.h"
#include "calendar/CalendarIOManager.h"
#include "economy/GameDataManager.h"
#include "engine/Logic.h"
#include "engine/Solitaire.h"
#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "match/LostPairSearch.h"
#include "match/SettingsStore.h"
#include "match/StageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/routines/Wait.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StoredNumber.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"
#include "view/CardItem.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/ViewLinks.h"

using nlohmann::ordered_json;

ContinueModeGame* ContinueModeGame::instance = nullptr;
std::function<void()> ContinueModeGame::onMatchResumed;

namespace {

constexpr std::int32_t kWasteRoot = -300;
constexpr std::int32_t kStockRoot = -100;

// The engine's table in the layout's form, roots in LayoutRoots() order.
std::vector<DataCardResumeGroup> EngineLayout(const SolitaireEngine::Solitaire& solitaire) {
    const auto& holder = solitaire.GetData().GetHolder();
    auto pile = [&](int index, std::int32_t root) {
        DataCardResumeGroup g;
        g.id = root;
        for (const auto& c : holder[static_cast<std::size_t>(index)].element)
            g.dataCardResumes.push_back({c.id, 0, 0, c.isOpened, 0});
        return g;
    };
    std::vector<DataCardResumeGroup> out;
    for (int k = 0; k < 7; ++k)
        out.push_back(pile(SolitaireEngine::Data::COMMUNITY_MIN_INDEX + k, -105 - k));
    for (int k = 0; k < 4; ++k)
        out.push_back(pile(SolitaireEngine::Data::THRON_MIN_INDEX + k, -101 - k));
    // The Deck list holds the stock from the card drawn next, then the waste bottom up; on the
    // table the stock's top is the card drawn next.
    DataCardResumeGroup stock{kStockRoot, {}}, waste{kWasteRoot, {}};
    for (const auto& c : holder[SolitaireEngine::Data::DECK_INDEX].element)
        (c.isOpened ? waste : stock).dataCardResumes.push_back({c.id, 0, 0, c.isOpened, 0});
    std::reverse(stock.dataCardResumes.begin(), stock.dataCardResumes.end());
    out.push_back(std::move(stock));
    out.push_back(std::move(waste));
    return out;
}

// Whether the table could come about under the rules: foundations built up by suit from the
// Ace on their own suit's pile, a face-down stock, a face-up waste, and columns of face-down
// cards under one face-up run that descends by one in alternating colours.
bool ShapeIsReachable(const std::vector<DataCardResumeGroup>& layout) {
    auto rank = [](std::int32_t id) { return (id - 1) % 13 + 1; };
    auto suit = [](std::int32_t id) { return (id - 1) / 13; };
    auto red = [&](std::int32_t id) { return suit(id) <= 1; };
    for (const auto& g : layout) {
        const auto& cards = g.dataCardResumes;
        for (const auto& c : cards)
            if (c.id < 1 || c.id > 52) return false;
        if (g.id <= -101 && g.id >= -104) {
            for (std::size_t i = 0; i < cards.size(); ++i)
                if (!cards[i].isOpen || rank(cards[i].id) != static_cast<int>(i) + 1 ||
                    SolitaireEngine::Logic::ThronOfSuit(suit(cards[i].id)) != g.id)
                    return false;
        } else if (g.id == kStockRoot || g.id == kWasteRoot) {
            for (const auto& c : cards)
                if (c.isOpen != (g.id == kWasteRoot)) return false;
        } else {
            bool run = false;
            for (std::size_t i = 0; i < cards.size(); ++i) {
                if (!cards[i].isOpen) {
                    if (run) return false;
                    continue;
                }
                if (run) {
                    const std::int32_t below = cards[i - 1].id, above = cards[i].id;
                    if (rank(above) + 1 != rank(below) || red(above) == red(below)) return false;
                }
                run = true;
            }
        }
    }
    return true;
}

// The layout with its groups in LayoutRoots() order (missing groups empty).
std::vector<DataCardResumeGroup> Ordered(const std::vector<DataCardResumeGroup>& layout) {
    std::vector<DataCardResumeGroup> out;
    for (std::int32_t root : ContinueModeGame::LayoutRoots()) {
        DataCardResumeGroup g{root, {}};
        for (const auto& group : layout)
            if (group.id == root) g = group;
        out.push_back(std::move(g));
    }
    return out;
}

}  // namespace

std::vector<DataCardResumeGroup> ContinueModeGame::EngineLayoutOf(
    const SolitaireEngine::Solitaire& solitaire) {
    return EngineLayout(solitaire);
}

std::vector<DataCardResumeGroup> ContinueModeGame::InRootOrder(
    const std::vector<DataCardResumeGroup>& layout) {
    return Ordered(layout);
}

const std::vector<std::int32_t>& ContinueModeGame::LayoutRoots() {
    static const std::vector<std::int32_t> roots{
        -105, -106, -107, -108, -109, -110, -111, -101, -102, -103, -104, kStockRoot, kWasteRoot};
    return roots;
}

// ----- lifecycle --------------------------------------------------------------------------------

void ContinueModeGame::Awake() {
    instance = this;
    RestoreDealPair();
    // A cover left over from an earlier stage must not count as this one's time-out.
    Frame::LoadingScene::loadSuccess = false;
    Frame::LoadingScene::resumeExists = [] { return instance != nullptr; };
}

void ContinueModeGame::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    Frame::LoadingScene::resumeExists = [] { return false; };
}

void ContinueModeGame::OnApplicationQuit() {
    StageManager* sm = StageManager::Instance();
    if (!loadSuccess || mIsLadingContinueMatchData || !sm || !sm->solitaire ||
        Shell::GameSettings::Instance().isSolutionMode || dataUserClickCard.dataCardResumes.empty())
        return;
    const std::vector<DataCardResumeGroup> held = EngineLayout(*sm->solitaire);
    if (held == Ordered(dataInMatch)) return;
    dataInMatch = held;
    if (WritePair(StepsToJson(dataUserClickCard), LayoutToJson(dataInMatch), false))
        Platform::Log::Debug("match stored at quit: {} steps",
                             dataUserClickCard.dataCardResumes.size());
}

void ContinueModeGame::Start() {
    BeginMatch();
}

void ContinueModeGame::BeginMatch() {
    StopRoutine("FreshStart");
    StopRoutine(restore_);
    mIsLadingContinueMatchData = false;
    loadSuccess = false;
    firstDeal_ = true;
    ReadStoredMatch();
    if (!isDataInMatch) StartRoutine(FreshStart(), "FreshStart");
}

void ContinueModeGame::Update() {
    // The loading cover gives up after its time: when no restore has begun by then (the view
    // never asked for one), play must not stay locked.
    if (loadSuccess || mIsLadingContinueMatchData || restore_.IsRunning()) return;
    Platform::GameObject* cover = engine().Find("LoadingScene");
    const auto* scene = cover ? cover->GetComponent<Frame::LoadingScene>() : nullptr;
    if (scene && scene->elapsed() >= Frame::LoadingScene::kMaxSeconds) {
        if (isDataInMatch)
            Platform::Log::Error("ContinueModeGame: the saved match was not laid out");
        ClearAllDataCard(false);
    }
}

Platform::Routine ContinueModeGame::FreshStart() {
    co_await Platform::WaitForSeconds{kFreshStartSeconds};
    if (loadSuccess) co_return;
    SetLoadSuccess(true);
    dataUserClickCard.dataCardResumes.clear();
}

void ContinueModeGame::SetLoadSuccess(bool value) {
    loadSuccess = value;
    Mirror();
}

void ContinueModeGame::Mirror() {
    if (SolitaireStageViewHelperClass* view = view_.Get()) {
        view->links.loadSuccess = loadSuccess;
        view->links.isDataInMatch = isDataInMatch;
        view->links.mIsLadingContinueMatchData = mIsLadingContinueMatchData;
    }
    if (loadSuccess) Frame::LoadingScene::loadSuccess = true;
}

void ContinueModeGame::Attach(SolitaireStageViewHelperClass& view) {
    view_ = Platform::Handle<SolitaireStageViewHelperClass>(&view);
    // Through `instance`: either side may go first when the stage is taken down.
    view.links.saveTable = [](CardItem* from, CardItem* to) {
        if (instance) instance->SaveDataCardInMatch(false, from, to);
    };
    view.links.loadContinueMatch = [] {
        if (instance) instance->LoadContinueMatch();
    };
    if (!findCardItem)
        findCardItem = [h = view_](std::int32_t id) -> CardItem* {
            SolitaireStageViewHelperClass* v = h.Get();
            return v ? v->FindCardItemObject(id) : nullptr;
        };
    Mirror();
}

// ----- steps ------------------------------------------------------------------------------------

void ContinueModeGame::AddDataStep(std::int32_t id, std::int32_t best_place_id,
                                   std::int32_t parent_id, bool isOpen, eCardType cardType_) {
    dataUserClickCard.dataCardResumes.push_back(
        DataCardResume{id, best_place_id, parent_id, isOpen, static_cast<std::int32_t>(cardType_)});
    // The view saves only after the deal's first gesture; a draw is one too.
    if (SolitaireStageViewHelperClass* view = view_.Get()) view->isNewGame = false;
}

void ContinueModeGame::MarkLastStepWand() {
    if (!dataUserClickCard.dataCardResumes.empty())
        dataUserClickCard.dataCardResumes.back().wand = true;
}

std::optional<DataCardResume> ContinueModeGame::UndoCardInMatch() {
    auto& steps = dataUserClickCard.dataCardResumes;
    if (steps.empty()) return std::nullopt;
    DataCardResume last = steps.back();
    steps.pop_back();
    return last;
}

void ContinueModeGame::RedoCardInMatch(const DataCardResume& step) {
    dataUserClickCard.dataCardResumes.push_back(step);
    if (SolitaireStageViewHelperClass* view = view_.Get()) view->isNewGame = false;
}

// ----- storing ----------------------------------------------------------------------------------

Platform::Preferences* ContinueModeGame::Store() const {
    if (store) return store;
    if (Frame::AppContext::Installed()) return Frame::AppContext::Current().prefs;
    return nullptr;
}

CardItem* ContinueModeGame::Find(std::int32_t id) const {
    if (findCardItem) return findCardItem(id);
    if (StageManager* sm = StageManager::Instance())
        if (sm->view.findCardItem) return sm->view.findCardItem(id);
    return nullptr;
}

std::vector<DataCardResumeGroup> ContinueModeGame::ReadTable() const {
    std::vector<DataCardResumeGroup> out;
    for (std::int32_t root : LayoutRoots()) {
        DataCardResumeGroup g{root, {}};
        if (const CardItem* r = Find(root))
            for (const CardItem* c = r->_childCard; c; c = c->_childCard)
                g.dataCardResumes.push_back({c->Id, 0, 0, c->isOppened, 0});
        out.push_back(std::move(g));
    }
    return out;
}

bool ContinueModeGame::WritePair(const std::string& steps, const std::string& layout,
                                 bool withSettings) {
    Platform::Preferences* prefs = Store();
    if (!prefs) return true;
    // The keys (and the settings, when asked) go into one commit.
    std::string counters;
    Economy::GameDataManager& data = Economy::GameDataManager::Instance();
    if (!layout.empty())
        if (const Economy::PlayerData* p = data.mPlayerData.get())
            counters = CountersToJson({p->mMoves, p->mTimer, p->mScore});
    bool ok = Shell::PlayerPrefAPI::SaveDataUserClickCard(*prefs, steps) &&
              Shell::PlayerPrefAPI::SaveDataInMatch(*prefs, layout);
    prefs->SetString(kMatchCountersKey, counters);
    if (layout.empty()) prefs->DeleteKey(kCountedDealKey);
    // What the landing earned goes with it: the resumed table counts its cards as paid.
    ok = data.StageForCommit(*prefs) && ok;
    ok = ok && (withSettings ? Shell::PlayerPrefAPI::Set(*prefs) : prefs->Flush());
    if (!ok) Platform::Log::Error("ContinueModeGame: the match could not be stored");
    return ok;
}

bool ContinueModeGame::SaveDataCardInMatch(bool stringEmpty, CardItem*, CardItem*) {
    if (!stringEmpty) {
        ClearDataGroup();
        for (auto& g : ReadTable())
            AddDataGroup(std::move(g));
    }
    const bool ok = WritePair(StepsToJson(dataUserClickCard),
                              stringEmpty ? "" : LayoutToJson(dataInMatch), false);
    if (ok && !stringEmpty) {
        // The balances stored with it, for a reader of the log to hold a restart against.
        const Economy::PlayerData* p = Economy::GameDataManager::Instance().mPlayerData.get();
        Platform::Log::Debug("match stored: {} steps (gold {}, cash {:.2f}, undo {}, wand {})",
                             dataUserClickCard.dataCardResumes.size(), p ? p->mGold : 0,
                             p ? p->mCash : 0.0f, p ? p->mUnDoTime : 0, p ? p->mMagicBanTime : 0);
    }
    return ok;
}

void ContinueModeGame::ClearAllDataCard(bool resetGameData) {
    dataUserClickCard.dataCardResumes.clear();
    dataInMatch.clear();
    isDataInMatch = false;
    fromSteps_ = false;
    if (resetGameData) Shell::GameSettings::Instance().calendarData = {"", ""};
    // The forgotten match and the forgotten deal pair land together: a kill between them could
    // otherwise lay an old layout over a fresh deal.
    WritePair(StepsToJson(dataUserClickCard), "", resetGameData);
    StopRoutine("FreshStart");
    StopRoutine(restore_);
    mIsLadingContinueMatchData = false;
    SetLoadSuccess(true);
}

// ----- reading and restoring --------------------------------------------------------------------

void ContinueModeGame::ReadStoredMatch() {
    dataUserClickCard = {};
    dataInMatch.clear();
    isDataInMatch = false;
    storedCounters_.reset();
    stepsLost_ = false;
    fromSteps_ = false;
    if (Platform::Preferences* prefs = Store()) {
        const std::string layout = Shell::PlayerPrefAPI::LoadDataInMatch(*prefs);
        const std::string steps = Shell::PlayerPrefAPI::LoadDataUserClickCard(*prefs);
        std::optional<DataCardResumeGroup> parsedSteps =
            steps.empty() ? DataCardResumeGroup{} : StepsFromJson(steps);
        std::optional<std::vector<DataCardResumeGroup>> parsedLayout;
        bool layoutWhole = false;
        if (!layout.empty()) parsedLayout = LayoutFromJson(layout, &layoutWhole);
        const bool layoutUsable = parsedLayout && layoutWhole;
        if (!parsedSteps && layoutUsable) {
            // The table is what the player saw; only its undo history is lost.
            Platform::Log::Error(
                "ContinueModeGame: {} does not parse ({} bytes); the match resumes without undo",
                kClickCardKey, steps.size());
            prefs->SetString(std::string(kClickCardKey) + ".corrupt", steps);
            parsedSteps = DataCardResumeGroup{};
            stepsLost_ = true;
            Frame::StoredDataNotices::Add(prefs, Frame::StoredDataNotices::UndoUnreadable());
        }
        if (parsedSteps && !steps.empty() && !layout.empty() && !layoutUsable) {
            // The steps are the whole match: the table is rebuilt from them on the deal, so
            // nothing is lost and there is nothing to tell. What of the layout reads stays, for
            // a deal pair that has to be found again by its cards. Steps not stored at all are
            // no match to rebuild.
            Platform::Log::Error(
                "ContinueModeGame: {} does not read in full ({} bytes); the table is rebuilt "
                "from its {} steps",
                kDataInMatchKey, layout.size(), parsedSteps->dataCardResumes.size());
            prefs->SetString(std::string(kDataInMatchKey) + ".corrupt", layout);
            parsedLayout = parsedLayout.value_or(std::vector<DataCardResumeGroup>{});
            fromSteps_ = true;
        }
        if (!parsedSteps || (!layout.empty() && !layoutUsable && !fromSteps_)) {
            Platform::Log::Error(
                "ContinueModeGame: the stored match does not parse ({} of {} bytes, {} of {} "
                "bytes); starting the deal afresh",
                kClickCardKey, steps.size(), kDataInMatchKey, layout.size());
            // The deal pair is fine; only the match on it is lost. The texts are kept aside for
            // a look, and the next start does not meet them again.
            prefs->SetString(std::string(kClickCardKey) + ".corrupt", steps);
            prefs->SetString(std::string(kDataInMatchKey) + ".corrupt", layout);
            WritePair(StepsToJson({}), "", false);
            Frame::StoredDataNotices::Add(prefs, Frame::StoredDataNotices::MatchUnreadable());
        } else {
            dataUserClickCard = std::move(*parsedSteps);
            if (parsedLayout) {
                for (auto& g : *parsedLayout)
                    AddDataGroup(std::move(g));
                isDataInMatch = true;
                // Counters that do not parse cost the match nothing but its counts.
                const std::string counters = prefs->GetString(kMatchCountersKey);
                if (!counters.empty()) {
                    storedCounters_ = CountersFromJson(counters);
                    if (!storedCounters_)
                        Platform::Log::Error(
                            "ContinueModeGame: {} does not parse; the match "
                            "resumes counting from zero",
                            kMatchCountersKey);
                }
            }
        }
    }
    Mirror();
}

void ContinueModeGame::RestoreDealPair() {
    Platform::Preferences* prefs = Store();
    if (!prefs) return;
    const auto setting =
        Shell::PlayerPrefAPI::ParseSetting(prefs->GetString(Shell::PlayerPrefAPI::kSettingKey));
    auto member = [&](const char* name) {
        if (!setting) return std::string();
        auto it = setting->find(name);
        return it != setting->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::array<std::string, 2> pair{member("data1"), member("data2")};
    // A won or abandoned deal stores an empty pair; one that is not there at all was lost.
    storedSettingsLost = !setting;
    storedPairLost = !setting || !setting->contains("data1") || !(*setting)["data1"].is_string();
    // A table stored with every card on the foundations is a won deal whose win was not yet
    // taken in (the program ended first): it is laid out again and the win finishes on it.
    // Without a deal the start draws a new one, which forgets any layout stored.
    if (pair[0].empty()) return;
    Shell::GameSettings& s = Shell::GameSettings::Instance();
    s.calendarData = pair;
    // The start-up forgot the challenge; a day's deal stored with its day is that day's again,
    // so its win still earns the day's mark.
    const auto day = setting->find(Shell::PlayerPrefAPI::kCalendarDayMember);
    if (day == setting->end() || !day->is_array() || day->size() != 3) return;
    constexpr std::array<int, 3> kMax{9999, 12, 31};
    std::array<int, 3> ymd{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = Platform::StoredInteger((*day)[i], 1, kMax[i]);
        if (!value) return;
        ymd[i] = static_cast<int>(*value);
    }
    // Only the day's own stored deal: a day picked and left for the table's deal stays no
    // challenge.
    if (!CalendarIOManager(prefs, nullptr).IsDayDeal(ymd[2], ymd[1], ymd[0], pair[0])) return;
    s.isCalendarGame = true;
    s.calendarGameYear = ymd[0];
    s.calendarGameMonth = ymd[1];
    s.calendarGameDay = ymd[2];
    s.calendarTryEarnPoints = 1;
    s.calendarIsOneCardSet = s.isOneCardSet;
}

void ContinueModeGame::CheckAgainstDeal(const SolitaireEngine::Solitaire& deal) {
    if (!isDataInMatch) return;
    if (!fromSteps_ && LayoutFits(deal)) return;
    if (!stepsLost_) {
        SolitaireEngine::Solitaire replayed(deal.GetStartingCards(), {});
        // With no layout to vouch for them, the steps must be moves the rules allow.
        if (ReplaySteps(replayed, dataUserClickCard.dataCardResumes, true)) {
            if (!fromSteps_) {
                Platform::Log::Error("ContinueModeGame: the table is rebuilt from its {} steps",
                                     dataUserClickCard.dataCardResumes.size());
                // Kept aside for a look, as a layout that does not read is.
                if (Platform::Preferences* prefs = Store())
                    prefs->SetString(std::string(kDataInMatchKey) + ".corrupt",
                                     Shell::PlayerPrefAPI::LoadDataInMatch(*prefs));
            }
            fromSteps_ = true;
            return;
        }
    }
    Platform::Log::Error(
        "ContinueModeGame: neither the saved layout nor the saved steps fit this deal; dealt "
        "afresh");
    Frame::StoredDataNotices::Add(Store(), Frame::StoredDataNotices::MatchUnreadable());
    ClearAllDataCard(false);
}

bool ContinueModeGame::LayoutFits(const SolitaireEngine::Solitaire& deal) const {
    std::multiset<std::int32_t> dealt, saved;
    for (const auto& card : deal.GetStartingCards())
        dealt.insert(card.id);
    std::set<std::int32_t> roots;
    bool ok = true;
    for (const auto& g : dataInMatch) {
        const auto& all = LayoutRoots();
        ok =
            ok && std::find(all.begin(), all.end(), g.id) != all.end() && roots.insert(g.id).second;
        for (const auto& e : g.dataCardResumes)
            saved.insert(e.id);
    }
    // This deal's cards in a shape the rules allow can still be another deal's table: the cards
    // no play moves must lie where this deal put them.
    const char* fault = nullptr;
    if (!ok || saved != dealt)
        fault = "is not one of this deal";
    else if (!ShapeIsReachable(dataInMatch))
        fault = "cannot come about under the rules";
    else if (!ManagerUtils::LostPairSearch::CanLeadTo(deal.GetStartingCardsId(), dataInMatch))
        fault = "is not one of this deal";
    if (!fault) return true;
    Platform::Log::Error("ContinueModeGame: the saved layout {}", fault);
    return false;
}

bool ContinueModeGame::ReplaySteps(SolitaireEngine::Solitaire& e,
                                   const std::vector<DataCardResume>& steps, bool byRules) {
    using SolitaireEngine::Data;
    const Data& data = e.GetData();
    for (const DataCardResume& step : steps) {
        if (step.ShiftDeck()) {
            const int count = std::min(std::clamp(step.parentID, 1, 3), e.DeckRestCardsCount());
            if (count == 0) return false;
            for (int i = 0; i < count; ++i)
                e.ShiftDeck();
            continue;
        }
        if (step.TurnDeck()) {
            if (!e.IsDeckEmpty() || data.GetHolder()[Data::DECK_INDEX].element.empty())
                return false;
            e.ReverseDeck(false);
            continue;
        }
        const bool place =
            data.Locate(step.bestPlaceId).has_value() || Data::PileIndex(step.bestPlaceId) >= 0;
        if (step.id < 1 || step.id > 52 || !data.Locate(step.id) || !place ||
            step.id == step.bestPlaceId)
            return false;
        if (step.wand && !e.LiftCard(step.id)) return false;
        if (byRules && !e.CanAttach(step.id, step.bestPlaceId)) return false;
        const int below = e.ShouldOpenDownCard(step.id);
        e.Move(step.id, step.bestPlaceId);
        if (below != Data::NULL_CARD && !step.isOpen) e.TurnCard(below);
    }
    return true;
}

void ContinueModeGame::LoadContinueMatch() {
    if (!isDataInMatch) return;
    StopRoutine("FreshStart");
    restore_ = StartRoutine(Restore(), "Restore");
}

Platform::Routine ContinueModeGame::Restore() {
    co_await Platform::WaitForSeconds{kRestoreDelaySeconds};
    mIsLadingContinueMatchData = true;
    Mirror();
    RebuildSteps();
    LayOutTable();
    if (StageManager* sm = StageManager::Instance()) {
        sm->GetManagerLogic().ResumedDeal();
        if (storedCounters_)
            sm->GetManagerLogic().ResumeCounters(storedCounters_->moves, storedCounters_->time,
                                                 storedCounters_->score);
    }
    storedCounters_.reset();
    // The rebuilt table replaces the layout that could not be used, counters and all, so the
    // next start reads it whole.
    if (fromSteps_) WritePair(StepsToJson(dataUserClickCard), LayoutToJson(dataInMatch), false);
    fromSteps_ = false;
    co_await Platform::WaitForSeconds{kRestoreSettleSeconds};
    mIsLadingContinueMatchData = false;
    SetLoadSuccess(true);
    if (onMatchResumed) onMatchResumed();
    // The table now shows the saved match; the next landing stores it.
    if (SolitaireStageViewHelperClass* view = view_.Get()) view->isNewGame = false;
    Platform::Log::Debug("match resumed: {} steps, playable {:.0f} ms after start",
                         dataUserClickCard.dataCardResumes.size(),
                         engine().time().realtimeSinceStartup() * 1000);
}

void ContinueModeGame::RebuildSteps() {
    StageManager* sm = StageManager::Instance();
    if (!sm || !sm->solitaire) return;
    const std::vector<DataCardResumeGroup> wanted = Ordered(dataInMatch);
    const int recycles = sm->RebuildUndoStack(dataUserClickCard.dataCardResumes);
    if (recycles >= 0 && (fromSteps_ || EngineLayout(*sm->solitaire) == wanted)) {
        // The passes used are the recycles still on the undo stack.
        Shell::GameSettings::Instance().countDeckTurn = recycles;
        ManagerUtils::StoreSettings();
        // Without a layout to use, the view is laid out as the steps left the engine.
        if (fromSteps_) dataInMatch = EngineLayout(*sm->solitaire);
        return;
    }
    if (fromSteps_) {
        // They replayed on this deal before it was laid out; should they stop now, the view
        // still follows the engine as far as they went.
        Platform::Log::Error(
            "ContinueModeGame: the saved steps stopped replaying; resumed where they stopped, "
            "without undo");
        sm->executor.Reset();
        dataUserClickCard.dataCardResumes.clear();
        dataInMatch = EngineLayout(*sm->solitaire);
        return;
    }
    // The steps do not lead to what the player saw: keep the table, lose the undo.
    Platform::Log::Error(
        "ContinueModeGame: the saved steps do not lead to the saved layout; resumed without undo");
    sm->executor.Reset();
    dataUserClickCard.dataCardResumes.clear();
    sm->SetEngineLayout(wanted);
}

void ContinueModeGame::LayOutTable() {
    StageManager* sm = StageManager::Instance();
    IViewBaseCommands* viewer = sm ? sm->viewer : nullptr;
    if (!viewer) return;
    // The waste fans out as its cards are placed; its flights take the stock's pace.
    sm->SelectSpeed(StageManager::Speed::Deck);
    for (const auto& g : dataInMatch) {
        std::int32_t below = g.id;
        for (const auto& e : g.dataCardResumes) {
            viewer->MoveCard(e.id, below, false, false);
            viewer->TurnCard(e.id, e.isOpen);
            below = e.id;
        }
    }
    if (!Economy::GameDataManager::Instance().mPlayerData) return;
    for (const auto& special : Economy::GameDataManager::Instance().mPlayerData->mSpecialCard)
        if (CardItem* card = Find(special.mID))
            card->SetSpecialCard(static_cast<eCardType>(special.mType));
}
