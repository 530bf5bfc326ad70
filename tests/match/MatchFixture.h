#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "calendar/CalendarParser.h"
#include "calendar/SolutionAsset.h"
#include "economy/GameDataManager.h"
#include "engine/Solitaire.h"
#include "engine/TableFixtures.h"
#include "match/CommandListUpdater.h"
#include "match/ContinueModeGame.h"
#include "match/StageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/Resources.h"
#include "settings/GameSettings.h"
#include "settings/StatsSettings.h"
#include "view/CardItem.h"
#include "view/IStageHud.h"
#include "view/IViewBaseCommands.h"

namespace SolitaireEngine {
// Readable listings in failure messages.
inline void PrintTo(const IDebugCardInfo& card, std::ostream* os) {
    *os << card.ToString();
}
}  // namespace SolitaireEngine

namespace MatchTest {

constexpr int kStock = -100;
constexpr int kWaste = -300;

using SolitaireEngine::Testing::C;
using SolitaireEngine::Testing::D;
using SolitaireEngine::Testing::H;
using SolitaireEngine::Testing::S;

// A table view that keeps its piles as id lists and records every call. Its card objects are
// real CardItems, kept in step with the piles, so the controller reads faces and parents from
// them as it does from the real view.
class FakeView final : public IViewBaseCommands {
public:
    explicit FakeView(Platform::Engine& engine) {
        auto& table = engine.CreateObject("Table");
        std::vector<int> roots{kStock, kWaste};
        for (int r = -101; r >= -111; --r)
            roots.push_back(r);
        for (int id : roots) {
            auto& item =
                engine.CreateObject("root" + std::to_string(id), &table).AddComponent<CardItem>();
            item.Id = id;
            item.isRoot = true;
            item.isOppened = true;
            items[id] = &item;
        }
        for (int id = 1; id <= 52; ++id) {
            auto& item =
                engine.CreateObject("card" + std::to_string(id), &table).AddComponent<CardItem>();
            item.Id = id;
            item.Rank = (id - 1) % 13 + 1;
            item.Suit = (id - 1) / 13;
            items[id] = &item;
        }
    }

    // ---- IViewBaseCommands
    void Init(std::int32_t, std::int32_t, const std::vector<std::int32_t>&,
              const std::vector<std::int32_t>&, const std::vector<SolitaireEngine::Card>& cards,
              const DealContract&) override {
        calls.push_back("Init");
        starting = cards;
        if (ContinueModeGame::instance && ContinueModeGame::instance->isDataInMatch) {
            // As the real view does: the cards wait unplaced for the saved layout.
            piles.clear();
            open.clear();
            for (int r : kRoots)
                piles[r];
            for (const auto& card : cards) {
                piles[kLimbo].push_back(card.id);
                open[card.id] = false;
            }
            Sync();
            ContinueModeGame::instance->LoadContinueMatch();
            return;
        }
        Deal();
        // The view starts every deal with no stock pass used.
        Shell::GameSettings::Instance().countDeckTurn = 0;
    }
    void Restart(const std::vector<std::int32_t>&, std::function<void()> callback) override {
        calls.push_back("Restart");
        Deal();
        if (callback) callback();
    }
    void MoveCard(std::int32_t id, std::int32_t dest, bool animation, bool back) override {
        if (back) {
            hints.push_back({id, dest});
            hintFrames.push_back(frame ? frame() : 0);
            return;
        }
        moves.push_back({id, dest});
        (void)animation;
        const int from = RootOf(id);
        const int to = RootOf(dest);
        ASSERT_NE(from, 0) << "moving unknown card " << id;
        ASSERT_NE(to, 0) << "moving onto unknown object " << dest;
        auto& src = piles[from];
        auto at = std::find(src.begin(), src.end(), id);
        // An unplaced card comes alone.
        std::vector<int> run(at, from == kLimbo ? at + 1 : src.end());
        src.erase(at, at + static_cast<std::ptrdiff_t>(run.size()));
        auto& dst = piles[to];
        dst.insert(dst.end(), run.begin(), run.end());
        Sync();
    }
    void TurnCard(std::int32_t id, bool isOpen) override {
        turns.push_back({id, isOpen});
        if (id > 0) open[id] = isOpen;
        Sync();
    }
    void ShakeCard(std::int32_t id) override { shakes.push_back(id); }
    void BlinkCard(std::int32_t id) override { blinks.push_back(id); }
    void UnblinkAll() override { ++unblinks; }
    // Like the stage's view, the stock and waste keep still until the match is loaded.
    std::int32_t ShiftDeck(bool forward) override {
        if (!ContinueModeGame::IsMatchLoaded()) return 0;
        auto& from = piles[forward ? kStock : kWaste];
        auto& to = piles[forward ? kWaste : kStock];
        EXPECT_FALSE(from.empty()) << "ShiftDeck(" << forward << ") on an empty pile";
        if (from.empty()) return -1;
        const int id = from.back();
        from.pop_back();
        to.push_back(id);
        open[id] = forward;
        ++(forward ? shifts : shiftsBack);
        Sync();
        return id;
    }
    void TurnDeck(bool forward) override {
        if (!ContinueModeGame::IsMatchLoaded()) return;
        auto& from = piles[forward ? kWaste : kStock];
        auto& to = piles[forward ? kStock : kWaste];
        to.assign(from.rbegin(), from.rend());
        from.clear();
        for (int id : to)
            open[id] = !forward;
        ++(forward ? turnDecks : turnDecksBack);
        Sync();
    }

