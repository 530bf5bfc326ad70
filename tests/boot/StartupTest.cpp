/*
 * Boots the whole game on a headless engine and checks the order of its start-up steps, the
 * objects and settings they leave behind, and how a start copes with a damaged store, a held data
 * folder or a slow sound device. Most tests call StartGame, run frames until the last step,
 * GameDataManager.EnterPlayWorld, is recorded in `steps`, and then look at the engine, the
 * singletons or the data folder. Time moves only while the runner runs frames, so anything checked
 * straight after StartGame is the state before those frames. Restart ends the running game so that
 * a test can start again on the same folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "LogCapture.h"
#include "boot/AppFacade.h"
#include "boot/GameManager.h"
#include "boot/GameMode.h"
#include "boot/LoadingUI.h"
#include "boot/StageHorizontalMode.h"
#include "economy/GameDataManager.h"
#include "frame/core/Facade.h"
#include "frame/core/StageMatching.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FolderLock.h"
#include "services/MyNetWorkManager.h"
#include "services/SDKManager.h"
#include "services/TimeManager.h"
#include "settings/Sound.h"

using namespace FrameTest;
using ::testing::ElementsAre;

namespace {

class StartupTest : public GameFixture {};

TEST_F(StartupTest, RunsEveryStepInItsOrder) {
    StartGame();
    // An assertion, because comparing the list before the last step has come would only report a
    // long, misleading difference.
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    // ElementsAre wants exactly these entries in this order, so a new, missing or repeated step
    // fails here and the list must be changed together with the start-up.
    EXPECT_THAT(
        steps,
        ElementsAre("GameEntry.InitDataM", "StartUpCommand.Execute", "GameManager.Init",
                    "SDKManager.Init", "TimeManager.Init", "MyNetWorkManager.Init",
                    "GameApp.Initialize", "TableDataManager.InitDataM", "TaskDataManager.InitDataM",
                    "GameDataManager.InitDataM", "LoadingUI.Show", "GameProgress.InitPlayerPref",
                    "GameProgress.InitNamePref", "GameProgress.InitCalendarPref",
                    "LoadScene.StageVerticalMode", "Wait.mMatchingEnd", "LoadingUI.CloseAll",
                    "GameDataManager.EnterPlayWorld"));
}

TEST_F(StartupTest, ADamagedPreferencesDatabaseNeverStopsTheStart) {
    // Two kinds of damage: first a regular file that is no database, then a folder standing where
    // the file belongs.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "garbage");
        const auto file = dir.path() / "preferences.sqlite";
        // The second pass finds the database left by the first one. It has to go, or
        // create_directory would meet an existing file.
        std::filesystem::remove_all(file);
        if (folder)
            std::filesystem::create_directory(file);
        else
            std::ofstream(file) << std::string(4096, 'x');
        StartGame();
        // The start has to notice the damage and still reach the table; checking only the last
        // step would not show that the damaged branch was taken.
        EXPECT_TRUE(game->prefsDamaged());
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
        // A second start on the same folder shows that the first one left a usable database in
        // place of the damaged one.
        Restart();
        StartGame();
        EXPECT_FALSE(game->prefsDamaged()) << "the fresh database is damaged too";
        Restart();
    }
}

TEST_F(StartupTest, AGameDoesNotStartOnADataFolderAnotherOneHolds) {
    {
        // What a second running copy of the game meets.
        Platform::FolderLock::Result result;
        // `held` keeps the lock until the end of this block and plays the part of the first copy.
        // Letting it go earlier would make the start below succeed.
        auto held = Platform::FolderLock::Acquire(dir.path(), result);
        ASSERT_EQ(result, Platform::FolderLock::Result::Locked);
        PlatformTest::LogCapture log;
        // Built by hand instead of through StartGame, because here Start has to return false and
        // the test needs that result.
        game = std::make_unique<Frame::GameRuntime>(runner->engine(), Options());
        EXPECT_FALSE(game->Start());
        EXPECT_TRUE(log.Contains("in use by another running copy of the game"));
        Platform::FolderLock::Result second;
        // The refused game must not have taken the lock away from its holder: a third attempt
        // still gets no lock and the result Busy.
        EXPECT_EQ(Platform::FolderLock::Acquire(dir.path(), second), nullptr);
        EXPECT_EQ(second, Platform::FolderLock::Result::Busy);
        Restart();
    }
    // Free again once the other has ended; while this one plays, the folder is held.
    StartGame();
    Platform::FolderLock::Result result;
    // Now the game itself is the holder, so the attempt from outside has to fail in the same way.
    EXPECT_EQ(Platform::FolderLock::Acquire(dir.path(), result), nullptr);
    EXPECT_EQ(result, Platform::FolderLock::Result::Busy);
}

// A folder named solitaire.lock in the data folder let two copies run: the lock could not be
// made, and each went on without it.
TEST_F(StartupTest, WhateverStandsAtTheLocksNameTwoCopiesDoNotRunOnOneFolder) {
    namespace fs = std::filesystem;
    const fs::path lock = dir.path() / Platform::FolderLock::kFileName;
    // Each case plants one obstacle under the lock's name. The lambdas read `lock` by reference
    // and run only inside the loop, after the old entry has been removed.
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a folder", [&] { fs::create_directory(lock); }},
        {"a lock file that cannot be written",
         [&] {
             std::ofstream(lock).put('x');
             // Without write permission the existing file cannot be opened for writing by an
             // ordinary user, although it is there and readable.
             fs::permissions(lock, fs::perms::owner_read);
         }},
        {"a link to nowhere", [&] { fs::create_symlink(dir.path() / "nowhere", lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the entry left from before, so that each obstacle is planted on a free name. For
        // a link this removes the link and not its target.
        fs::remove_all(lock);
        c.plant();
        StartGame();
        Platform::FolderLock::Result second;
        // Asked while the game is running: whatever stood at the name, a second taker must be told
        // Busy rather than get a lock of its own.
        EXPECT_EQ(Platform::FolderLock::Acquire(dir.path(), second), nullptr);
        EXPECT_EQ(second, Platform::FolderLock::Result::Busy);
        Restart();
        // Opening a dangling link for creation would make the file it points to. The check looks
        // at the target itself and holds trivially for the first two cases.
        EXPECT_FALSE(fs::exists(dir.path() / "nowhere")) << "the link made its target";
        fs::remove_all(lock);
    }
}

TEST_F(StartupTest, ManagersSitOnTheHostInRegistrationOrderAndTheFrameSurvivesTheStageLoad) {
    StartGame();
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    Platform::Engine& engine = runner->engine();
    Platform::GameObject* host = engine.Find("_MainGameEntry/GameManager");
    ASSERT_NE(host, nullptr);
    // The position in this list is the registration order, which differs from the order of the
    // Init steps: TimeManager comes first here, while SDKManager.Init is recorded before
    // TimeManager.Init.
    const auto& c = host->components();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_NE(dynamic_cast<Services::TimeManager*>(c[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<Services::SDKManager*>(c[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<Services::MyNetWorkManager*>(c[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<Frame::GameManager*>(c[3].get()), nullptr);
    // The singleton must be the very component on the host, not a second object made on first use.
    EXPECT_EQ(Services::TimeManager::Instance(), c[0].get());
    EXPECT_EQ(engine.scenes().activeScene(), "StageVerticalMode");
    EXPECT_NE(engine.Find("StageVerticalMode"), nullptr);  // the mode object survived
    EXPECT_NE(engine.Find("SafeArea"), nullptr);           // the stage scene was built
    EXPECT_EQ(Frame::GameMode::gameState, Frame::GameState::StageVertical);
    EXPECT_EQ(engine.time().targetFrameRate(), 30);
    EXPECT_EQ(engine.sleepTimeout(), Platform::SleepTimeout::NeverSleep);
    // The sound object, made by the start-up just before the stage load, is still there.
    EXPECT_NE(engine.Find(Shell::Sound::kObjectName), nullptr);
    // No loading window may be left once the play world has been entered.
    EXPECT_EQ(Frame::LoadingUI::Current(), nullptr);
    EXPECT_NE(Economy::GameDataManager::Instance().mPlayerData, nullptr);
}

TEST_F(StartupTest, StartingUpASecondTimeDoesNothing) {
    StartGame();
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    // Empties the record of the first start, so that anything found below comes from the second
    // StartUp.
    steps.clear();
    Frame::AppFacade::Instance().StartUp();
    // The command is no longer registered after the first start, so the second call finds nothing
    // to run and the host keeps its four components.
    EXPECT_FALSE(Frame::AppFacade::Instance().HasCommand("StartUp"));
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(runner->engine().Find("_MainGameEntry/GameManager")->components().size(), 4u);
}

// The loading window waits for what is still loading and for nothing else: it once stayed a
// second longer, and the start waited half a second before loading the stage at all.
TEST_F(StartupTest, LoadingWindowStaysOnlyUntilTheStageLayoutIsReady) {
    auto o = Options();
    // An empty stage never reports its layout as ready, so the start stops at the wait for
    // mMatchingEnd and the test can decide when it goes on.
    o.stageBuilder = [](Platform::Engine& e) { e.CreateObject("EmptyStage"); };
    StartGame(std::move(o));
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("Wait.mMatchingEnd"); }, 10));
    // Measured on the engine's own clock, so a slow machine does not matter but any wait put in
    // before the stage load does.
    EXPECT_LE(runner->engine().time().realtimeSinceStartup(), 0.2)
        << "the stage loads without a pause";
    runner->RunFor(5);
    // Five more seconds change nothing: the window has no time limit of its own and goes only with
    // the flag.
    EXPECT_NE(Frame::LoadingUI::Current(), nullptr);
    EXPECT_FALSE(Reached("GameDataManager.EnterPlayWorld"));

    // Stands in for the layout. Two frames must then be enough to close the window and enter the
    // play world.
    Frame::StageMatching::mMatchingEnd = true;
    runner->RunFrames(2);
    EXPECT_EQ(Frame::LoadingUI::Current(), nullptr);
    EXPECT_TRUE(Reached("GameDataManager.EnterPlayWorld"));
}

TEST_F(StartupTest, ChangingTheModeTwiceLeavesOneModeAndRemembersTheStateBefore) {
    StartGame();
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    Frame::GameMode::gameState = Frame::GameState::StageVertical;
    Frame::GameMode::ChangeGameMode<Frame::StageHorizontalMode>();
    Frame::GameMode::gameState = Frame::GameState::StageHorizontal;
    // This second change happens while gameState is StageHorizontal, so that is the state
    // remembered; the StageVertical noted by the first change is overwritten.
    Frame::GameMode::ChangeGameMode<Frame::StageHorizontalMode>();
    // Gives the engine a frame to remove the replaced mode objects before they are looked for.
    runner->RunFrames(1);
    EXPECT_EQ(Frame::GameMode::mLastGameState, Frame::GameState::StageHorizontal);
    EXPECT_EQ(runner->engine().Find("StageVerticalMode"), nullptr);
    int modes = 0;
    // Objects already marked for destruction are skipped, as they may still stand among the roots
    // without counting as a mode.
    for (const auto& root : runner->engine().roots())
        if (root->GetComponent<Frame::GameMode>() && !root->IsPendingDestroy()) ++modes;
    EXPECT_EQ(modes, 1);
}

// With a sound device (SDL's dummy one) the start-up reaches the table while the clips are
// still being made; the music starts once its clip is there.
TEST_F(StartupTest, WithASoundDeviceTheStartUpDoesNotWaitForTheSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Puts back the shared clip maker and the environment variable even when an assertion leaves
    // the test early; later tests in this process would inherit both.
    struct Restore {
        ~Restore() {
            Shell::Sound::render = ::Sound::MakeClip;
            setenv("SDL_AUDIODRIVER", "none", 1);
        }
    } restore;
    std::atomic<bool> open{false};
    Shell::Sound::render = [&](::Sound::ClipId id, const std::function<bool()>& cancelled) {
        // Holds every clip back until `open` is set. The look at `cancelled` lets a game that ends
        // early stop the work instead of waiting forever.
        while (!open && !cancelled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ::Sound::Clip(22050, 1, std::vector<std::int16_t>(64, static_cast<int>(id) + 1));
    };
    Frame::GameRuntime::Options o = Options();
    o.audio = true;
    StartGame(std::move(o));
    Platform::AudioPlayer* audio = game->context().audio;
    ASSERT_NE(audio, nullptr);
    // On a silent player the music checks below would say nothing about waiting for clips.
    ASSERT_FALSE(audio->IsSilent()) << audio->SilentReason();
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    // The table is reached while `open` is still false, so clips are still being made and no music
    // can have begun.
    EXPECT_TRUE(Shell::Sound::Instance().Preparing());
    EXPECT_FALSE(audio->IsMusicPlaying());
    open = true;
    EXPECT_TRUE(FramesUntil([&] { return audio->IsMusicPlaying(); }));
    // The clip maker reads `open` by reference, so the game is ended here while that variable
    // still exists.
    game.reset();
}

TEST_F(StartupTest, ClosingTheWindowSavesThePlayerRecord) {
    StartGame();
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    // A value the test can recognise in the saved text, set after the start so that only a save on
    // closing can write it.
    Economy::GameDataManager::Instance().mPlayerData->mGold = 777;
    runner->engine().OnWindowClose();
    runner->RunFrames(1);
    EXPECT_TRUE(runner->engine().isShutDown());
    // Read from the data folder after the shutdown, so it shows what reached storage and not what
    // is still in memory. The search text also fixes the written form, with no space after the
    // colon.
    const std::string text = game->context().data->ReadText("PlayerData.dat");
    EXPECT_NE(text.find("\"mGold\":777"), std::string::npos) << text;
}

}  // namespace
