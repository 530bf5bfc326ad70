// The booted game played for a long time by a random player: taps, drags (good, useless and
// illegal), stock taps, undo, hints, the magic wand, auto-complete, restarts, new deals, quits
// and kills at rest and in the middle of a flight. After every step the table on the screen
// must be the engine's table (every card's pile, place in it, side and position); after every
// kill the stored records must read back and the resumed game must be the one that was killed.
//
// Seeded: the run prints its seed, and SOAK_SEED=<seed> plays the same game again. SOAK_DEALS
// sets the number of deals (a short run by default, for every test run); `make soak` plays
// thousands of them in parallel processes. SOAK_STRICT_PLACES=1 also stops on a card that lies
// off its place only until its column closes up, a tenth of a second after a landing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "BootedTable.h"
#include "calendar/CalendarIOManager.h"
#include "calendar/CalendarScreen.h"
#include "economy/CulcTools.h"
#include "economy/LuckTrunPanel.h"
#include "economy/PersistentMaster.h"
#include "economy/PlayerData.h"
#include "match/ContinueModeGame.h"
#include "platform/input/Keys.h"
#include "platform/storage/Preferences.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/StatsSettings.h"

namespace {

using E2ETest::BootedTable;
using SolitaireEngine::IDebugCardInfo;
using Listing = std::vector<IDebugCardInfo>;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

std::string CardName(int id) {
    static const char* const ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"D", "H", "C", "S"};
    if (id < 1 || id > 52) return "#" + std::to_string(id);
    return std::string(ranks[(id - 1) % 13]) + suits[(id - 1) / 13] + "(" + std::to_string(id) +
           ")";
}

std::string PlaceName(const IDebugCardInfo& c) {
    std::ostringstream out;
    switch (c.zone) {
        case IDebugCardInfo::Zone::Deck:
            out << (c.zoneIndex == 0 ? "stock" : "waste");
            break;
        case IDebugCardInfo::Zone::Foundation:
            out << "foundation " << c.zoneIndex;
            break;
        case IDebugCardInfo::Zone::Tableu:
            out << "column " << c.zoneIndex;
            break;
    }
    out << " #" << c.cardIndexInStack << (c.isOpen ? " face up" : " face down");
    return out.str();
}

// The cards two listings place differently, one line each; empty when they agree.
std::string ListingDiff(const Listing& a, const char* aName, const Listing& b, const char* bName) {
    std::map<int, const IDebugCardInfo*> left, right;
    for (const auto& c : a)
        left[c.id] = &c;
    for (const auto& c : b)
        right[c.id] = &c;
    std::ostringstream out;
    for (int id = 1; id <= 52; ++id) {
        const auto l = left.find(id), r = right.find(id);
        const bool inLeft = l != left.end(), inRight = r != right.end();
        if (inLeft && inRight && *l->second == *r->second) continue;
        if (!inLeft && !inRight) continue;
        out << "  " << CardName(id) << ": " << aName << " "
            << (inLeft ? PlaceName(*l->second) : "missing") << ", " << bName << " "
            << (inRight ? PlaceName(*r->second) : "missing") << "\n";
    }
    for (const auto& [id, c] : left)
        if (id < 1 || id > 52) out << "  odd card " << id << " in " << aName << "\n";
    for (const auto& [id, c] : right)
        if (id < 1 || id > 52) out << "  odd card " << id << " in " << bName << "\n";
    return out.str();
}

// What a kill must not lose: the table, what the player holds and what was counted.
struct Snapshot {
    Listing table;
    std::size_t undoable = 0;
    std::int64_t gold = 0;
    double cash = 0;
    int undo = 0, wand = 0, moves = 0;
    std::optional<int> deal;
    bool drawOne = true;
    std::vector<std::int32_t> stats;
    std::vector<int> dailyTasks, achievements;
    std::vector<std::string> achievementNames;

    std::string Diff(const Snapshot& after) const {
        std::ostringstream out;
        out << ListingDiff(table, "before", after.table, "after");
        auto field = [&out](const char* name, const auto& a, const auto& b) {
            if (a != b) out << "  " << name << ": before " << a << ", after " << b << "\n";
        };
        field("undoable steps", undoable, after.undoable);
        field("gold", gold, after.gold);
        field("cash", cash, after.cash);
        field("undo charges", undo, after.undo);
        field("wand charges", wand, after.wand);
        field("moves", moves, after.moves);
        field("deal", deal.value_or(-1), after.deal.value_or(-1));
        field("draw one", drawOne, after.drawOne);
        auto list = [&out](const char* name, const auto& a, const auto& b) {
            if (a == b) return;
            out << "  " << name << " differ:";
            for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
                const auto x = i < a.size() ? std::to_string(a[i]) : "-";
                const auto y = i < b.size() ? std::to_string(b[i]) : "-";
                if (x != y) out << " [" << i << "] " << x << "->" << y;
            }
            out << "\n";
        };
        list("statistics", stats, after.stats);
        list("daily task progress", dailyTasks, after.dailyTasks);
        list("achievement progress", achievements, after.achievements);
        if (achievements != after.achievements)
            for (std::size_t i = 0; i < achievements.size() && i < after.achievements.size(); ++i)
                if (achievements[i] != after.achievements[i])
                    out << "    [" << i << "] is " << achievementNames[i] << "\n";
        return out.str();
    }
};