    // ---- helpers
    // What the display's wand does to the view: card `id` face up on top of its own pile.
    void Lift(int id) {
        auto& pile = piles[RootOf(id)];
        pile.erase(std::find(pile.begin(), pile.end(), id));
        pile.push_back(id);
        open[id] = true;
        Sync();
    }
    // The root of the pile that holds card `id`, or `id` itself for a root; 0 when unknown.
    int RootOf(int id) const {
        if (id < 0) return piles.count(id) ? id : 0;
        for (const auto& [root, list] : piles)
            if (std::find(list.begin(), list.end(), id) != list.end()) return root;
        return 0;
    }
    // What card `id` lies on: the card below it, or its pile's root.
    int ParentOf(int id) const {
        const int root = RootOf(id);
        const auto& list = piles.at(root);
        auto at = std::find(list.begin(), list.end(), id);
        return at == list.begin() ? root : *(at - 1);
    }
    int TopOf(int root) const {
        const auto& list = piles.at(root);
        return list.empty() ? root : list.back();
    }
    CardItem* Item(int id) const {
        auto it = items.find(id);
        return it == items.end() ? nullptr : it->second;
    }
    const std::vector<int>& Pile(int root) { return piles[root]; }

    // The view's table in the engine's listing form, sorted by card id.
    std::vector<SolitaireEngine::IDebugCardInfo> Listing() const {
        using Info = SolitaireEngine::IDebugCardInfo;
        std::vector<Info> out;
        for (const auto& [root, list] : piles) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                Info info;
                const int id = list[i];
                info.id = id;
                info.isOpen = open.at(id);
                info.rank = static_cast<Info::Rank>((id - 1) % 13 + 1);
                info.suit = static_cast<Info::Suit>((id - 1) / 13);
                if (root == kStock) {
                    // The engine counts the stock from the card drawn next.
                    info.zone = Info::Zone::Deck;
                    info.zoneIndex = 0;
                    info.cardIndexInStack = static_cast<int>(list.size() - 1 - i);
                } else if (root == kWaste) {
                    info.zone = Info::Zone::Deck;
                    info.zoneIndex = 1;
                    info.cardIndexInStack = static_cast<int>(i);
                } else if (root >= -104) {
                    info.zone = Info::Zone::Foundation;
                    info.zoneIndex = -101 - root;
                    info.cardIndexInStack = static_cast<int>(i);
                } else {
                    info.zone = Info::Zone::Tableu;
                    info.zoneIndex = -105 - root;
                    info.cardIndexInStack = static_cast<int>(i);
                }
                out.push_back(info);
            }
        }
        std::sort(out.begin(), out.end(), [](const Info& a, const Info& b) { return a.id < b.id; });
        return out;
    }

    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> moves, hints;
    std::vector<std::uint64_t> hintFrames;
    std::vector<std::pair<int, bool>> turns;
    std::vector<int> shakes, blinks;
    int unblinks = 0;
    // Draws and recycles, forward and taken back.
    int shifts = 0, shiftsBack = 0, turnDecks = 0, turnDecksBack = 0;
    std::function<std::uint64_t()> frame;

private:
    static constexpr int kLimbo = -999;
    static constexpr int kRoots[] = {kStock, kWaste, -101, -102, -103, -104, -105,
                                     -106,   -107,   -108, -109, -110, -111};
    void Deal() {
        piles.clear();
        open.clear();
        for (int r : kRoots)
            piles[r];
        std::size_t k = 0;
        for (int c = 0; c < 7; ++c) {
            for (int i = 0; i <= c; ++i) {
                const int id = starting[k++].id;
                piles[-105 - c].push_back(id);
                open[id] = i == c;
            }
        }
        // The deal list gives the stock from its top down.
        for (std::size_t i = starting.size(); i-- > k;) {
            piles[kStock].push_back(starting[i].id);
            open[starting[i].id] = false;
        }
        Sync();
    }
    void Sync() {
        if (piles.count(kLimbo) && piles[kLimbo].empty()) piles.erase(kLimbo);
        for (auto& [id, item] : items) {
            item->parentCard = nullptr;
            item->_childCard = nullptr;
            if (id > 0) item->isOppened = open.count(id) ? open[id] : false;
        }
        for (auto& [root, list] : piles) {
            if (root == kLimbo) continue;
            CardItem* below = items[root];
            for (int id : list) {
                CardItem* item = items[id];
                item->parentCard = below;
                item->rootCard = items[root];
                below->_childCard = item;
                below = item;
            }
        }
    }

    std::map<int, std::vector<int>> piles;
    std::map<int, bool> open;
    std::map<int, CardItem*> items;
    std::vector<SolitaireEngine::Card> starting;
};

