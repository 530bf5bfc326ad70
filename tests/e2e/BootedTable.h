// The booted game on a small portrait phone, played by gestures: taps on cards, drags onto
// piles, taps on the stock and on the windows' buttons, all through the input queue.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FakeHttpTransport.h"
#include "GameFixture.h"
#include "app/art/Art.h"
#include "app/script/ScriptPlayer.h"
#include "app/stage/GameScenes.h"
#include "economy/GameDataManager.h"
#include "economy/ShowRewardScreen.h"
#include "economy/TaskDataManager.h"
#include "engine/Solitaire.h"
#include "frame/core/AppConfig.h"
#include "frame/windows/PopUpAnimator.h"
#include "frame/windows/PopUpManager.h"
#include "frame/windows/ResultButtonIniter.h"
#include "frame/windows/WinWindowsScreen.h"
#include "match/GameFlowDispatcher.h"
#include "match/StageManager.h"
#include "platform/gfx/FontLibrary.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/LocalRewardedVideo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/MyMeridian.h"
#include "services/SDKManager.h"
#include "services/TimeManager.h"
#include "settings/GameSettings.h"
#include "view/CardItem.h"
#include "view/HUDController.h"
#include "view/SolitaireStageViewHelperClass.h"
#include "view/dance/DanceIniter.h"
#include "view/dance/DanceManager.h"

namespace E2ETest {

using SolitaireEngine::ContractCommand;
using SolitaireEngine::IDebugCardInfo;
using State = ContractCommand::State;

class BootedTable : public FrameTest::GameFixture {
protected:
    // A small portrait phone: the cards' pictures are drawn at this size.
    static constexpr int kWidth = 540, kHeight = 960;
    std::unique_ptr<Platform::Renderer> renderer = Platform::Renderer::Offscreen(kWidth, kHeight);
    std::unique_ptr<Platform::FontLibrary> fonts = std::make_unique<Platform::FontLibrary>();
    Platform::Screen screen{renderer.get(), fonts.get(), {kWidth, kHeight}};
    int wins = 0;
    // The windows the stage opens by itself at start (the first starts' guide, the day's gifts,
    // the offline gift) stay shut unless a test wants them.
    bool startWindows = false;
    // The menu's debug controls, as --developer gives them.
    bool developer = false;
    // Settings over the defaults, as the command line gives them.
    std::map<std::string, std::string> config;
    // The gift box flies over the table from 30 s on and takes the gestures that start under
    // it; tables that play cards leave it on the ground.
    bool giftBoxFlies = false;
    // Set before Boot: the timestamp service answers with this time (epoch milliseconds), so
    // the clock counts seconds of play and the online time moves with simulated time.
    std::optional<std::int64_t> networkTime;
    // Set before Boot: the data folder's files (a fault-injecting one); the real ones when null.
    Platform::IFileSystem* files = nullptr;

    ~BootedTable() override {
        game.reset();
        Art::ReleaseCaches();
    }

