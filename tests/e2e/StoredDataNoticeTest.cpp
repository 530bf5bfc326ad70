// A start that finds stored data damaged and cannot make all of it good tells the player once,
// in the game, among the windows the table opens by itself.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BootedTable.h"
#include "FaultyFileSystem.h"
#include "FaultyVfs.h"
#include "app/stage/StoredDataNoticeWindow.h"
#include "economy/PersistentMaster.h"
#include "frame/core/AppContext.h"
#include "frame/core/StoredDataNotices.h"
#include "frame/windows/DialogWindowScreen.h"
#include "match/ContinueModeGame.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/StorageStatus.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/StatsSettings.h"

namespace {

namespace fs = std::filesystem;

class StoredDataNoticeTest : public E2ETest::BootedTable {
protected:
    // The notice's text while it shows; empty otherwise.
    static std::string NoticeShown() {
        Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
        const Platform::GameObject* window = popUp ? popUp->dialogScreen.Get() : nullptr;
        if (!window || !window->activeInHierarchy()) return {};
        const auto* dialog = window->GetComponent<Frame::DialogWindowScreen>();
        if (!dialog || !dialog->headText ||
            dialog->headText->text != Frame::StoredDataNotices::kHead)
            return {};
        return dialog->infoText ? dialog->infoText->text : std::string();
    }
    void Garble(const fs::path& file) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "\x01garbage, not what was stored";
    }
    void WithPrefs(const std::function<void(Platform::Preferences&)>& change) {
        auto prefs = Platform::Preferences::Open(dir.path() / Platform::Preferences::kFileName);
        ASSERT_TRUE(prefs);
        change(*prefs);
        ASSERT_TRUE(prefs->Flush());
    }
    // Runs the start windows as a player meets them for `seconds`, closing every other window
    // as it comes and the notice by its button; returns how often the notice showed and the
    // text it showed. Two windows are never open at once.
    int MeetTheStartWindows(double seconds, std::string& text) {
        int shown = 0;
        bool showing = false;
        const double until = runner->engine().time().realtimeSinceStartup() + seconds;
        while (runner->engine().time().realtimeSinceStartup() < until) {
            runner->RunFrames(1);
            Frame::PopUpManager* popUp = Frame::PopUpManager::Instance();
            EXPECT_LE(popUp->animator->windowsCount(), 1u) << "windows stacked";
            const std::string notice = NoticeShown();
            if (!notice.empty() && !showing) {
                ++shown;
                text = notice;
            }
            showing = !notice.empty();
            if (!WindowsAtRest() || popUp->animator->windowsCount() == 0) continue;
            if (showing) {
                const auto ok = ButtonPoint("OK");
                EXPECT_TRUE(ok) << "the notice has no button to close it";
                if (!ok) return shown;
                TapAt(*ok);
            } else {
                popUp->Close();
            }
        }
        return shown;
    }
};