// The display, as far as the controller talks to it.
class FakeHud final : public IStageHud {
public:
    void InitData() override { ++inits; }
    void SetMove(std::int32_t m) override { move = m; }
    void SetTime(std::int32_t s) override { time = s; }
    void SetScore(std::int32_t s) override { score = s; }
    void SetGold(std::int64_t g) override { gold = g; }
    void SetCash(float c) override { cash = c; }
    void SetUnDoTime(std::int32_t) override {}
    void SetMagicBanTime(std::int32_t) override {}
    void SetDialyProgress(std::int32_t wins) override {
        if (onDialyProgress) onDialyProgress(wins);
    }
    void ShowAddScoreAni(std::int32_t value, std::int32_t whereID) override {
        floating.push_back({value, whereID});
    }
    void VisibleButtonComplete(bool visible) override { complete.push_back(visible); }
    void setTrigger(bool, std::function<void()> action) override {
        ++shields;
        shieldAction = std::move(action);
    }
    void HideTrigger() override { ++lowered; }
    bool IsMagicWand() const override { return wand; }
    void SetMagicWand(bool value) override { wand = value; }
    void VisibleLayout(bool visible) override { layout.push_back(visible); }
    void SetSolutionLayout(bool isSet) override { solutionLayout.push_back(isSet); }
    void HideFlyGift() override { ++giftHidden; }
    void RestFlyGift() override { ++giftReset; }

    int inits = 0, move = 0, time = 0, score = 0, shields = 0, lowered = 0;
    std::int64_t gold = 0;
    float cash = 0;
    bool wand = false;
    std::vector<std::pair<int, int>> floating;
    std::vector<bool> complete;
    std::function<void()> shieldAction;
    std::vector<bool> layout, solutionLayout;
    int giftHidden = 0, giftReset = 0;
    // What the display does when the day's won deals change (it may open the daily-box offer).
    std::function<void(std::int32_t)> onDialyProgress;
};

// A deal line with chosen cards in chosen places: `columns[c]` lists column c's cards from the
// bottom (missing places are filled with the unused cards in id order), `stock` the stock from
// its top down; `total` cards in all (28..52), the rest of the unused ones ending the stock.
inline std::string DealLine(const std::vector<std::vector<int>>& columns,
                            const std::vector<int>& stock, int total = 52) {
    std::vector<bool> used(53, false);
    for (const auto& col : columns)
        for (int id : col)
            if (id > 0) used[static_cast<std::size_t>(id)] = true;
    for (int id : stock)
        used[static_cast<std::size_t>(id)] = true;
    int next = 1;
    auto fill = [&] {
        while (used[static_cast<std::size_t>(next)])
            ++next;
        used[static_cast<std::size_t>(next)] = true;
        return next;
    };
    std::vector<int> order;
    for (int c = 0; c < 7; ++c) {
        for (int i = 0; i <= c; ++i) {
            const bool given =
                c < static_cast<int>(columns.size()) &&
                i < static_cast<int>(columns[static_cast<std::size_t>(c)].size()) &&
                columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] > 0;
            order.push_back(
                given ? columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] : 0);
        }
    }
    for (int& id : order)
        if (id == 0) id = fill();
    for (int id : stock)
        order.push_back(id);
    while (static_cast<int>(order.size()) < total)
        order.push_back(fill());
    std::vector<SolitaireEngine::Card> cards;
    for (int id : order)
        cards.emplace_back(id, (id - 1) % 13 + 1, (id - 1) / 13);
    return CalendarParser::DeckLine(cards);
}

// The stage on the headless engine: the controller, its list player and match save, the
// statistics store, a fake view and a fake display. Settings and the player record start fresh.
class MatchFixture : public ::testing::Test {
protected:
    Platform::HeadlessRunner runner{30};
    Platform::Resources resources{SOLITAIRE_ASSETS_DIR};
    PlatformTest::LogCapture log;
    FakeView view{runner.engine()};
    FakeHud hud;
    Platform::GameObject& stage = runner.engine().CreateObject("StageManager");
    CommandListUpdater& updater = stage.AddComponent<CommandListUpdater>();
    ContinueModeGame& save = stage.AddComponent<ContinueModeGame>();
    Shell::StatsSettings& stats = stage.AddComponent<Shell::StatsSettings>();
    StageManager& sm = stage.AddComponent<StageManager>();
    int wins = 0;