class SoakTest : public BootedTable {
protected:
    std::uint64_t seed = 0;
    std::mt19937_64 rng;

    // Where the run stands, for the failure message.
    long deal = 0, step = 0;
    // The steps the player gives the deal before trying another.
    long dealLength = 300;
    // Some deals are played by their stored solution (with kills, quits, hints and restarts
    // between its steps), so that wins, the auto-complete and the result window come too.
    std::vector<SolitaireEngine::ContractCommand> plan;
    std::size_t planned = 0;
    std::string action;
    // The run's totals.
    long wheelEnds = 0, daysPlayed = 0, daysWon = 0;
    // The deal on the table is the calendar's first day's.
    bool dayInPlay = false;
    long steps = 0, kills = 0, flightKills = 0, quits = 0, won = 0, restarts = 0, newDeals = 0,
         undos = 0, hints = 0, wands = 0, autoCompletes = 0, taps = 0, drags = 0, stocks = 0,
         plannedDeals = 0;
    bool stop = false;
    // The last steps, for the failure message.
    std::deque<std::string> history;

    int Roll(int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

    std::string Where() const {
        std::ostringstream out;
        out << "seed " << seed << ", deal " << deal << ", step " << step << " (" << action << ")";
        return out.str();
    }
    // Stops the run with where it stood and what went wrong; reproduced by SOAK_SEED.
    void Fault(const std::string& what) {
        std::string before;
        for (const std::string& h : history)
            before += "  " + h + "\n";
        ADD_FAILURE() << "soak fault at " << Where() << ":\n"
                      << what << "\nthe steps before it:\n"
                      << before << "repeat with SOAK_SEED=" << seed;
        stop = true;
    }

    // ----- the table as the view shows it ----------------------------------------------------

    static std::vector<CardItem*> PileOf(int root) {
        std::vector<CardItem*> cards;
        CardItem* item = View().FindCardItemObject(root);
        for (CardItem* c = item ? item->childCard() : nullptr; c; c = c->childCard())
            cards.push_back(c);
        return cards;
    }
    static constexpr int kStock = -100, kWaste = -300;
    // The new deals come from the first pairs of the deal file.
    static constexpr int kPairs = 500;
    static int Foundation(int i) { return -101 - i; }
    static int Column(int i) { return -105 - i; }
    static bool Red(const CardItem* c) { return c->Suit <= 1; }
    // The object a drop onto the pile aims at: its top card, or its place when it is empty.
    static int TopOrRoot(int root) {
        const auto pile = PileOf(root);
        return pile.empty() ? root : pile.back()->Id;
    }
    static bool FitsColumn(const CardItem* card, int column) {
        const auto pile = PileOf(column);
        if (pile.empty()) return card->Rank == 13;
        const CardItem* top = pile.back();
        return top->isOppened && top->Rank == card->Rank + 1 && Red(top) != Red(card);
    }
    static bool FitsFoundation(const CardItem* card) {
        for (int f = 0; f < 4; ++f) {
            const auto pile = PileOf(Foundation(f));
            if (pile.empty()
                    ? card->Rank == 1
                    : pile.back()->Suit == card->Suit && pile.back()->Rank + 1 == card->Rank)
                return true;
        }
        return false;
    }
    // Every face-up card a finger can take: the runs of the columns, the waste's top and the
    // foundations' tops.
    static std::vector<CardItem*> Movable() {
        std::vector<CardItem*> out;
        for (int c = 0; c < 7; ++c)
            for (CardItem* card : PileOf(Column(c)))
                if (card->isOppened) out.push_back(card);
        for (int root : {kWaste, Foundation(0), Foundation(1), Foundation(2), Foundation(3)}) {
            const auto pile = PileOf(root);
            if (!pile.empty()) out.push_back(pile.back());
        }
        return out;
    }
    struct Move {
        int card, target;
        int rank;  // lower plays first
    };
    // The moves a sensible player considers, best first: to the foundations, the column moves
    // that turn a card up or empty a column for a King, the waste onto the columns.
    static std::vector<Move> GoodMoves() {
        std::vector<Move> out;
        for (int c = 0; c < 7; ++c) {
            const auto pile = PileOf(Column(c));
            for (std::size_t i = 0; i < pile.size(); ++i) {
                CardItem* card = pile[i];
                if (!card->isOppened) continue;
                if (i + 1 == pile.size() && FitsFoundation(card)) out.push_back({card->Id, 0, 0});
                const bool uncovers = i > 0 && !pile[i - 1]->isOppened;
                const bool clears = i == 0 && card->Rank != 13;
                if (uncovers || clears)
                    for (int to = 0; to < 7; ++to)
                        if (to != c && FitsColumn(card, Column(to)))
                            out.push_back({card->Id, TopOrRoot(Column(to)), uncovers ? 1 : 2});
                break;
            }
        }
        const auto waste = PileOf(kWaste);
        if (!waste.empty()) {
            CardItem* card = waste.back();
            if (FitsFoundation(card)) out.push_back({card->Id, 0, 0});
            for (int to = 0; to < 7; ++to)
                if (FitsColumn(card, Column(to)))
                    out.push_back({card->Id, TopOrRoot(Column(to)), 3});
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const Move& a, const Move& b) { return a.rank < b.rank; });
        return out;
    }

