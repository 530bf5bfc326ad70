/*
 * Tests the SQLite-backed Preferences from plain key access up to damage, a refusing disk and a
 * killed process. Open gives null for a file it cannot use, whereas OpenOrRecover must still
 * deliver a working store and says through its flag whether damage was found. The failure tests
 * follow one path: store values, bring in the trouble, change values in memory, remove the
 * trouble, flush, then reopen the file to see what really landed. StorageHealth is shared between
 * tests, so those that cause failures release it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "FaultyVfs.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/Preferences.h"

using namespace Platform;
using PlatformTest::TempDir;

namespace {

// The initialisers depend on the order of the members: the file path needs the folder, and the
// store needs the path. Destruction runs the other way, so the database is closed before its
// folder is removed.
class PreferencesTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir.path() / "prefs.sqlite";
    std::unique_ptr<Preferences> prefs = Preferences::Open(file);
};

TEST_F(PreferencesTest, IntegersAndStringsByKey) {
    ASSERT_NE(prefs, nullptr);
    EXPECT_FALSE(prefs->HasKey("launchCount"));
    EXPECT_EQ(prefs->GetInt("launchCount", 5), 5);
    EXPECT_EQ(prefs->GetString("Name", "none"), "none");

    EXPECT_TRUE(prefs->SetInt("launchCount", -3));
    // A line break, double quotes and non-ASCII text must come back byte for byte.
    EXPECT_TRUE(prefs->SetString("Name", "Player\n\"quoted\" 名字"));
    EXPECT_TRUE(prefs->HasKey("launchCount"));
    EXPECT_EQ(prefs->GetInt("launchCount"), -3);
    EXPECT_EQ(prefs->GetString("Name"), "Player\n\"quoted\" 名字");

    // A key holds one kind; reading the other kind gives the fallback.
    EXPECT_EQ(prefs->GetInt("Name", 9), 9);
    EXPECT_EQ(prefs->GetString("launchCount", "x"), "x");
    // Writing the other kind replaces the old value: the integer -3 is gone and GetInt falls back
    // to 9.
    EXPECT_TRUE(prefs->SetString("launchCount", "now text"));
    EXPECT_EQ(prefs->GetInt("launchCount", 9), 9);

    EXPECT_TRUE(prefs->DeleteKey("Name"));
    EXPECT_TRUE(prefs->DeleteKey("Name"));  // missing: still fine
    EXPECT_FALSE(prefs->HasKey("Name"));
    prefs->SetInt("a", 1);
    EXPECT_TRUE(prefs->DeleteAll());
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("launchCount"));
}

TEST_F(PreferencesTest, KeysAreDataNotSql) {
    // Pasted into a statement, this key would end the string and drop the table. The value, a lone
    // quote, puts the same question to the value side.
    const std::string key = "x'); DROP TABLE prefs; --";
    ASSERT_TRUE(prefs->SetString(key, "'"));
    ASSERT_TRUE(prefs->Flush());
    EXPECT_EQ(prefs->GetString(key), "'");
    // Closing the store first makes the second one read from the file and not from the memory of
    // the first.
    prefs.reset();
    auto again = Preferences::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString(key), "'");
}

TEST_F(PreferencesTest, ClosingFlushesAndReopeningReadsBack) {
    prefs->SetInt("lastShowedDay", 20261223);
    // There is no Flush call here, so the destructor has to write the value out.
    prefs.reset();
    auto again = Preferences::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("lastShowedDay"), 20261223);
}

TEST(PreferencesOpenTest, UnusableFileIsRefusedWithALoggedError) {
    TempDir dir;
    const auto notADatabase = dir.path() / "garbage.sqlite";
    FILE* f = std::fopen(notADatabase.c_str(), "w");
    std::fputs("this is not a database, just a long enough line of text to be read as a header", f);
    std::fclose(f);
    PlatformTest::LogCapture log;
    EXPECT_EQ(Preferences::Open(notADatabase), nullptr);
    EXPECT_EQ(Preferences::Open(dir.path()), nullptr);  // a folder
    EXPECT_TRUE(log.Contains("preferences"));
}

// Whatever happened to the database, the game gets preferences it can use: the damaged files
// are set aside (never deleted), the keys still readable come back, the rest starts afresh.
TEST(PreferencesOpenTest, ADamagedDatabaseIsSetAsideAndWhatCanBeReadIsKept) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool keysReadable;
    };
    // Truncation discards the old database entirely, so nothing of it remains behind the new text.
    auto write = [](const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    };
    // The cut at 1000 bytes keeps SQLite's 100-byte header but loses nearly all of the roughly
    // 20,000 bytes of filler values. The other three leave no database header at all.
    const std::vector<Case> cases = {
        {"truncated", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 1000); },
         false},
        {"garbage", [&](const std::filesystem::path& p) { write(p, std::string(8192, '\x5a')); },
         false},
        {"not a database", [&](const std::filesystem::path& p) { write(p, "key=value\n"); }, false},
        {"a folder",
         [](const std::filesystem::path& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        {
            // The block closes the store before the damage is done, so no open connection can
            // write to the file afterwards.
            auto before = Preferences::Open(file);
            ASSERT_NE(before, nullptr);
            before->SetString("Setting", "kept");
            before->SetInt("count", 7);
            // A database of some size, so that a cut through it leaves a header.
            for (int i = 0; i < 200; ++i)
                before->SetString("filler" + std::to_string(i), std::string(100, 'f'));
        }
        c.damage(file);
        PlatformTest::LogCapture log;
        bool damaged = false;
        auto prefs = Preferences::OpenOrRecover(file, &damaged);
        ASSERT_NE(prefs, nullptr);
        EXPECT_TRUE(damaged);
        EXPECT_TRUE(log.Contains("set aside"));
        // At least one is asked for, not exactly one, because a database can have companion files
        // that are set aside with it.
        int aside = 0;
        for (const auto& f : std::filesystem::directory_iterator(dir.path()))
            aside += f.path().filename().string().find(".broken") != std::string::npos;
        EXPECT_GE(aside, 1) << "the damaged files were not kept";
        if (c.keysReadable) {
            EXPECT_EQ(prefs->GetString("Setting"), "kept");
            EXPECT_EQ(prefs->GetInt("count"), 7);
        }
        ASSERT_TRUE(prefs->SetString("after", "stored"));
        ASSERT_TRUE(prefs->Flush());
        prefs.reset();
        // The flag still holds true from the first call, so this call must actively set it to
        // false for a sound database.
        auto again = Preferences::OpenOrRecover(file, &damaged);
        EXPECT_FALSE(damaged) << "the fresh database is damaged too";
        EXPECT_EQ(again->GetString("after"), "stored");
    }
}

// A disk in the way is no damage: whatever stops the database from taking a write, at the start
// or in the middle of a run, nothing is set aside, the player is told, the values stay readable
// from memory, and once the disk works again every one of them lands.
TEST(PreferencesStorageFailureTest, NothingIsSetAsideThePlayerIsToldAndNothingIsLost) {
    // The state shared by a case's fail and mend functions. The second connection is declared
    // last, so it is closed before the folder disappears.
    struct Disk {
        TempDir dir;
        std::filesystem::path file = dir.path() / "prefs.sqlite";
        PlatformTest::FaultyVfs vfs;
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other{nullptr, &sqlite3_close};
    };
    // One kind of trouble, with the function that causes it, the one that ends it, and the kind
    // that status and StorageHealth must both report.
    struct Case {
        const char* name;
        bool atStart;  // the trouble is there before the store opens
        StorageKind kind;
        std::function<void(Disk&)> fail, mend;
    };
    auto otherProgram = [](Disk& d, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(d.file.c_str(), &db), SQLITE_OK);
        // Handed to the owner before any statement runs, so the connection is closed even if the
        // next assertion fails. An ASSERT here leaves only the lambda, which is why the loop asks
        // HasFatalFailure after calling fail.
        d.other.reset(db);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    const bool root = ::geteuid() == 0;  // permissions do not stop root
    // The two locking cases never commit: mend closes the connection, which releases the lock and
    // rolls back the row 'x'.
    std::vector<Case> cases = {
        {"full mid-game", false, StorageKind::Full, [](Disk& d) { d.vfs.Refuse(SQLITE_FULL); },
         [](Disk& d) { d.vfs.Refuse(SQLITE_OK); }},
        {"full at start", true, StorageKind::Full, [](Disk& d) { d.vfs.Refuse(SQLITE_FULL); },
         [](Disk& d) { d.vfs.Refuse(SQLITE_OK); }},
        {"I/O error mid-game", false, StorageKind::IOError,
         [](Disk& d) { d.vfs.Refuse(SQLITE_IOERR_WRITE); },
         [](Disk& d) { d.vfs.Refuse(SQLITE_OK); }},
        {"locked by another program mid-game", false, StorageKind::Busy,
         [&](Disk& d) { otherProgram(d, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x', 1)"); },
         [](Disk& d) { d.other.reset(); }},
        {"locked by another program at start", true, StorageKind::Busy,
         [&](Disk& d) {
             otherProgram(d,
                          "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                          "INSERT INTO prefs VALUES('x', 1)");
         },
         [](Disk& d) { d.other.reset(); }},
        // SQLite then reads the database without shared memory, and only reads it.
        {"the shared-memory file a folder at start", true, StorageKind::ReadOnly,
         [](Disk& d) { std::filesystem::create_directory(d.file.string() + "-shm"); },
         [](Disk& d) { std::filesystem::remove(d.file.string() + "-shm"); }},
    };
    if (!root)
        cases.push_back(
            {"read-only file at start", true, StorageKind::ReadOnly,
             [](Disk& d) {
                 std::filesystem::permissions(d.file, std::filesystem::perms::owner_read);
             },
             // SQLite made its journal files as read-only as the database: all are mended.
             [](Disk& d) {
                 for (const char* part : {"", "-wal", "-shm"})
                     if (std::filesystem::exists(d.file.string() + part))
                         std::filesystem::permissions(d.file.string() + part,
                                                      std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
             }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Disk d;
        StorageHealth::Release();
        {
            // Puts known values on disk and closes the store, so there is something to read even
            // when the trouble comes before the next opening.
            auto before = Preferences::Open(d.file);
            ASSERT_NE(before, nullptr);
            before->SetString("StatsGame", "{\"gamesPlayed\":1}");
            before->SetInt("count", 7);
        }
        std::unique_ptr<Preferences> prefs;
        // Starts as true so that the check below passes only if OpenOrRecover clears it: a disk
        // that refuses writes must not count as damage.
        bool damaged = true;
        // Exactly one of the two openings runs, before the trouble or after it, depending on the
        // case.
        if (!c.atStart) prefs = Preferences::OpenOrRecover(d.file, &damaged);
        c.fail(d);
        if (HasFatalFailure()) return;
        if (c.atStart) prefs = Preferences::OpenOrRecover(d.file, &damaged);
        ASSERT_NE(prefs, nullptr);
        EXPECT_FALSE(damaged);
        EXPECT_EQ(prefs->GetString("StatsGame"), "{\"gamesPlayed\":1}") << "the stored keys";
        EXPECT_EQ(prefs->GetInt("count"), 7);

        prefs->SetString("StatsGame", "{\"gamesPlayed\":2}");
        // Lifts any pause left from an earlier failed attempt, so that the flush meets the disk
        // itself.
        prefs->RetryNow();
        EXPECT_FALSE(prefs->Flush());
        EXPECT_EQ(prefs->status().kind, c.kind) << prefs->status().message;
        EXPECT_TRUE(prefs->pending());
        EXPECT_EQ(prefs->GetString("StatsGame"), "{\"gamesPlayed\":2}") << "kept in memory";
        EXPECT_EQ(StorageHealth::TakeUntold(), c.kind) << "the player is told, with the kind";
        // Taking the notice uses it up: the second call gives Ok although the trouble is still
        // there.
        EXPECT_EQ(StorageHealth::TakeUntold(), StorageKind::Ok) << "once";
        for (const auto& f : std::filesystem::directory_iterator(d.dir.path()))
            EXPECT_EQ(f.path().filename().string().find("broken"), std::string::npos)
                << "set aside: " << f.path();

        c.mend(d);
        // A second change after the repair shows that one flush lands both the text written during
        // the trouble and the new count.
        prefs->SetInt("count", 8);
        prefs->RetryNow();
        EXPECT_TRUE(prefs->Flush()) << prefs->status().message;
        EXPECT_FALSE(StorageHealth::Failing());
        prefs.reset();
        // A fresh store knows nothing of the old one's memory, so these values must come from the
        // file.
        auto again = Preferences::Open(d.file);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetString("StatsGame"), "{\"gamesPlayed\":2}");
        EXPECT_EQ(again->GetInt("count"), 8);
    }
}

// A lock held for long makes a failed write wait once, briefly, and then not again until the
// pause after it is over: the moves made meanwhile cost nothing.
TEST(PreferencesStorageFailureTest, ALockDoesNotMakeEveryWriteWait) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    auto prefs = Preferences::Open(file);
    ASSERT_NE(prefs, nullptr);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock, and the uncommitted insert keeps it until the
    // connection is closed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x', 1)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    prefs->SetInt("move", 0);
    EXPECT_FALSE(prefs->Flush());
    // Twelve moves follow the first failure. None reaches the disk, but the latest value stays in
    // memory, so a single flush after the lock is gone must store 12.
    for (int move = 1; move <= 12; ++move) {
        prefs->SetInt("move", move);
        EXPECT_FALSE(prefs->Flush()) << "tried the locked file again at once";
    }
    sqlite3_close(other);
    // Without this the pause after the failed write could still be running, and the flush would
    // fail although the lock is gone.
    prefs->RetryNow();
    EXPECT_TRUE(prefs->Flush());
    // Opened while the first store is still alive, so the value must already be committed and not
    // merely waiting for a close.
    EXPECT_EQ(Preferences::Open(file)->GetInt("move"), 12);
    StorageHealth::Release();
}

// The child writes, flushes, writes once more without flushing and is then SIGKILLed: what was
// flushed must be there, what was not must not.
TEST(PreferencesDurabilityTest, FlushedValuesSurviveAKill) {
    TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sends its standard output into the pipe and becomes the helper program. If that
    // cannot be started, _exit ends it at once without running the test program's exit handlers.
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(PREFERENCES_KILL_CHILD, PREFERENCES_KILL_CHILD, file.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // Filled with zeros and read one byte short, so the text is terminated whatever arrives.
    char buffer[16] = {};
    // Blocks until the child reports. The parent has closed its own write end, so a child that
    // dies early gives 0 here and not an endless wait.
    const ssize_t n = ::read(out[0], buffer, sizeof buffer - 1);
    ::close(out[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The assertions come after the kill and the wait, so a failing one leaves no child process
    // behind.
    ASSERT_GT(n, 0) << "the child never reported";
    ASSERT_STREQ(buffer, "ready\n");
    // Death by signal rules out an early exit of the helper, which returns 2, 3 or 4 when its
    // setup or flush fails.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto prefs = Preferences::Open(file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("launchCount"), 41);
    EXPECT_EQ(prefs->GetString("Setting"), "{\"isOneCardSet\":true}");
    // Set and deleted again before the flush, so the deletion must be as durable as the writes.
    EXPECT_FALSE(prefs->HasKey("doomed"));
    EXPECT_FALSE(prefs->HasKey("unflushed"));
}

}  // namespace