    MatchFixture() {
        Shell::GameSettings::Release();
        Economy::GameDataManager::Instance().mPlayerData = std::make_unique<Economy::PlayerData>();
        sm.viewer = &view;
        sm.hud = &hud;
        sm.resources = &resources;
        sm.commandUpdater = &updater;
        // The stock's edge cases are played on tables smaller than a pack.
        sm.dealPartialPacks = true;
        sm.view.findCardItem = [this](std::int32_t id) { return view.Item(id); };
        sm.OnGameCompletedEvent.Subscribe([this] { ++wins; });
        view.frame = [this] { return runner.engine().time().frameCount(); };
        runner.RunFrames(1);  // Start
        // No stored match here: play at once rather than after the fresh start's wait.
        save.SetLoadSuccess(true);
    }
    ~MatchFixture() override {
        Economy::GameDataManager::Instance().mPlayerData.reset();
        Shell::GameSettings::Release();
    }

    Shell::GameSettings& settings() { return Shell::GameSettings::Instance(); }
    Economy::PlayerData& player() { return *Economy::GameDataManager::Instance().mPlayerData; }
    SolitaireEngine::Solitaire& engine() { return *sm.solitaire; }

    // Deals `deal` (a deal line) with the given solution line and lays it out.
    void Deal(const std::string& deal, const std::string& solution = "") {
        settings().calendarData = {deal, solution};
        sm.OnNewGame();
        runner.RunFrames(1);
        ASSERT_NE(sm.solitaire, nullptr);
    }
    // Deals pair k of the current draw mode's file.
    void DealPair(int k) {
        settings().calendarData = {"", ""};
        sm.dealPairIndex = k;
        sm.OnNewGame();
        runner.RunFrames(1);
        ASSERT_NE(sm.solitaire, nullptr);
    }
    // The engine's card listing, sorted by id.
    std::vector<SolitaireEngine::IDebugCardInfo> EngineListing() {
        auto cards = engine().GetAllCards();
        std::sort(cards.begin(), cards.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        return cards;
    }
    void ExpectAgree(const std::string& where) {
        ASSERT_EQ(view.Listing(), EngineListing()) << "view and engine differ " << where;
    }
    bool IsOpenInEngine(int id) {
        for (const auto& c : engine().GetAllCards())
            if (c.id == id) return c.isOpen;
        return false;
    }
    // A drop of card `id` from where the view shows it onto `target` (the only candidate).
    void Drop(int id, int target) { sm.OnDropCard(id, view.ParentOf(id), {target}, view.Item(id)); }
    void Tap(int id) { sm.OnClickCard(id, view.ParentOf(id)); }

    // One stored solution step as the player makes it: a drop onto the target pile's top, taps
    // on the stock (one per card in one-card play, one in three-card play), a press on the
    // empty stock. The stored solutions name a turn just before the move that uncovers the
    // card, which the controller turns as part of that move.
    void PlayStep(const SolitaireEngine::ContractCommand& c, bool oneCard) {
        using State = SolitaireEngine::ContractCommand::State;
        switch (c.action) {
            case State::Move: {
                const int root = view.RootOf(c.idTo);
                const int target = view.TopOf(root);
                Drop(c.idFrom, target);
                ASSERT_EQ(view.RootOf(c.idFrom), root)
                    << "the drop of " << c.idFrom << " onto " << target << " was refused";
                if (pendingTurn > 0) {
                    ASSERT_TRUE(IsOpenInEngine(pendingTurn))
                        << "card " << pendingTurn << " not turned by the move";
                    pendingTurn = 0;
                }
                break;
            }
            case State::TurnCard:
                if (!IsOpenInEngine(c.idFrom)) pendingTurn = c.idFrom;
                break;
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                const int n =
                    static_cast<int>(c.action) - static_cast<int>(State::ShiftDeckOnece) + 1;
                const int before = view.shifts;
                for (int i = 0; i < (oneCard ? n : 1); ++i)
                    sm.OnClickDeck();
                ASSERT_EQ(view.shifts - before, n) << "a draw of " << n;
                break;
            }
            case State::ReverseDeck: {
                const int before = view.turnDecks;
                sm.OnTurnDeck();
                ASSERT_EQ(view.turnDecks, before + 1) << "the recycle was refused";
                break;
            }
            default:
                break;
        }
    }
    int pendingTurn = 0;
};

}  // namespace MatchTest