    // ----- the checks --------------------------------------------------------------------------

    // The table at rest: the view's piles are the engine's, and every card lies where its pile
    // shows it, under the card it lies on, with the side up that it has, on the screen.
    void CheckTable() {
        if (!Stage().solitaire) return Fault("no engine on the table");
        const Listing view = View().GetAllCards(), engine = EngineListing();
        Listing sortedView = view;
        std::sort(sortedView.begin(), sortedView.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        if (sortedView != engine)
            return Fault("the view and the engine disagree:\n" +
                         ListingDiff(sortedView, "view", engine, "engine"));
        if (engine.size() != 52)
            return Fault("the engine holds " + std::to_string(engine.size()) + " cards");
        const std::string bad = Misplaced();
        if (bad.empty()) return;
        // A column closes up (or opens out) a tenth of a second after a landing changed it.
        runner->RunFor(0.3);
        const std::string still = Misplaced();
        if (!still.empty())
            Fault("cards out of place:\n" + still);
        else if (std::getenv("SOAK_STRICT_PLACES"))
            Fault("cards out of place for a moment:\n" + bad);
    }
    // Every card that does not lie where its pile lays it, one line each.
    static std::string Misplaced() {
        std::ostringstream bad;
        for (const auto& [id, card] : View().cardsOnStage) {
            if (!card || card->isRoot) continue;
            const std::string name = CardName(id);
            if (!card->parentCard) {
                bad << "  " << name << " lies on nothing\n";
                continue;
            }
            if (card->getParentCard() != card->parentCard)
                bad << "  " << name << " is drawn on another object than it lies on\n";
            if (card->showsFace() != card->isOppened)
                bad << "  " << name << " shows the " << (card->showsFace() ? "face" : "back")
                    << " but is " << (card->isOppened ? "face up" : "face down") << "\n";
            const Platform::UI::RectTransform* rt = card->rect();
            if (!rt) {
                bad << "  " << name << " has no place\n";
                continue;
            }
            const glm::vec2 want = View().GetOffset(card->parentCard), at = rt->anchoredPosition();
            if (std::abs(want.x - at.x) > 0.5f || std::abs(want.y - at.y) > 0.5f)
                bad << "  " << name << " at (" << at.x << ", " << at.y
                    << ") from the card under it, "
                    << "its pile lays it at (" << want.x << ", " << want.y << ")\n";
            if (const auto middle = Middle(&card->gameObject());
                !middle || middle->x < 0 || middle->x > kWidth || middle->y < 0 ||
                middle->y > kHeight)
                bad << "  " << name << " is off the screen\n";
        }
        return bad.str();
    }

    static std::vector<std::int32_t> StatsRows() {
        std::vector<std::int32_t> out;
        const Shell::StatsSettings* s = Shell::StatsSettings::Find();
        if (!s) return out;
        for (const auto* row :
             {&s->moves, &s->topScore, &s->mUnDoTime, &s->mMagicBan, &s->gamesPlayed, &s->gamesWon,
              &s->winRate, &s->shortestTime, &s->currentWinningStreak, &s->currentLosingStreak,
              &s->maxWinningStreak})
            out.insert(out.end(), row->begin(), row->end());
        return out;
    }
    Snapshot Take() {
        Snapshot s;
        s.table = EngineListing();
        s.undoable = Stage().executor.executedCommands.size();
        const Economy::PlayerData& p = Player();
        s.gold = p.mGold;
        s.cash = p.mCash;
        s.undo = p.mUnDoTime;
        s.wand = p.mMagicBanTime;
        s.moves = p.mMoves;
        s.deal = Stage().dealtPairIndex();
        s.drawOne = Shell::GameSettings::Instance().isOneCardSet;
        s.stats = StatsRows();
        for (const auto& t : Economy::TaskDataManager::Instance().GetAllDialyTaskList())
            s.dailyTasks.push_back(t.mProgress);
        for (const auto& t : Economy::TaskDataManager::Instance().GetAllAchivementTaskList()) {
            s.achievements.push_back(t.mProgress);
            s.achievementNames.push_back(
                t.mBaseInfo
                    ? std::to_string(t.mBaseInfo->mBaseID) + " type " +
                          std::to_string(static_cast<int>(t.mBaseInfo->mTaskType)) + " of " +
                          std::to_string(static_cast<int>(t.mBaseInfo->mTargetItemType))
                    : "?");
        }
        return s;
    }

    // Every record the killed game left on the disk reads back: the player record and the
    // task data (files and their copies in the preferences), the settings, the statistics
    // and the match save.
    std::string CheckRecords(const std::filesystem::path& folder) {
        std::ostringstream bad;
        for (const auto& f : std::filesystem::directory_iterator(folder))
            if (f.path().filename().string().find(".broken") != std::string::npos)
                bad << "  a record was set aside: " << f.path().filename() << "\n";
        auto objectText = [&bad](const std::string& what, const std::string& text,
                                 bool mayBeEmpty) -> std::optional<nlohmann::ordered_json> {
            if (text.empty()) {
                if (!mayBeEmpty) bad << "  " << what << " is missing\n";
                return std::nullopt;
            }
            auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
            if (doc.is_discarded() || !doc.is_object()) {
                bad << "  " << what << " is no JSON object: " << text.substr(0, 120) << "\n";
                return std::nullopt;
            }
            return doc;
        };
        auto readFile = [](const std::filesystem::path& p) {
            std::ifstream in(p, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        };
        for (const char* doc :
             {Economy::GameDataManager::kDocument, Economy::TaskDataManager::kDocument}) {
            const auto file = folder / (std::string(doc) + ".dat");
            objectText(file.filename().string(), readFile(file), false);
        }
        auto prefs = Platform::Preferences::Open(folder / Platform::Preferences::kFileName);
        if (!prefs) {
            bad << "  the preferences do not open\n";
            return bad.str();
        }
        if (auto player = objectText("the player record's copy",
                                     prefs->GetString(Economy::PersistentMaster::CopyKey(
                                         Economy::GameDataManager::kDocument)),
                                     true)) {
            const Economy::PlayerData p = Economy::PlayerData::FromJson(*player);
            if (p.mGold < 0 || p.mCash < 0 || p.mUnDoTime < 0 || p.mMagicBanTime < 0)
                bad << "  the player record holds a negative balance\n";
        }
        objectText("the task data's copy",
                   prefs->GetString(
                       Economy::PersistentMaster::CopyKey(Economy::TaskDataManager::kDocument)),
                   true);
        if (!Shell::PlayerPrefAPI::ParseSetting(
                prefs->GetString(Shell::PlayerPrefAPI::kSettingKey)))
            bad << "  the settings do not read\n";
        if (auto stats =
                objectText("the statistics", prefs->GetString(Shell::StatsSettings::kKey), false)) {
            for (const auto& [key, value] : stats->items()) {
                const auto row = value.is_string() ? nlohmann::ordered_json::parse(
                                                         value.get<std::string>(), nullptr, false)
                                                   : nlohmann::ordered_json();
                if (!row.is_object() || !row.contains(ContinueModeGame::kLayoutMember) ||
                    row[ContinueModeGame::kLayoutMember].size() !=
                        Shell::StatsSettings::COUNT_GAME_TYPE)
                    bad << "  the statistics row " << key << " does not read\n";
            }
        }
        const std::string layout = prefs->GetString(ContinueModeGame::kDataInMatchKey);
        const std::string stepsText = prefs->GetString(ContinueModeGame::kClickCardKey);
        const std::string counters = prefs->GetString(ContinueModeGame::kMatchCountersKey);
        if (!layout.empty() && !ContinueModeGame::LayoutFromJson(layout))
            bad << "  the stored layout does not read: " << layout.substr(0, 120) << "\n";
        if (!stepsText.empty() && !ContinueModeGame::StepsFromJson(stepsText))
            bad << "  the stored steps do not read: " << stepsText.substr(0, 120) << "\n";
        if (!counters.empty() && !ContinueModeGame::CountersFromJson(counters))
            bad << "  the stored counters do not read: " << counters << "\n";
        return bad.str();
    }

    // ----- the player's gestures ---------------------------------------------------------------

    void RunGesture() {
        runner->RunFrames(1);
        runner->RunUntil([] { return AtRest(); }, 12);
    }
    // The shown control called `name` of the display, or of the open window `window`.
    static std::optional<glm::vec2> HudControl(const std::string& name) {
        return Middle(ShownUnder(&HUDController::instance->gameObject(), name));
    }
    static std::optional<glm::vec2> WindowControl(
        Platform::Handle<Platform::GameObject> Frame::PopUpManager::*window,
        const std::string& name) {
        return Middle(ShownUnder((Frame::PopUpManager::Instance()->*window).Get(), name));
    }
    // The table quiet and nothing over it: a hint raises its shield some frames before its
    // card flies, and a touch then takes the hint away instead of playing.
    static bool AtRest() {
        if (!Table().ready() || Table().busy()) return false;
        const HUDController* hud = HUDController::instance;
        for (const Platform::GameObject* shield :
             {hud ? hud->triggerLess : nullptr, hud ? hud->triggerFull : nullptr})
            if (shield && shield->activeInHierarchy()) return false;
        // The "No useful moves" banner lies over the table for a few seconds, and a tap on it
        // gives the deal up: the player reads it first.
        if (hud)
            for (const Platform::GameObject* banner : hud->noHintsDetected)
                if (banner && banner->activeInHierarchy()) return false;
        return true;
    }
    static bool WindowOpen() {
        const Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        return popUp && popUp->animator && !popUp->animator->windows().empty();
    }
    static std::string OpenWindows() {
        std::string names;
        const Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        if (popUp && popUp->animator)
            for (const auto& w : popUp->animator->windows())
                if (const Platform::GameObject* o = w.Obj.Get()) names += " " + o->name();
        return names;
    }
    bool TapHud(const std::string& name) {
        const auto at = HudControl(name);
        if (!at) return false;
        TapAt(*at);
        return true;
    }

    void TapCard() {
        const auto cards = Movable();
        if (cards.empty()) return StockTap();
        // A top card plays where it fits; a card inside a run takes the run along.
        CardItem* card = cards[static_cast<std::size_t>(Roll(static_cast<int>(cards.size())))];
        action = "tap " + CardName(card->Id);
        ++taps;
        if (const auto at = Table().screenPointOf(card->Id)) TapAt(*at);
    }
    void DragCard(bool sensible) {
        int from = 0, to = 0;
        if (sensible) {
            const auto moves = GoodMoves();
            if (moves.empty()) return StockTap();
            // Mostly the best move, now and then another one.
            const Move m =
                Chance(0.8) ? moves.front()
                            : moves[static_cast<std::size_t>(Roll(static_cast<int>(moves.size())))];
            if (m.target == 0) {
                action = "tap to the foundation " + CardName(m.card);
                ++taps;
                if (const auto at = Table().screenPointOf(m.card)) TapAt(*at);
                return;
            }
            from = m.card, to = m.target;
        } else {
            const auto cards = Movable();
            if (cards.empty()) return StockTap();
            from = cards[static_cast<std::size_t>(Roll(static_cast<int>(cards.size())))]->Id;
            const int roots[] = {Column(0),     Column(1),     Column(2),     Column(3),
                                 Column(4),     Column(5),     Column(6),     Foundation(0),
                                 Foundation(1), Foundation(2), Foundation(3), kWaste};
            to = TopOrRoot(roots[Roll(12)]);
            if (to == from) return;
        }
        action = std::string(sensible ? "drag " : "random drag ") + CardName(from) + " onto " +
                 (to > 0 ? CardName(to) : "pile " + std::to_string(to));
        ++drags;
        const auto a = Table().screenPointOf(from), b = Table().screenPointOf(to);
        if (!a || !b) return;
        const int moves = 4 + Roll(8);
        runner->Drag(a->x, a->y, b->x, b->y, moves);
        // Down, the moves and up, each on its own frame: the drop is made when this returns.
        runner->RunFrames(moves + 3);
    }
    void StockTap() {
        action = "stock";
        ++stocks;
        if (const auto at = Table().screenPointOf(kStock)) TapAt(*at);
    }
    void PressHud(const char* name, long& count) {
        action = name;
        if (TapHud(name)) ++count;
    }

    // ----- windows, the win and the way to the next deal --------------------------------------

    // Whatever window opened by itself is closed as a player closes it: the day's offer by its
    // close mark, the rest by the back key. A window that does not go is a fault.
    void CloseWindows() {
        for (int tries = 0; tries < 6 && WindowOpen(); ++tries) {
            runner->RunUntil([] { return WindowsAtRest(); }, 3);
            CloseTheDailyOffer();
            if (!WindowOpen()) break;
            runner->Key(Platform::Keys::Back);
            runner->RunFrames(2);
            runner->RunUntil([] { return WindowsAtRest(); }, 3);
        }
        if (WindowOpen()) Fault("a window does not close:" + OpenWindows());
    }
    // The calendar's first day picked and its deal played: the deal stays the day's through
    // kills, quits and restarts, and its win marks the day in the win's own commit.
    void PlayTheDay() {
        action = "the day's challenge";
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        Platform::GameObject* window = popUp ? popUp->calendarScreen.Get() : nullptr;
        if (!window || Stage().DealIsWon()) return;
        popUp->ShowWindow(*window);
        runner->RunUntil([] { return WindowsAtRest(); }, 3);
        const auto* calendar = window->GetComponent<CalendarScreen>();
        const std::string panel = "Portrait/Panel/";
        const auto* cell =
            window->FindChild(panel + "Cells/Cell " + std::to_string(calendar->cellBaseShift));
        const auto cellAt = cell ? Middle(cell) : std::nullopt;
        if (!cellAt) return Fault("the calendar shows no first day");
        TapAt(*cellAt);
        runner->RunFrames(2);
        const auto* play = window->FindChild(panel + "PLAY Button");
        const auto playAt = play ? Middle(play) : std::nullopt;
        if (!playAt) return Fault("the calendar has no PLAY button");
        TapAt(*playAt);
        runner->RunUntil([] { return WindowsAtRest(); }, 3);
        if (!DealtAgain()) return Fault("the day's deal was not dealt");
        NextDeal();
        const auto& settings = Shell::GameSettings::Instance();
        dayInPlay =
            settings.isCalendarGame && settings.calendarGameDay == 1 &&
            CalendarIOManager().IsDayDeal(1, settings.calendarGameMonth, settings.calendarGameYear,
                                          settings.calendarData[0]);
        if (!dayInPlay) return Fault("the table does not play the day's deal");
        ++daysPlayed;
        // Played by its solution (among the kills and quits), so that it is won.
        if (plan.empty() && Stage().solitaire) {
            plan = Stage().solitaire->GetSolution();
            planned = 0;
            dealLength = 100000;
            ++plannedDeals;
        }
    }
    // From a win to the next deal: the result window's "New Game".
    void FinishTheWin() {
        action = "the win";
        ++won;
        if (!runner->RunUntil([] { return Dancing() || ButtonPoint("New Game"); },
                              Frame::WinWindowsScreen::kShowSeconds + 4))
            return Fault("neither the dance nor the result window after the win");
        if (Dancing()) {
            TapAt({kWidth / 2.0f, kHeight / 2.0f});
        }
        if (!runner->RunUntil([] { return ButtonPoint("New Game") && WindowsAtRest(); }, 4))
            return Fault("no result window after the win");
        if (dayInPlay) {
            // The win has been taken in; its commit holds the mark (what a kill now would leave).
            const auto& settings = Shell::GameSettings::Instance();
            const auto stored =
                Platform::Preferences::Open(Frame::AppContext::Current().prefs->file());
            const std::string mark = CalendarIOManager::ResultKey(1, settings.calendarGameMonth,
                                                                  settings.calendarGameYear);
            if (!settings.isCalendarGame || stored->GetInt(mark, 0) != 1)
                return Fault("the day's deal was won and its day is not marked");
            ++daysWon;
        }
        Stage().dealPairIndex = Roll(kPairs);
        TapAt(*ButtonPoint("New Game"));
        if (!DealtAgain()) return Fault("the next deal did not come after the win");
        NextDeal();
    }
    // Until the cards have been dealt (again) and lie still.
    bool DealtAgain() {
        if (!View().isDealingCards() &&
            !runner->RunUntil([] { return View().isDealingCards(); }, 8))
            return false;
        return runner->RunUntil(
            [] { return !View().isDealingCards() && AtRest() && !Stage().managerLogic.isGameWin; },
            10);
    }
    void NextDeal() {
        dayInPlay = false;
        // A long run shows how far it has come.
        if (deal > 0 && deal % 250 == 0)
            std::cout << "soak: seed " << seed << " at deal " << deal << ", " << steps << " steps, "
                      << kills << " kills, " << won << " wins" << std::endl;
        ++deal;
        step = 0;
        dealLength = 20 + Roll(80);
        plan.clear();
        planned = 0;
        if (Chance(0.2) && Stage().solitaire) {
            plan = Stage().solitaire->GetSolution();
            dealLength = 100000;
            ++plannedDeals;
        }
    }
    // The change-again window: the same cards again (a video) or new ones.
    void RestartOrNewDeal(bool fresh) {
        action = fresh ? "new deal" : "restart";
        if (!TapHud("Restart")) return;
        runner->RunUntil([] { return WindowsAtRest(); }, 3);
        const auto at =
            WindowControl(&Frame::PopUpManager::_changeAgainScreen, fresh ? "New Deal" : "Yes");
        if (!at) return Fault("the restart window has no " + action + " button");
        if (fresh) Stage().dealPairIndex = Roll(kPairs);
        // Asked for on a won table (its win not seen yet), the deal waits for the result window.
        const bool won = Stage().DealIsWon();
        TapAt(*at);
        if (!fresh) WatchVideo();
        if (won) return;
        if (!DealtAgain()) return Fault("no deal after the " + action);
        if (fresh) {
            ++newDeals;
            NextDeal();
        } else {
            ++restarts;
            planned = 0;
        }
    }

    // ----- ends of the program -----------------------------------------------------------------

    // The game's own chance (special cards, the wheel) from the run's seed, so that a seed
    // plays the same game again.
    void SeedTheGame() {
        View().random.seed(static_cast<std::uint32_t>(rng()));
        Economy::CulcTools::Rng().seed(static_cast<std::uint32_t>(rng()));
    }
    // `payout` set: the start paid a reward owed (reported to the tasks as any reward is), so
    // the task progress may have moved.
    void Resume(const Snapshot& before, const std::vector<Snapshot>* either,
                const std::string& records, bool payout = false) {
        Boot(std::nullopt, std::nullopt, "available");
        if (HasFatalFailure()) return Fault("the game did not start again");
        SeedTheGame();
        if (!runner->RunUntil([] { return ContinueModeGame::IsMatchLoaded() && AtRest(); }, 10))
            return Fault("the match did not resume");
        CloseWindows();
        if (stop) return;
        if (!records.empty()) return Fault("the stored records after the kill:\n" + records);
        const Snapshot after = Take();
        Snapshot expected = before;
        if (payout) {
            expected.dailyTasks = after.dailyTasks;
            expected.achievements = after.achievements;
        }
        std::string diff = expected.Diff(after);
        if (either && !diff.empty()) {
            // Killed in a flight: the table of the last landing or the one the engine held
            // (with what its landing earned), and apart from it the statistics before or after
            // the gesture (a deal is counted as played at its first touch, before any landing).
            auto table = [](Snapshot x) {
                x.stats.clear();
                return x;
            };
            auto counts = [](const Snapshot& x) {
                Snapshot c;
                c.stats = x.stats;
                return c;
            };
            bool tableHolds = false, countsHold = false;
            for (const Snapshot& s : *either) {
                tableHolds = tableHolds || table(s).Diff(table(after)).empty();
                countsHold = countsHold || counts(s).Diff(counts(after)).empty();
            }
            if (tableHolds && countsHold)
                diff.clear();
            else
                diff += "against the table in flight:\n" + either->back().Diff(after);
        }
        if (!diff.empty()) return Fault("the resumed game is not the one that ended:\n" + diff);
        CheckTable();
    }
    // The program ended at rest: either killed (only what reached the disk stays) or quit.
    void EndAndResume(bool kill) {
        action = kill ? "kill" : "quit";
        const Snapshot before = Take();
        Resume(before, nullptr, EndTheGame(kill));
    }
    // Kills or quits the program; what does not read of the records it left.
    std::string EndTheGame(bool kill) {
        if (kill) {
            ++kills;
            return KillAndCheckTheRecords();
        }
        ++quits;
        runner->engine().OnWindowClose();
        runner->RunFrames(1);
        Restart();
        return "";
    }
    // The wheel spun and the program killed or quit at a random moment of the spin (turning,
    // stopping or its prize shown): the resumed game has paid the prize the spin drew, once,
    // and the spin stays spent.
    void SpinTheWheelAndEnd() {
        action = "wheel";
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        Platform::GameObject* window = popUp ? popUp->LuckPanelScreen.Get() : nullptr;
        if (!window || !TapHud("Wheel")) return;
        runner->RunUntil([] { return WindowsAtRest(); }, 3);
        auto* wheel = window->GetComponent<Economy::LuckTrunPanel>();
        if (!wheel || !window->activeInHierarchy()) return Fault("the wheel did not open");
        const int spins = Player().freeLuckTurn;
        wheel->Run();
        if (Player().freeLuckTurn == spins) WatchVideo();  // the video spin
        if (Player().freeLuckTurn != spins - 1) return Fault("the spin was not spent");
        runner->RunFor(Roll(50) / 10.0);
        const bool kill = Chance(0.7);
        action += kill ? ", killed" : ", quit";
        // What the resumed game must hold: this, and the drawn prize paid once.
        Snapshot expected = Take();
        const Economy::PlayerData& p = Player();
        const float amount = p.luckTurnPrizeValue;
        switch (Economy::LuckTrunPanel::GrantKind(
            static_cast<Economy::ResourceType>(p.luckTurnPrize))) {
            case Economy::ResourceType::GOLD:
                expected.gold += static_cast<std::int64_t>(amount);
                break;
            case Economy::ResourceType::MONEY:
                expected.cash = static_cast<float>(p.mCash + amount);
                break;
            case Economy::ResourceType::Undo:
                expected.undo += static_cast<int>(amount);
                break;
            case Economy::ResourceType::Tips:
                expected.wand += static_cast<int>(amount);
                break;
            default:
                break;
        }
        if (p.luckTurnPrize == 0) return Fault("the spin stored no prize");
        const int spent = p.freeLuckTurn;
        Resume(expected, nullptr, EndTheGame(kill), true);
        if (stop) return;
        if (Player().freeLuckTurn != spent) return Fault("the spin was given back");
        if (Player().luckTurnPrize != 0) return Fault("the prize is still owed");
        ++wheelEnds;
    }
    // Killed in the middle of a gesture's flight, a few frames after the drop.
    void KillInFlight() {
        const Snapshot rest = Take();
        DragCard(true);
        action += ", killed in flight";
        KillInFlightAndResume(rest);
    }
    // A few frames on, the program killed with the card still flying: the resumed game holds
    // the table of the last landing (`rest`) or the one the engine held at the kill.
    void KillInFlightAndResume(const Snapshot& rest) {
        runner->RunFrames(Roll(6));
        ++kills;
        ++flightKills;
        const Snapshot flying = Take();
        const std::string records = KillAndCheckTheRecords();
        const std::vector<Snapshot> either{rest, flying};
        Resume(rest, &either, records);
    }
    // The kill, and what does not read of the records it left.
    std::string KillAndCheckTheRecords() {
        KillKeepingTheDisk();
        return CheckRecords(dir.path());
    }

    static std::string Describe(int id) {
        for (const auto& c : View().GetAllCards())
            if (c.id == id) {
                const auto item = View().FindCardItem(id);
                const int size = item ? static_cast<int>(PileOf(item->rootId).size()) : -1;
                return CardName(id) + " in " + PlaceName(c) + " of " + std::to_string(size);
            }
        return "pile " + std::to_string(id);
    }

    // ----- the deals played by their solution ------------------------------------------------

    void PlannedStep() {
        const SolitaireEngine::ContractCommand c = plan[planned];
        action = "solution step " + std::to_string(planned) + " " + c.ToString();
        Play(c);
        if (HasFailure()) return Fault("the solution's step could not be played");
        if (c.action == SolitaireEngine::ContractCommand::State::Move &&
            RootOf(c.idFrom) != RootOf(c.idTo)) {
            const std::string before = Describe(c.idFrom);
            Play(c);
            return Fault(std::string(RootOf(c.idFrom) == RootOf(c.idTo)
                                         ? "(a second try took) "
                                         : "(a second try did not take) ") +
                         "the solution's move put " + CardName(c.idFrom) + " elsewhere: " + before +
                         "; the target " + Describe(c.idTo) + OpenWindows());
        }
        ++planned;
    }
    // A planned move started and the program killed while its card flies: the resumed game
    // holds the table before the move or the one after it.
    void PlannedKillInFlight() {
        const SolitaireEngine::ContractCommand c = plan[planned];
        const Snapshot rest = Take();
        action =
            "solution step " + std::to_string(planned) + " " + c.ToString() + ", killed in flight";
        if (IsFoundation(RootOf(c.idTo))) {
            TapAt(PointOf(c.idFrom));
        } else {
            const glm::vec2 a = PointOf(c.idFrom), b = PointOf(c.idTo);
            runner->Drag(a.x, a.y, b.x, b.y, 5);
            runner->RunFrames(8);
        }
        KillInFlightAndResume(rest);
        if (stop) return;
        if (EngineListing() != rest.table) ++planned;
    }
    // One step of a planned deal; false when the plan is done or gone.
    bool PlannedOneStep(int roll) {
        if (planned >= plan.size()) return false;
        if (roll < 900) {
            PlannedStep();
        } else if (roll < 930) {
            PressHud("Hint", hints);
        } else if (roll < 933) {
            RestartOrNewDeal(false);
        } else if (roll < 953) {
            EndAndResume(true);
        } else if (roll < 960) {
            EndAndResume(false);
        } else if (roll < 980 &&
                   plan[planned].action == SolitaireEngine::ContractCommand::State::Move) {
            PlannedKillInFlight();
        } else {
            PlannedStep();
        }
        return true;
    }

    // ----- one step ------------------------------------------------------------------------------

    void OneStep() {
        ++step;
        ++steps;
        action.clear();
        const int roll = Roll(1000);
        const auto autoComplete = HudControl("Auto Complete");
        if (!plan.empty() && autoComplete && Chance(0.3)) {
            action = "auto-complete";
            ++autoCompletes;
            TapAt(*autoComplete);
            runner->RunUntil([] { return AtRest(); }, 30);
        } else if (!plan.empty() && PlannedOneStep(roll)) {
        } else if (step > dealLength) {
            // A deal that has gone on too long is given up.
            RestartOrNewDeal(true);
        } else if (autoComplete && Chance(0.5)) {
            action = "auto-complete";
            ++autoCompletes;
            TapAt(*autoComplete);
            runner->RunUntil([] { return AtRest(); }, 30);
        } else if (roll < 450) {
            DragCard(true);
        } else if (roll < 530) {
            DragCard(false);
        } else if (roll < 650) {
            TapCard();
        } else if (roll < 820) {
            StockTap();
        } else if (roll < 870) {
            PressHud("Undo", undos);
        } else if (roll < 900) {
            PressHud("Hint", hints);
        } else if (roll < 925) {
            PressHud("Magic Wand", wands);
            if (WindowOpen()) WatchVideo();
        } else if (roll < 932) {
            RestartOrNewDeal(false);
        } else if (roll < 940) {
            RestartOrNewDeal(true);
        } else if (roll < 960) {
            EndAndResume(true);
        } else if (roll < 965) {
            EndAndResume(false);
        } else if (roll < 980) {
            KillInFlight();
        } else if (roll < 990) {
            SpinTheWheelAndEnd();
        } else if (roll < 994) {
            PlayTheDay();
        } else {
            DragCard(true);
        }
        history.push_back(std::to_string(deal) + "/" + std::to_string(step) + " " + action);
        if (history.size() > 16) history.pop_front();
        if (stop) return;
        RunGesture();
        if (Stage().managerLogic.isGameWin || wins > won || Stage().DealIsWon()) {
            FinishTheWin();
            if (stop) return;
        }
        CloseWindows();
        if (stop) return;
        if (!runner->RunUntil([] { return AtRest(); }, 12))
            return Fault("the table does not come to rest");
        CheckTable();
    }
};

TEST_F(SoakTest, ARandomPlayerKeepsTheTableTheEngineAndTheRecordsInStep) {
    seed = EnvNumber("SOAK_SEED", 20261225);
    const long deals = static_cast<long>(EnvNumber("SOAK_DEALS", 20));
    const long maxSteps = static_cast<long>(EnvNumber("SOAK_MAX_STEPS", 0));
    rng.seed(seed);
    std::cout << "soak: seed " << seed << ", " << deals << " deals" << std::endl;
    const auto started = std::chrono::steady_clock::now();

    Boot(Roll(kPairs), Chance(0.5) ? 1 : 3, "available");
    ASSERT_FALSE(HasFatalFailure());
    SeedTheGame();
    runner->RunUntil([] { return AtRest(); }, 10);
    CloseWindows();
    CheckTable();
    NextDeal();
    while (!stop && deal <= deals && (maxSteps == 0 || steps < maxSteps))
        OneStep();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "soak: seed " << seed << ": " << deal - 1 << " deals, " << steps << " steps, "
              << kills << " kills (" << flightKills << " in flight), " << quits << " quits, "
              << wheelEnds << " wheel spins ended by a kill or a quit, " << daysPlayed
              << " days' deals played (" << daysWon << " won and marked), " << won << " wins, "
              << restarts << " restarts, " << newDeals << " new deals, " << taps << " taps, "
              << drags << " drags, " << stocks << " stock taps, " << undos << " undos, " << hints
              << " hints, " << wands << " wands, " << autoCompletes << " auto-completes, "
              << plannedDeals << " deals played by their solution, " << seconds << " s"
              << (stop ? ", FAULT" : ", clean") << std::endl;
    EXPECT_FALSE(stop);
}

}  // namespace