    // `video` is the rewarded-video stand-in's setting ("available", "none" for no video to
    // show, "off" for no videos at all; empty: not configured, as a default install). Without a
    // deal (or with a negative one) and a draw mode the stored match goes on, as a plain start
    // of the program does.
    void Boot(std::optional<int> firstDeal, std::optional<int> draw,
              const std::string& video = "none") {
        Frame::GameRuntime::Options o = Options();
        if (firstDeal && *firstDeal < 0) firstDeal.reset();
        Frame::GameRuntime::Options game =
            App::GameOptions(dir.path().string(), {.deal = firstDeal,
                                                   .draw = draw,
                                                   .startWindows = startWindows,
                                                   .developer = developer});
        o.stageBuilder = std::move(game.stageBuilder);
        if (!video.empty()) o.config[Frame::AppConfig::kRewardedVideo] = video;
        o.files = files;
        for (const auto& [key, value] : config)
            o.config[key] = value;
        if (networkTime) {
            o.config[Frame::AppConfig::kTimeUrl] =
                std::string("http://time.test") + Services::TimeManager::kTimestampQuery;
            Platform::HttpResponse reply;
            reply.ok = true;
            reply.status = 200;
            reply.body = R"({"data":{"t":)" + std::to_string(*networkTime) + "}}";
            o.transport = std::make_unique<PlatformTest::FakeHttpTransport>(reply);
        }
        StartGame(std::move(o));
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready && Table().ready(); }, 30))
            << "the first deal never came";
        if (!giftBoxFlies && HUDController::instance)
            HUDController::instance->_flyGiftAni = nullptr;
        // The reply comes from the network thread; until it lands no second is counted, so
        // the simulated time spent waiting is no play time.
        if (networkTime) {
            ASSERT_TRUE(runner->RunUntil(
                [] {
                    const Services::TimeManager* clock = Services::TimeManager::Instance();
                    return clock && clock->IsNetworkTime();
                },
                30))
                << "the network time never came";
        }
        StageManager::Instance()->OnGameCompletedEvent.Subscribe([this] { ++wins; });
    }

    static const App::ScriptTable& Table() { return App::ScriptPlayer::Table(); }
    static Economy::PlayerData& Player() {
        return *Economy::GameDataManager::Instance().mPlayerData;
    }
    // The rewarded-video stand-in, and watching its video to the end.
    static Platform::LocalRewardedVideo& Video() {
        return static_cast<Platform::LocalRewardedVideo&>(
            Services::SDKManager::Instance()->myMeridian()->provider());
    }
    void WatchVideo() { runner->RunFor(Video().seconds() + 0.7); }
    static StageManager& Stage() { return *StageManager::Instance(); }
    static SolitaireStageViewHelperClass& View() {
        return *SolitaireStageViewHelperClass::instance();
    }

    void Settle() {
        ASSERT_TRUE(runner->RunUntil([] { return Table().ready() && !Table().busy(); }, 10))
            << "the table did not come to rest";
    }
    // Runs frames until the winnable watch has answered for the table as it stands. It searches
    // on its worker in real time while the frames run on simulated time, so the wait is real.
    void AwaitWinnableAnswer() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        runner->RunFor(0.1);
        while (!(Stage().winnable && !Stage().winnable->Searching()) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            runner->RunFor(0.05);
        }
        ASSERT_TRUE(Stage().winnable && !Stage().winnable->Searching())
            << "no answer came for the table";
    }
    glm::vec2 PointOf(int id) {
        const auto at = Table().screenPointOf(id);
        EXPECT_TRUE(at) << "no object " << id << " on the table";
        return at.value_or(glm::vec2(-1, -1));
    }
    // A finger down on one frame and up on the next.
    void Tap(int id) { TapAt(PointOf(id)); }
    void TapAt(glm::vec2 at) {
        const double now = runner->engine().time().realtimeSinceStartup();
        runner->Schedule(now + 0.5 * runner->frameInterval(),
                         Platform::InputEvent::PointerDown(at.x, at.y));
        runner->Schedule(now + 1.5 * runner->frameInterval(),
                         Platform::InputEvent::PointerUp(at.x, at.y));
        runner->RunFrames(3);
    }
    void Drag(int id, int target) {
        const glm::vec2 from = PointOf(id), to = PointOf(target);
        runner->Drag(from.x, from.y, to.x, to.y, 8);
        runner->RunFrames(12);
    }

    // The middle of the shown button labelled `label` on the open windows, found by its
    // object's name as a script's "press" finds it; none while no such button shows.
    static std::optional<glm::vec2> ButtonPoint(const std::string& label) {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        if (!popUp || !popUp->animator) return std::nullopt;
        std::vector<const Platform::GameObject*> walk;
        for (const auto& w : popUp->animator->windows())
            if (const Platform::GameObject* o = w.Obj.Get()) walk.push_back(o);
        while (!walk.empty()) {
            const Platform::GameObject* o = walk.back();
            walk.pop_back();
            if (!o->activeInHierarchy()) continue;
            for (std::size_t i = 0; i < o->childCount(); ++i)
                walk.push_back(&o->child(i));
            if (o->name() != "ResultButton") continue;
            auto* button = o->GetComponent<Frame::UserWindow::ResultButtonIniter>();
            if (!button || button->data.Name != label) continue;
            return Middle(o);
        }
        return std::nullopt;
    }
    // The screen pixel in the middle of a UI object; none off any canvas.
    static std::optional<glm::vec2> Middle(const Platform::GameObject* o) {
        if (!o) return std::nullopt;
        auto* rt = o->GetComponent<Platform::UI::RectTransform>();
        const Platform::UI::Canvas* canvas = rt ? rt->canvas() : nullptr;
        if (!canvas) return std::nullopt;
        const auto corners = rt->WorldCorners();
        return canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    }
    // The shown object called `name` under `root` (itself included), or null.
    static const Platform::GameObject* ShownUnder(const Platform::GameObject* root,
                                                  const std::string& name) {
        if (!root || !root->activeInHierarchy()) return nullptr;
        if (root->name() == name) return root;
        for (std::size_t i = 0; i < root->childCount(); ++i)
            if (const auto* found = ShownUnder(&root->child(i), name)) return found;
        return nullptr;
    }
    // The program ended and its data folder emptied: the next Boot is a fresh install.
    void Forget() {
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
    }
    // The program killed at this instant: the data folder keeps only what reached the disk
    // (the preferences' commits and the files written so far), not what a quit would write.
    void KillKeepingTheDisk() {
        PlatformTest::TempDir disk;
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            if (f.is_regular_file() &&
                f.path().filename().string().find("-shm") == std::string::npos)
                std::filesystem::copy_file(f.path(), disk.path() / f.path().filename());
        Restart();
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(f.path());
        for (const auto& f : std::filesystem::directory_iterator(disk.path()))
            std::filesystem::copy_file(f.path(), dir.path() / f.path().filename());
    }
    static bool WindowsAtRest() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        return popUp && popUp->animator && !popUp->animator->isAnimating;
    }
    static bool TableCardsShown() {
        for (const auto& [id, card] : View().cardsOnStage)
            if (!card->isRoot && !card->gameObject().activeInHierarchy()) return false;
        return true;
    }
    static bool Dancing() {
        const DanceIniter* dance = View().dance;
        return dance && dance->manager && dance->manager->isAnimate;
    }
    // From the win to the result window: the win window closes by itself, the card dance
    // follows and the player taps it away, then the result window slides in with its
    // "New Game" button.
    void ReachTheResultWindow() {
        ASSERT_TRUE(runner->RunUntil([] { return Dancing() || ButtonPoint("New Game"); },
                                     Frame::WinWindowsScreen::kShowSeconds + 3))
            << "neither the dance nor the result window after the win";
        if (Shell::GameSettings::Instance().isCongratsScreenSet) {
            ASSERT_TRUE(Dancing()) << "the win goes through the card dance";
            EXPECT_FALSE(TableCardsShown()) << "the dance takes the table's place";
            TapAt({kWidth / 2.0f, kHeight / 2.0f});
        }
        ASSERT_TRUE(runner->RunUntil([] { return ButtonPoint("New Game") && WindowsAtRest(); }, 3))
            << "no result window after the win";
    }
    // Taps "New Game" on the result window, twice as an impatient player does; the next deal
    // is pair `next` of the draw mode's file.
    void TapNewGame(int next) {
        Stage().dealPairIndex = next;
        const glm::vec2 at = *ButtonPoint("New Game");
        TapAt(at);
        TapAt(at);
    }
    void ExpectTheNextDeal(int next, double within) {
        ASSERT_TRUE(runner->RunUntil(
            [next] {
                return Stage().dealtPairIndex() == next && Table().ready() && !Table().busy();
            },
            within))
            << "deal " << next << " did not come";
        EXPECT_FALSE(ButtonPoint("New Game")) << "the result window stays open";
        EXPECT_TRUE(TableCardsShown()) << "the new deal's cards are hidden";
        EXPECT_FALSE(Stage().managerLogic.isGameWin);
        CloseTheDailyOffer();
    }
    // From the third win of a day on, each win offers the day's gold over the next deal; the
    // player closes it to play on.
    void CloseTheDailyOffer() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        Platform::GameObject* window = popUp ? popUp->ShowRewardScreen.Get() : nullptr;
        if (!window || !window->activeInHierarchy()) return;
        window->GetComponent<Economy::ShowRewardScreen>()->OnExitBtnTrigger();
        ASSERT_TRUE(runner->RunUntil(
            [window] { return !window->activeInHierarchy() && WindowsAtRest(); }, 3))
            << "the daily offer did not close";
    }

    // The progress of every daily task that counts wins.
    static std::vector<int> WinTaskProgress() {
        std::vector<int> progress;
        for (const auto& task : Economy::TaskDataManager::Instance().GetAllDialyTaskList())
            if (task.mBaseInfo && task.mBaseInfo->mTaskType == Economy::eTaskType::win)
                progress.push_back(task.mProgress);
        return progress;
    }

    static int RootOf(int id) {
        const auto item = View().FindCardItem(id);
        return item ? item->rootId : 0;
    }
    static bool IsFoundation(int root) { return root <= -101 && root >= -104; }

    std::vector<IDebugCardInfo> EngineListing() {
        auto cards = Stage().solitaire->GetAllCards();
        std::sort(cards.begin(), cards.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        return cards;
    }

    // Stock taps a draw step of a stored solution takes: each drawn card in draw one, one tap
    // in draw three.
    static int DrawTaps(State action) {
        if (!Shell::GameSettings::Instance().isOneCardSet) return 1;
        return static_cast<int>(action) - static_cast<int>(State::ShiftDeckOnece) + 1;
    }

    // Plays one command of a stored solution by gestures; a turn needs none (a move turns the
    // card it uncovers).
    void Play(const ContractCommand& c) {
        switch (c.action) {
            case State::Move:
                // To a foundation a tap finds the place; elsewhere the card is dragged there.
                if (IsFoundation(RootOf(c.idTo)))
                    Tap(c.idFrom);
                else
                    Drag(c.idFrom, c.idTo);
                break;
            case State::ShiftDeckOnece:
            case State::ShiftDeckTwice:
            case State::ShiftDeckThird: {
                for (int i = DrawTaps(c.action); i > 0; --i) {
                    Tap(-100);
                    Settle();
                }
                break;
            }
            case State::ReverseDeck:
                Tap(-100);
                break;
            default:
                break;
        }
        Settle();
        // A special card turned up offers its reward; the player closes it and plays on.
        CloseTheDailyOffer();
    }

    // Plays the deal on the table to its last card by its stored solution, checking the table
    // against the engine after every step.
    void PlayTheSolution() {
        ASSERT_EQ(View().GetAllCards(), EngineListing()) << "after the deal";
        const std::vector<ContractCommand> solution = Stage().solitaire->GetSolution();
        for (std::size_t i = 0; i < solution.size(); ++i) {
            const ContractCommand& c = solution[i];
            Play(c);
            ASSERT_EQ(View().GetAllCards(), EngineListing())
                << "after step " << i << " " << c.ToString();
            if (c.action == State::Move) {
                const auto moved = View().FindCardItem(c.idFrom);
                ASSERT_TRUE(moved);
                ASSERT_EQ(moved->parentId, c.idTo)
                    << "step " << i << " " << c.ToString() << " put the card elsewhere";
            }
        }
        EXPECT_TRUE(Stage().solitaire->IsComplete());
    }
};

}  // namespace E2ETest