TEST_F(StoredDataNoticeTest, WhatCouldNotBeMadeGoodIsToldOnceAmongTheStartWindows) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        // Words the notice must hold; none when nothing is lost and nothing is told.
        std::vector<std::string> told;
    };
    const fs::path player = dir.path() / "PlayerData.dat", tasks = dir.path() / "TaskData.dat";
    const std::string playerCopy = Economy::PersistentMaster::CopyKey("PlayerData"),
                      taskCopy = Economy::PersistentMaster::CopyKey("TaskData");
    const Case cases[] = {
        {"a damaged preferences database",
         [this] { Garble(dir.path() / Platform::Preferences::kFileName); },
         {"saved settings", "default settings"}},
        {"a player record replaced by the copy before its last save",
         [&, this] {
             ASSERT_TRUE(fs::exists(player.string() + ".bak"));
             Garble(player);
             WithPrefs([&](Platform::Preferences& p) { p.DeleteKey(playerCopy); });
         },
         {"player record", "copy kept before its last save"}},
        {"a task record with no copy left",
         [&, this] {
             Garble(tasks);
             fs::remove(tasks.string() + ".bak");
             WithPrefs([&](Platform::Preferences& p) { p.DeleteKey(taskCopy); });
         },
         {"task and gift progress", "starts again"}},
        {"a settings text cut short",
         [this] {
             WithPrefs([](Platform::Preferences& p) {
                 p.SetString(Shell::PlayerPrefAPI::kSettingKey, R"({"settings":{"isSo)");
             });
         },
         {"saved settings could not be read", "default settings"}},
        {"a statistics row cut short",
         [this] {
             WithPrefs([](Platform::Preferences& p) {
                 p.SetString(Shell::StatsSettings::kKey, R"({"movesData":"{\"private_ad\":[9)");
             });
         },
         {"statistics"}},
        {"a stored table and its steps that do not read",
         [this] {
             WithPrefs([](Platform::Preferences& p) {
                 p.SetString(ContinueModeGame::kDataInMatchKey, "[{\"id\":-105,");
                 p.SetString(ContinueModeGame::kClickCardKey, "{\"id\":0,\"dataCar");
             });
         },
         {"deal in progress", "new deal"}},
        // The steps rebuild the table (here the deal with no move made): nothing is lost.
        {"a stored table that does not read, its steps intact",
         [this] {
             WithPrefs([](Platform::Preferences& p) {
                 p.SetString(ContinueModeGame::kDataInMatchKey, "[{\"id\":-105,");
                 p.SetString(ContinueModeGame::kClickCardKey, R"({"id":0,"dataCardResumes":[]})");
             });
         },
         {}},
        // The copy in the preferences is as new as the file: nothing is lost.
        {"a player record whose stored copy reads", [&, this] { Garble(player); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& f : fs::directory_iterator(dir.path()))
            fs::remove_all(f.path());
        // Two sittings, so every document has been saved over once and has its kept copy.
        for (int sitting = 0; sitting < 2; ++sitting) {
            Boot(0, 1);
            runner->RunFor(1);
            Restart();
        }
        c.damage();
        if (HasFatalFailure()) return;

        startWindows = true;
        Boot(std::nullopt, std::nullopt);
        std::string text;
        const int shown = MeetTheStartWindows(8, text);
        EXPECT_EQ(shown, c.told.empty() ? 0 : 1);
        for (const std::string& words : c.told)
            EXPECT_NE(text.find(words), std::string::npos) << text;
        Restart();

        // Told once: the next start has nothing to tell.
        Boot(std::nullopt, std::nullopt);
        EXPECT_EQ(MeetTheStartWindows(5, text), 0) << "told again at the next start";
        Restart();
        startWindows = false;
    }
}

TEST_F(StoredDataNoticeTest, ANoticeNotYetShownWhenTheProgramEndsIsShownAtTheNextStart) {
    Boot(0, 1);
    Restart();
    Garble(dir.path() / Platform::Preferences::kFileName);
    // A start that opens no window by itself (a scripted run) leaves the notice waiting.
    Boot(std::nullopt, std::nullopt);
    runner->RunFor(3);
    EXPECT_TRUE(NoticeShown().empty());
    Restart();
    startWindows = true;
    Boot(std::nullopt, std::nullopt);
    std::string text;
    EXPECT_EQ(MeetTheStartWindows(8, text), 1);
    EXPECT_NE(text.find("saved settings"), std::string::npos) << text;
}

// A disk in the way is no damage, at the start or in the middle of play: nothing is set aside,
// the player is told once that progress cannot be saved, the game plays on from memory, and
// once the disk works again nothing earned meanwhile is lost.
TEST_F(StoredDataNoticeTest, AStorageFailureSetsNothingAsideIsToldOnceAndLosesNothing) {
    struct Case {
        const char* name;
        bool atStart;
        std::function<void()> fail, mend;
    };
    PlatformTest::FaultyVfs vfs;
    PlatformTest::FaultyFileSystem faulty;
    files = &faulty;
    const fs::path prefsFile = dir.path() / Platform::Preferences::kFileName;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other{nullptr, &sqlite3_close};
    auto refuse = [&](int rc, Platform::StorageKind kind) {
        return [&, rc, kind] {
            vfs.Refuse(rc);
            faulty.fail = PlatformTest::FaultyFileSystem::Fail::EveryWrite;
            faulty.kind = kind;
        };
    };
    auto mendDisk = [&] {
        vfs.Refuse(SQLITE_OK);
        faulty.fail = PlatformTest::FaultyFileSystem::Fail::Nothing;
    };
    std::vector<Case> cases = {
        {"the disk fills mid-game", false, refuse(SQLITE_FULL, Platform::StorageKind::Full),
         mendDisk},
        {"the disk full at start", true, refuse(SQLITE_FULL, Platform::StorageKind::Full),
         mendDisk},
        {"I/O errors mid-game", false, refuse(SQLITE_IOERR_WRITE, Platform::StorageKind::IOError),
         mendDisk},
        {"the preferences locked by another program mid-game", false,
         [&] {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(prefsFile.c_str(), &db), SQLITE_OK);
             other.reset(db);
             ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x', 1)",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
         },
         [&] { other.reset(); }},
        {"the shared-memory file a folder at start", true,
         [&] { fs::create_directory(prefsFile.string() + "-shm"); },
         [&] { fs::remove(prefsFile.string() + "-shm"); }},
    };
    if (::geteuid() != 0) {  // permissions do not stop root
        cases.push_back(
            {"the data folder read-only at start", true,
             [&] { fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec); },
             [&] { fs::permissions(dir.path(), fs::perms::owner_all); }});
        cases.push_back(
            {"the preferences read-only at start", true,
             [&] { fs::permissions(prefsFile, fs::perms::owner_read); },
             // SQLite made its journal files as read-only as the database: all are mended.
             [&] {
                 for (const char* part : {"", "-wal", "-shm"})
                     if (fs::exists(prefsFile.string() + part))
                         fs::permissions(prefsFile.string() + part,
                                         fs::perms::owner_read | fs::perms::owner_write);
             }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& f : fs::directory_iterator(dir.path()))
            fs::remove_all(f.path());
        Boot(0, 1);
        Player().mGold = 100;
        runner->RunFor(1);
        Restart();

        startWindows = true;
        if (c.atStart) c.fail();
        if (HasFatalFailure()) return;
        Boot(std::nullopt, std::nullopt);
        EXPECT_EQ(Player().mGold, 100) << "the stored record was not read";
        if (!c.atStart) c.fail();
        if (HasFatalFailure()) return;
        // What the player earns and switches while nothing can be saved.
        Player().mGold = 555;
        Shell::GameSettings::Instance().isSoundSet = false;
        Platform::Preferences& prefs = *Frame::AppContext::Current().prefs;
        Shell::PlayerPrefAPI::Set(prefs);
        Economy::GameDataManager::Instance().Save();
        std::string text;
        EXPECT_EQ(MeetTheStartWindows(6, text), 1);
        EXPECT_NE(text.find("cannot be saved"), std::string::npos) << text;
        // Two draws from the stock, the windows closed: the match's steps are stored with every
        // landing.
        for (int draw = 0; draw < 2; ++draw) {
            Settle();
            Tap(-100);
        }
        Settle();
        const std::size_t steps =
            ContinueModeGame::instance->dataUserClickCard.dataCardResumes.size();
        EXPECT_GE(steps, 2u);
        EXPECT_EQ(Player().mGold, 555) << "play goes on from memory";
        EXPECT_TRUE(prefs.pending()) << "the failure did not stop the preferences";
        for (const auto& f : fs::directory_iterator(dir.path()))
            EXPECT_EQ(f.path().filename().string().find("broken"), std::string::npos)
                << "set aside: " << f.path();

        c.mend();
        // Saved as soon as the disk takes it, before any move or the next start.
        prefs.RetryNow();
        runner->RunFor(App::StorageTroubleNotice::kDocumentRetrySeconds + 1);
        EXPECT_FALSE(prefs.pending()) << "not saved once the disk took it";
        EXPECT_NE(Platform::DataFolder(dir.path()).ReadText("PlayerData.dat").find("\"mGold\":555"),
                  std::string::npos);
        Restart();  // the shut-down saves too
        startWindows = false;
        Boot(std::nullopt, std::nullopt);
        EXPECT_EQ(Player().mGold, 555) << "lost after recovery";
        EXPECT_FALSE(Shell::GameSettings::Instance().isSoundSet) << "the switch was lost";
        Settle();
        EXPECT_EQ(ContinueModeGame::instance->dataUserClickCard.dataCardResumes.size(), steps)
            << "the moves made meanwhile were lost";
        Restart();
        for (const auto& f : fs::directory_iterator(dir.path()))
            EXPECT_EQ(f.path().filename().string().find("broken"), std::string::npos)
                << "set aside: " << f.path();
    }
    files = nullptr;
}

}  // namespace
