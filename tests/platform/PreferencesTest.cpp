/*
 * Checks the key-value store on real files in temporary folders: typed reads with fallbacks,
 * persistence across closing and reopening, recovery from damaged files, and durability when a
 * process is killed. The fixture opens a store for each of its tests, while the tests on unusable
 * files and on killing set up their own. Persistence is shown by dropping one instance and opening
 * the same path again, so the values have to come from the disk. The kill test runs a separate
 * program that takes the database path as its argument and reports through a pipe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/Preferences.h"

using namespace Platform;
using PlatformTest::TempDir;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // The order of these members matters: file is built from dir and prefs is opened from file.
    // Destruction runs in reverse, so the store closes while its folder object still exists.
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
    EXPECT_TRUE(prefs->SetString("Name", "Player\n\"quoted\" 名字"));
    EXPECT_TRUE(prefs->HasKey("launchCount"));
    EXPECT_EQ(prefs->GetInt("launchCount"), -3);
    EXPECT_EQ(prefs->GetString("Name"), "Player\n\"quoted\" 名字");

    // A key holds one kind; reading the other kind gives the fallback.
    EXPECT_EQ(prefs->GetInt("Name", 9), 9);
    EXPECT_EQ(prefs->GetString("launchCount", "x"), "x");
    // Writing the other kind replaces the entry instead of adding a second one: launchCount held
    // -3, now holds text, and GetInt falls back to 9.
    EXPECT_TRUE(prefs->SetString("launchCount", "now text"));
    EXPECT_EQ(prefs->GetInt("launchCount", 9), 9);

    EXPECT_TRUE(prefs->DeleteKey("Name"));
    EXPECT_TRUE(prefs->DeleteKey("Name"));  // missing: still fine
    EXPECT_FALSE(prefs->HasKey("Name"));
    prefs->SetInt("a", 1);
    // launchCount is still stored as text at this point, so the clearing is checked on an old key
    // as well as on the new one.
    EXPECT_TRUE(prefs->DeleteAll());
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("launchCount"));
}

TEST_F(PreferencesTest, KeysAreDataNotSql) {
    // Pasted unescaped into a statement, this key would end the string literal and drop the table,
    // and the lone quote used as its value would unbalance the statement too. Both have to come
    // back unchanged, before and after reopening.
    const std::string key = "x'); DROP TABLE prefs; --";
    ASSERT_TRUE(prefs->SetString(key, "'"));
    ASSERT_TRUE(prefs->Flush());
    EXPECT_EQ(prefs->GetString(key), "'");
    prefs.reset();
    auto again = Preferences::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString(key), "'");
}

TEST_F(PreferencesTest, ClosingFlushesAndReopeningReadsBack) {
    prefs->SetInt("lastShowedDay", 20261223);
    // There is no Flush before this, so destroying the store has to be enough to save the value.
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
        // Whether the keys written before the damage must be found again; where it is false, the
        // test checks nothing about them.
        bool keysReadable;
    };
    auto write = [](const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    };
    const std::vector<Case> cases = {
        {"truncated", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 1000); },
         false},
        {"garbage", [&](const std::filesystem::path& p) { write(p, std::string(8192, '\x5a')); },
         false},
        {"not a database", [&](const std::filesystem::path& p) { write(p, "key=value\n"); }, false},
        {"a folder",
         [](const std::filesystem::path& p) {
             // The database file has to go first, since a folder cannot be created under a name
             // that a file already holds.
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         false},
        {"a folder for its journal",
         [](const std::filesystem::path& p) {
             // SQLite uses the -wal suffix for its write-ahead log. The folder takes that name
             // while the main file stays untouched, which is why this case expects its keys back.
             std::filesystem::create_directory(p.string() + "-wal");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.path() / "prefs.sqlite";
        {
            // The inner scope closes the store before the damage is done. The 200 fillers of 100
            // characters make at least 20000 bytes, so the cut to 1000 bytes loses most of the
            // content.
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
        // damaged is still true from the first call, so reading false afterwards also proves that
        // OpenOrRecover resets it for a sound database.
        auto again = Preferences::OpenOrRecover(file, &damaged);
        EXPECT_FALSE(damaged) << "the fresh database is damaged too";
        EXPECT_EQ(again->GetString("after"), "stored");
    }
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
    // The child makes the pipe its stdout and then becomes the helper program. If execl fails,
    // _exit leaves at once, without running the exit handlers copied from the test process.
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(PREFERENCES_KILL_CHILD, PREFERENCES_KILL_CHILD, file.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[16] = {};
    // Waits until the child has made all its writes, so the kill cannot come too early. The parent
    // has closed its own write end, so a child that dies early gives end of file and n is 0
    // instead of a read that blocks forever.
    const ssize_t n = ::read(out[0], buffer, sizeof buffer - 1);
    ::close(out[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The fatal checks wait until the child is reaped and the pipe closed, so a failure here
    // leaves neither behind.
    ASSERT_GT(n, 0) << "the child never reported";
    ASSERT_STREQ(buffer, "ready\n");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto prefs = Preferences::Open(file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("launchCount"), 41);
    EXPECT_EQ(prefs->GetString("Setting"), "{\"isOneCardSet\":true}");
    EXPECT_FALSE(prefs->HasKey("doomed"));
    EXPECT_FALSE(prefs->HasKey("unflushed"));
}

}  // namespace
