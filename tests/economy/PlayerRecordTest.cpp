/*
 * Runs the game several times over one data folder and checks what the player record holds after
 * each start. Play loads or creates the record and runs until play begins, a test then changes
 * fields in memory, and Close saves them and prepares the next start. Between the two, tests move
 * the test clock or damage the stored files. The folder and the clock carry over from one start to
 * the next, so the order of Play, change and Close matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "FaultyFileSystem.h"
#include "GameFixture.h"
#include "LogCapture.h"
#include "economy/GameDataManager.h"
#include "economy/PersistentMaster.h"
#include "economy/TaskDataManager.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceServices.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

using namespace FrameTest;
using Economy::GameDataManager;
using Economy::PlayerData;
using Economy::TaskDataManager;

namespace {

// 24 x 60 x 60 x 1000 milliseconds, the unit in which the test clock is moved.
constexpr std::int64_t kDay = 86400000;
constexpr int kLoginTask = 1008;  // "Log in today" in the shipped daily table

// Play and Close have to alternate. Record refers to the data of the game now running, so tests
// fetch it again after each Play instead of keeping a reference across a restart.
class PlayerRecordTest : public GameFixture {
protected:
    // Starts the game and runs it until play begins.
    void Play() {
        StartGame();
        // Play begins some frames after the start, so the game is run until the event is reached.
        // The limit makes a start that hangs fail here.
        ASSERT_TRUE(
            runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    }
    // Closes the window (the record is saved) and gets ready for the next start.
    void Close() {
        // The order matters: the close event saves the record, one more frame runs, and only then
        // is the game torn down for the next start.
        runner->engine().OnWindowClose();
        runner->RunFrames(1);
        Restart();
    }
    PlayerData& Record() { return *GameDataManager::Instance().mPlayerData; }
    // Reads the file through a new DataFolder, so it shows what has reached the disk and not what
    // the game holds in memory.
    std::string Stored() { return Platform::DataFolder(dir.path()).ReadText("PlayerData.dat"); }
    int Count(const std::string& text, const std::string& what) {
        int n = 0;
        // The search goes on one character after each hit, so overlapping matches count as well:
        // "aa" is found twice in "aaa".
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(PlayerRecordTest, PlayBeginsWithTheDisplaysStatusBarsResetOnce) {
    int resets = 0;
    StartGame();
    // StartGame alone does not enter play, so subscribing here is still early enough to see the
    // first event. The zero check below confirms it.
    GameDataManager::Instance().onEnterPlayWorld.Subscribe([&] { ++resets; });
    EXPECT_EQ(resets, 0);
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    EXPECT_EQ(resets, 1);
    // Two more seconds of play show that the event is not raised again by later frames.
    runner->RunFor(2);
    EXPECT_EQ(resets, 1);
}

TEST_F(PlayerRecordTest, FirstStartMakesANewRecordWithEveryKeyInOrder) {
    Play();
    const PlayerData& p = Record();
    EXPECT_EQ(p.mGold, 0);
    EXPECT_FLOAT_EQ(p.mCash, 0);
    EXPECT_EQ(p.mUnDoTime, 5);
    EXPECT_EQ(p.mMagicBanTime, 2);
    EXPECT_EQ(p.freeLuckTurn, 2);
    EXPECT_THAT(p.mDeskBG, ::testing::ElementsAre(5));
    EXPECT_EQ(p.mCardFrontSet, 3);
    EXPECT_EQ(p.mCardBackSet, 6);
    EXPECT_EQ(p.creatTime, kMarchFirst);
    EXPECT_EQ(p.uId, game->context().device->DeviceId());
    // The two login counts differ on a first start: the login progress stays at 0, while the daily
    // login task already counts today.
    EXPECT_EQ(TaskDataManager::Instance().GetLoginPrograss(), 0);
    EXPECT_EQ(TaskDataManager::Instance().GetDailyTaskInfo(kLoginTask)->mProgress, 1);

    // The whole log is compared, so an extra event, a missing one or a different order fails the
    // test.
    const std::string log = Platform::DataFolder(dir.path()).ReadText("analytics.log");
    EXPECT_EQ(log,
              "{\"event\":\"AppLovin_AdsRev\",\"params\":{}}\n"
              "{\"event\":\"KestrelAds_Rev\",\"params\":{}}\n"
              "{\"event\":\"FaceBook_AdsRev\",\"params\":{}}\n"
              "{\"event\":\"Meridian_AdsRev\",\"params\":{}}\n");

    // ordered_json keeps the keys in the order of the file. The plain json type sorts them by name
    // and would hide a changed order.
    const auto doc = nlohmann::ordered_json::parse(Stored());
    std::vector<std::string> keys;
    for (const auto& [k, v] : doc.items())
        keys.push_back(k);
    // Fields of the record come first and the sequence key, which PersistentMaster defines, comes
    // last. A field that is added, removed or moved in the stored record needs the same change
    // here.
    const std::vector<std::string> expected{"uId",
                                            "name",
                                            "getMoneyCount",
                                            "creatTime",
                                            "mShowGuideCount",
                                            "mGold",
                                            "mCash",
                                            "mUnDoTime",
                                            "mMagicBanTime",
                                            "mGetGoldOrCashCount",
                                            "mOffLineTime",
                                            "mLoginTime",
                                            "mIsFirstCashGeted",
                                            "mGetNextLoginGift",
                                            "mLuckTurnCD",
                                            "mLastLuckTrunTriggerTime",
                                            "luckTurnClickCount",
                                            "freeLuckTurn",
                                            "mGetGoldFromCurDay",
                                            "mWinCurDay",
                                            "mUseMagicWandCurDay",
                                            "mUseUndoCurDay",
                                            "mUseLuckTurnCurDay",
                                            "mGetOnlineGiftCurDay",
                                            "mFinishDailyCurDay",
                                            "mGetDailyRewardCurDay",
                                            "mOnlineTimeCurDay",
                                            "mShowOnlieScreen",
                                            "mDialyProgress",
                                            "mDialyBox",
                                            "mWinAll",
                                            "mGetGoldFromAll",
                                            "mUseMagicWandAll",
                                            "mUseUndoAll",
                                            "mLoginDayAll",
                                            "mOnlineTimeAll",
                                            "mUseLuckTurnAll",
                                            "mFinishAll",
                                            "mGetDailyRewardCountAll",
                                            "mGetSkinCountAll",
                                            "mFinishedDailyTaskCountAll",
                                            "mMoves",
                                            "mTimer",
                                            "mScore",
                                            "mDeskBG",
                                            "mCardFront",
                                            "mCardBack",
                                            "mDeskBGSet",
                                            "mCardFrontSet",
                                            "mCardBackSet",
                                            "historyRank",
                                            "mDoubleAddCount",
                                            "mActiveDays",
                                            "adCount",
                                            "mGetMonyFromADCount",
                                            "resDic",
                                            "mSpecialCard",
                                            "luckTurnPrize",
                                            "luckTurnPrizeValue",
                                            Economy::PersistentMaster::kSequenceKey};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(doc["name"].is_null());
}

TEST_F(PlayerRecordTest, StartsOnTheSameDayALaterDayAndAYearLater) {
    // This first run gets the new record and the first-run events out of the way, so that each
    // case below starts from an existing record.
    Play();
    Close();
    struct Case {
        const char* name;
        std::int64_t advance;
        bool reset;
    };
    // The clock is not set back between cases, so the moves add up. The last case lands on the
    // same day of the year as the one before, which a comparison without the year would take for
    // the same day.
    const Case cases[] = {
        {"same day", 3600000, false},
        {"next day", kDay, true},
        {"a year later, same day of the year", 365 * kDay, true},
    };
    // Both expectations carry over from case to case. The login progress goes 0, 1, 2, while the
    // task stays at 1: a second start on the same day adds nothing, and a new day resets it before
    // counting.
    int loginProgress = 0;
    int loginTask = 1;
    for (const auto& c : cases) {
        Play();
        // The first two values belong to the day and must be cleared by a new one. The gold
        // belongs to the player and must survive each case.
        Record().mDialyProgress = 3;
        Record().mGetGoldFromCurDay = 900;
        Record().mGold = 1234;
        Close();

        // The clock moves while no game is running, so the next start is the first to see the new
        // time.
        dates.Advance(c.advance);
        Play();
        const PlayerData& p = Record();
        if (c.reset) {
            ++loginProgress;
            loginTask = 1;  // reset, then today's login
        }
        EXPECT_EQ(p.mDialyProgress, c.reset ? 0 : 3) << c.name;
        EXPECT_EQ(p.mGetGoldFromCurDay, c.reset ? 0 : 900) << c.name;
        EXPECT_EQ(p.mGold, 1234) << c.name;
        EXPECT_EQ(p.mLoginTime, dates.NowUnixMillis()) << c.name;
        EXPECT_EQ(TaskDataManager::Instance().GetLoginPrograss(), loginProgress) << c.name;
        EXPECT_EQ(TaskDataManager::Instance().GetDailyTaskInfo(kLoginTask)->mProgress, loginTask)
            << c.name;
        Close();
    }
    // The first-run events were sent once, on the first start only.
    EXPECT_EQ(Count(Platform::DataFolder(dir.path()).ReadText("analytics.log"), "AppLovin_AdsRev"),
              1);
}

// Moving the clock back and forth once made every start a new day, and the login gifts cycled
// without end: only a date later than the last one seen is a new day.
TEST_F(PlayerRecordTest, ClockMovedBackAndForthGivesANewDayOnlyForALaterDate) {
    Play();
    // Later expectations count up from this value, so only new days found by the steps are
    // measured.
    int loginProgress = TaskDataManager::Instance().GetLoginPrograss();
    Close();
    struct Step {
        const char* name;
        std::int64_t move;  // the clock's move since the previous start
        bool reset;
        bool logged;  // "the clock is behind the last day seen"
    };
    // Counting the first start as day 0, the clock goes to -1, 0, -3, -2 and 1, then an hour back
    // within day 1, a year back, and on to day 2. Only days 1 and 2 are later than the last one
    // seen, so the login progress rises twice. The hour back is not logged because dates are
    // compared, not times.
    const Step steps[] = {
        {"back a day", -kDay, false, true},
        {"forward to the day already had", kDay, false, false},
        {"back three days", -3 * kDay, false, true},
        {"forward a day: still before the last day seen", kDay, false, true},
        {"forward to the day after the last seen", 3 * kDay, true, false},
        {"back an hour, the same date", -3600000, false, false},
        {"back a year", -365 * kDay, false, true},
        {"forward a year and a day", 366 * kDay, true, false},
    };
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        Play();
        // A marker for the daily reset: it reads 0 after the next start if a new day was found and
        // 3 if not.
        Record().mDialyProgress = 3;
        const std::int64_t lastSeen = Record().mLoginTime;
        Close();

        dates.Advance(c.move);
        // Capturing begins after the first start of the step. That start still runs with the clock
        // of the previous step and could log the same message.
        PlatformTest::LogCapture log;
        Play();
        if (c.reset) ++loginProgress;
        EXPECT_EQ(Record().mDialyProgress, c.reset ? 0 : 3);
        EXPECT_EQ(TaskDataManager::Instance().GetLoginPrograss(), loginProgress);
        // The last day seen never moves back.
        EXPECT_EQ(Record().mLoginTime, std::max(lastSeen, dates.NowUnixMillis()));
        EXPECT_EQ(log.Contains("the clock is behind the last day seen"), c.logged);
        Close();
    }
}

TEST_F(PlayerRecordTest, AnOlderDocumentWithoutNewerKeysLoadsTheNewValuesForThem) {
    // Written before the first start, so the game finds a stored record and does not create one.
    // It lacks most keys, and mUnDoTime holds a text where a number belongs.
    Platform::DataFolder(dir.path())
        .WriteTextAtomic("PlayerData.dat",
                         R"({"uId":"old","mGold":50,"mCash":1.25,"mDeskBG":[5,7],"mLoginTime":)" +
                             std::to_string(kMarchFirst) +
                             R"(,"resDic":{"GOLD":4},"mUnDoTime":"five"})");
    Play();
    const PlayerData& p = Record();
    EXPECT_EQ(p.uId, "old");
    EXPECT_EQ(p.mGold, 50);
    EXPECT_FLOAT_EQ(p.mCash, 1.25f);
    EXPECT_THAT(p.mDeskBG, ::testing::ElementsAre(5, 7));  // replaced, not appended to
    EXPECT_EQ(p.mUnDoTime, 5);                             // unreadable value: the new-record value
    EXPECT_EQ(p.mMagicBanTime, 2);
    EXPECT_EQ(p.freeLuckTurn, 2);
    EXPECT_EQ(p.GetResouce(Economy::ResourceType::GOLD), 4);
    // The game has not been closed yet, so a key missing from the hand-written document shows that
    // the full record was already saved during the start.
    EXPECT_NE(Stored().find("\"mGetMonyFromADCount\":0"), std::string::npos);
}

TEST_F(PlayerRecordTest, StoredNumbersOutsideTheirFieldsRangeKeepTheNewValue) {
    // 18446744073709551615 is 2^64 - 1, more than a signed 64-bit number holds, and 4294967296 is
    // 2^32, which cut down to 32 bits would be 0. 2147483647 does fit a 32-bit int and is refused
    // all the same, so the accepted range is narrower than the type. Negative amounts are refused
    // too.
    Platform::DataFolder(dir.path())
        .WriteTextAtomic("PlayerData.dat",
                         R"({"uId":"old","mGold":1e300,"mCash":-3,"mUnDoTime":2147483647,)"
                         R"("mMagicBanTime":-1,"mMoves":2147483647,"mOnlineTimeAll":1e300,)"
                         R"("mGetGoldFromAll":18446744073709551615,"freeLuckTurn":3,)"
                         R"("mDeskBG":[5,5e94],"resDic":{"GOLD":4294967296}})");
    Play();
    const PlayerData& p = Record();
    // A default-built record supplies the expected values, so a changed starting value needs no
    // change here.
    const PlayerData fresh;
    EXPECT_EQ(p.uId, "old");
    EXPECT_EQ(p.mGold, fresh.mGold);
    EXPECT_FLOAT_EQ(p.mCash, fresh.mCash);
    EXPECT_EQ(p.mUnDoTime, fresh.mUnDoTime);
    EXPECT_EQ(p.mMagicBanTime, fresh.mMagicBanTime);
    EXPECT_EQ(p.mMoves, 0);
    // Only an upper bound is checked, since playing may itself add online time. It is enough to
    // show that 1e300 was not taken over.
    EXPECT_LT(p.mOnlineTimeAll, 1e6);
    EXPECT_EQ(p.mGetGoldFromAll, fresh.mGetGoldFromAll);
    EXPECT_EQ(p.freeLuckTurn, 3) << "a good value beside them is read";
    EXPECT_EQ(p.GetResouce(Economy::ResourceType::GOLD), 0);
    EXPECT_EQ(p.mDeskBG, fresh.mDeskBG) << "a list keeps its new value when one entry fails";
}

TEST_F(PlayerRecordTest, ACorruptDocumentIsMovedAsideAndThePreviousGoodCopyUsed) {
    Play();
    // Two sessions with different gold are needed so that a kept copy exists beside the document.
    Record().mGold = 40;
    Close();
    Play();
    Record().mGold = 41;
    Close();  // PlayerData.dat holds 41, the kept copy an earlier save
    Platform::DataFolder folder(dir.path());
    // Which of the earlier saves the kept copy holds depends on how often the game saved, so the
    // expected gold is read from it and not written as a number.
    const std::string kept = folder.ReadBackupText("PlayerData.dat");
    ASSERT_FALSE(kept.empty());
    {
        std::ofstream broken(dir.path() / "PlayerData.dat", std::ios::trunc);
        broken << "{\"uId\":\"x\",\"mGold\":41";  // cut off by a crash
    }
    // As a store written before the preferences held a copy of the record.
    Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName)
        ->DeleteKey(Economy::PersistentMaster::CopyKey(GameDataManager::kDocument));
    // Created just before the start, so that only messages about loading the cut-off document are
    // captured.
    PlatformTest::LogCapture log;
    Play();
    EXPECT_TRUE(log.Contains("moved aside as \"PlayerData.dat.broken\""));
    EXPECT_EQ(Record().mGold, nlohmann::json::parse(kept)["mGold"].get<std::int64_t>());
    // rfind with position 0 tests whether the name starts with "PlayerData.dat.", so other files
    // do not count. Exactly one file may have been set aside.
    int broken = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        if (f.path().filename().string().rfind("PlayerData.dat.", 0) == 0 &&
            f.path().extension() == ".broken")
            ++broken;
    EXPECT_EQ(broken, 1);
}

TEST_F(PlayerRecordTest, ACorruptDocumentWithoutAGoodCopyStartsANewRecord) {
    {
        // No game has run in this folder yet, so there is neither a kept copy nor one in the
        // preferences to fall back on.
        std::ofstream broken(dir.path() / "PlayerData.dat");
        broken << "not json";
    }
    PlatformTest::LogCapture log;
    Play();
    EXPECT_TRUE(log.Contains("moved aside"));
    // 5 is the value of a new record, and the creation time comes from the test clock, so nothing
    // of the broken text was used.
    EXPECT_EQ(Record().mUnDoTime, 5);
    EXPECT_EQ(Record().creatTime, kMarchFirst);
}

TEST_F(PlayerRecordTest, AnUnusableDocumentIsSetAsideAndItsGoodCopyUsedNeverOverwritten) {
    const std::filesystem::path file = dir.path() / "PlayerData.dat";
    // Each entry leaves something different at the document's path. The lambdas capture the path
    // by reference and are run one at a time in the loop below, each on a newly built folder.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"missing", [&] { std::filesystem::remove(file); }},
        {"empty", [&] { std::ofstream(file, std::ios::trunc); }},
        {"another shape", [&] { std::ofstream(file, std::ios::trunc) << "[1,2,3]"; }},
        {"an object of another shape",
         [&] { std::ofstream(file, std::ios::trunc) << "{\"foo\":1}"; }},
        {"nested 100000 deep",
         [&] {
             // A reader that calls itself once per bracket would go 100000 calls deep here and
             // could run out of stack.
             std::ofstream(file, std::ios::trunc)
                 << "{\"mGold\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
         }},
        {"a folder",
         [&] {
             // A folder cannot be created while a file of that name exists, so the document is
             // removed first.
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
        {"a FIFO",
         [&] {
             // Opening a FIFO for reading normally blocks until something opens it for writing, so
             // a start that simply opened the path would hang. mkfifo fails if the name is taken,
             // hence the removal.
             std::filesystem::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"unreadable",
         [&] {
             // Root reads it anyway: there the case stands for a missing file.
             if (::geteuid() == 0)
                 std::filesystem::remove(file);
             else
                 std::filesystem::permissions(file, std::filesystem::perms::none);
         }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        // The folder is emptied so that no set-aside file or kept copy from the previous case can
        // affect this one.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Play();
        Record().mGold = 70;
        Close();
        Play();
        Record().mGold = 71;
        Close();  // the kept copy holds 70 or 71, both good
        Platform::DataFolder folder(dir.path());
        const std::string kept = folder.ReadBackupText("PlayerData.dat");
        // The kept copy may hold either session's gold, so its own value becomes the expectation
        // for both checks below.
        const auto keptGold = nlohmann::json::parse(kept)["mGold"].get<std::int64_t>();
        // Only the document is damaged: the preferences hold no copy of it.
        Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName)
            ->DeleteKey(Economy::PersistentMaster::CopyKey(GameDataManager::kDocument));
        damage();
        // A failed ASSERT inside a damage lambda leaves only that lambda, so the test has to stop
        // here itself.
        if (HasFatalFailure()) return;
        Play();
        EXPECT_EQ(Record().mGold, keptGold) << "a fresh record replaced the good copy";
        Close();
        // The start and the close have both had the chance to save by now. The kept copy must
        // still hold the same gold, which shows that the damaged document did not take its place.
        EXPECT_EQ(nlohmann::json::parse(folder.ReadBackupText("PlayerData.dat"))["mGold"], keptGold)
            << "the good copy was overwritten";
        // Restores access to the folder so the next round can empty it. With the error code a
        // failure here does not throw.
        std::error_code ec;
        std::filesystem::permissions(dir.path(), std::filesystem::perms::all, ec);
    }
}

// Each copy of the record carries a sequence number: whichever holds the newer one, the file or
// the copy in the preferences, wins (a session whose preferences could not be written leaves a
// stale copy there, and a stale file is what a kill between the two writes leaves).
TEST_F(PlayerRecordTest, TheNewerCopyWinsWhicheverFileHoldsIt) {
    const std::string copyKey = Economy::PersistentMaster::CopyKey(GameDataManager::kDocument);
    const std::filesystem::path file = dir.path() / "PlayerData.dat";
    // Opens the preferences anew on each call, so the test sees what the last session stored and
    // not an earlier state.
    auto prefs = [&] {
        return Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName);
    };
    // Both directions are needed: always preferring the copy would fail the first round, and
    // always preferring the file would fail the second.
    for (const bool staleCopy : {true, false}) {
        SCOPED_TRACE(staleCopy ? "the copy is stale" : "the file is stale");
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Play();
        Record().mGold = 80;
        Close();
        // Both copies are taken after the session with 80 gold. Putting one of them back after the
        // session with 81 makes exactly that one older, together with its lower sequence number.
        const std::string oldCopy = prefs()->GetString(copyKey);
        const std::string oldFile = Platform::DataFolder(dir.path()).ReadText("PlayerData.dat");
        ASSERT_FALSE(oldCopy.empty());
        Play();
        Record().mGold = 81;
        Close();
        if (staleCopy)
            prefs()->SetString(copyKey, oldCopy);
        else
            std::ofstream(file, std::ios::trunc) << oldFile;
        Play();
        EXPECT_EQ(Record().mGold, 81);
        Close();
    }
}

// A record the disk does not let be read (an I/O error) is no damage: it is not set aside nor
// written over, the run plays from the copy in the preferences, and that copy, newer, wins at
// the next start.
TEST_F(PlayerRecordTest, ARecordThatCannotBeReadIsNeitherSetAsideNorWrittenOver) {
    Play();
    Record().mGold = 90;
    Close();
    // Keeps the exact text of the document, to be compared after a session that could not read it.
    const std::string stored = Stored();
    // The game gets only a pointer to this object, so it has to live until Close has ended that
    // session.
    PlatformTest::FaultyFileSystem files;
    files.fail = PlatformTest::FaultyFileSystem::Fail::EveryRead;
    files.kind = Platform::StorageKind::IOError;
    Frame::GameRuntime::Options o = Options();
    o.files = &files;
    // Started by hand because Play takes no options; the wait for play to begin is the same.
    StartGame(std::move(o));
    ASSERT_TRUE(runner->RunUntil([&] { return Reached("GameDataManager.EnterPlayWorld"); }, 10));
    EXPECT_EQ(Record().mGold, 90);
    // The change can only be kept in the preferences, since the document must stay as it is. The
    // last start below has to find it there.
    Record().mGold = 91;
    Close();
    EXPECT_EQ(Stored(), stored) << "written over";
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(f.path().filename().string().find("broken"), std::string::npos) << f.path();
    // This start uses the normal file system again, so the document with 90 is readable. The copy
    // with 91 carries the newer sequence number and wins.
    Play();
    EXPECT_EQ(Record().mGold, 91);
}

}  // namespace
