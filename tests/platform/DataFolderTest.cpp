/*
 * Runs DataFolder against real temporary directories and checks the results both through its own
 * reads and by looking at the files on disk. Tests that need a refusing disk pass in a
 * FaultyFileSystem by pointer, write a good document first and only then switch the fault on, so
 * there is an old copy to compare with. The last test also follows a failure into StorageHealth,
 * whose state outlives a single folder and is therefore released around the checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "FaultyFileSystem.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PosixFileSystem.h"

using namespace Platform;
using PlatformTest::FaultyFileSystem;
using PlatformTest::LogCapture;
using PlatformTest::TempDir;

namespace {

TEST(DataFolderTest, LocatePrefersCommandLineThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* name;
        std::optional<std::string> commandLine;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // SOLITAIRE_DATA_DIR is used as it stands, while the shared locations get a subfolder:
    // XDG_DATA_HOME "/x" becomes "/x/solitaire". An empty option and an empty variable both fall
    // through to HOME, and with no source left the result is an empty path.
    const Case cases[] = {
        {"option wins", "/opt/d", {{"SOLITAIRE_DATA_DIR", "/e"}, {"HOME", "/h"}}, "/opt/d"},
        {"variable", std::nullopt, {{"SOLITAIRE_DATA_DIR", "/e"}, {"XDG_DATA_HOME", "/x"}}, "/e"},
        {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/solitaire"},
        {"empty values are unset",
         "",
         {{"SOLITAIRE_DATA_DIR", ""}, {"HOME", "/h"}},
         "/h/.local/share/solitaire"},
        {"nothing", std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Standing in for the real getenv keeps the machine's own environment out of the result.
        // The returned pointer refers to a string inside c.env, which outlives the call.
        auto getenv = [&](const char* key) -> const char* {
            auto it = c.env.find(key);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataFolder::Locate(c.commandLine, getenv), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderTest, WritesReadBackAndKeepThePreviousCopy) {
    TempDir dir;
    DataFolder folder(dir.path() / "data");  // created on the first write
    // A missing document reads as empty text, just like the empty one written below, so only
    // Exists can tell the two apart.
    EXPECT_EQ(folder.ReadText("PlayerData.dat"), "");
    EXPECT_FALSE(folder.Exists("PlayerData.dat"));

    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{\"gold\":1}"));
    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{\"gold\":2}"));
    EXPECT_EQ(folder.ReadText("PlayerData.dat"), "{\"gold\":2}");
    EXPECT_EQ(folder.ReadBackupText("PlayerData.dat"), "{\"gold\":1}");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "PlayerData.dat.tmp"));

    ASSERT_TRUE(folder.WriteTextAtomic("Empty.dat", ""));
    EXPECT_TRUE(folder.Exists("Empty.dat"));
    EXPECT_EQ(folder.ReadText("Empty.dat"), "");
}

TEST(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
    TempDir dir;
    DataFolder folder(dir.path());
    LogCapture log;
    // Reads are refused as well as writes. The list covers names that mean the folder itself or
    // its parent, a relative climb, a subfolder and an absolute path.
    for (const char* name : {"", ".", "..", "../escape.dat", "sub/file.dat", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folder.WriteTextAtomic(name, "x"));
        EXPECT_EQ(folder.ReadText(name), "");
    }
    EXPECT_TRUE(log.Contains("refused document name"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.dat"));
}

TEST(DataFolderTest, FailedWriteLeavesTheOldDocumentWhole) {
    // The fault strikes at three different stages of a write, and after any of them the old text
    // must still be whole under its own name, with no temporary file beside it.
    for (auto fail : {FaultyFileSystem::Fail::WriteMidway, FaultyFileSystem::Fail::Link,
                      FaultyFileSystem::Fail::Rename}) {
        SCOPED_TRACE(static_cast<int>(fail));
        TempDir dir;
        // Declared before the folder, which keeps a pointer to it: the fault set later through
        // this object takes effect in the folder, and the folder is destroyed first.
        FaultyFileSystem files;
        DataFolder folder(dir.path(), &files);
        ASSERT_TRUE(folder.WriteTextAtomic("TaskData.dat", "good old copy"));
        files.fail = fail;
        LogCapture log;
        EXPECT_FALSE(folder.WriteTextAtomic("TaskData.dat", "new text that never lands"));
        EXPECT_TRUE(log.Contains("the previous copy stays"));
        EXPECT_EQ(folder.ReadText("TaskData.dat"), "good old copy");
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "TaskData.dat.tmp"));
    }
}

TEST(DataFolderTest, BrokenDocumentIsMovedAsideNotOverwritten) {
    TempDir dir;
    DataFolder folder(dir.path());
    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{not json"));
    LogCapture log;
    EXPECT_TRUE(folder.MoveAside("PlayerData.dat"));
    EXPECT_FALSE(folder.Exists("PlayerData.dat"));
    EXPECT_EQ(folder.ReadText("PlayerData.dat.broken"), "{not json");
    EXPECT_TRUE(log.Contains("moved aside"));
    EXPECT_FALSE(folder.MoveAside("PlayerData.dat"));  // nothing left to move
}

}  // namespace

namespace {

// Reads the bytes without going through DataFolder, so the check does not depend on the code under
// test. A file that cannot be opened gives an empty string.
std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Links planted in the data folder lead nowhere: a write creates its temporary file under a
// fresh name and exclusively, an append refuses a link, and neither the link's target nor a
// file a dangling link names is touched or created.
TEST(DataFolderTest, NothingIsWrittenThroughALinkPlantedInTheFolder) {
    TempDir dir;
    const auto data = dir.path() / "data";
    DataFolder folder(data);
    ASSERT_TRUE(folder.Ensure());
    // The mask drops the set-id and sticky bits, and the rest must be exactly 0700.
    EXPECT_EQ(std::filesystem::status(data).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "the data folder is for its owner only";
    // One target exists and must keep its text; the other does not exist and must not come into
    // being.
    const auto victim = dir.path() / "victim.txt", dangling = dir.path() / "created.txt";
    std::ofstream(victim) << "untouched";
    for (const char* name :
         {"PlayerData.dat.tmp", "PlayerData.dat.bak.tmp", "notifications.json.tmp"})
        std::filesystem::create_symlink(victim, data / name);
    // An append opens the log under its own name, so here the link sits on that name and not on a
    // temporary one.
    std::filesystem::create_symlink(dangling, data / "analytics.log");

    EXPECT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{\"mGold\":1}"));
    EXPECT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{\"mGold\":2}"));
    EXPECT_TRUE(folder.WriteTextAtomic("notifications.json", "{}"));
    // The bound of 1,048,576 bytes is far above this one line, so the refusal cannot come from
    // rotation.
    const StorageStatus append = folder.AppendRotated("analytics.log", "{\"event\":1}\n", 1 << 20);
    EXPECT_FALSE(append.ok()) << "appended through a link";

    EXPECT_EQ(Slurp(victim), "untouched");
    EXPECT_FALSE(std::filesystem::exists(dangling)) << "a dangling link created its target";
    EXPECT_EQ(folder.ReadText("PlayerData.dat"), "{\"mGold\":2}");
    EXPECT_EQ(folder.ReadBackupText("PlayerData.dat"), "{\"mGold\":1}");
    // The planted links may stay; only a .tmp entry that is no link would be a leftover of the
    // writes above.
    for (const auto& f : std::filesystem::directory_iterator(data))
        EXPECT_FALSE(f.path().extension() == ".tmp" && !f.is_symlink())
            << "left behind: " << f.path();
}

TEST(DataFolderTest, TemporaryFilesAKilledWriteLeftAreSweptAway) {
    TempDir dir;
    for (const char* name : {"PlayerData.dat.0123456789abcdef.tmp", "TaskData.dat.tmp"})
        std::ofstream(dir.path() / name) << "half a write";
    DataFolder folder(dir.path());
    folder.SweepTemporaries();
    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{}"));
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(f.path().extension(), ".tmp") << f.path();
}

TEST(DataFolderTest, AnAppendedLogIsRotatedAtItsBound) {
    TempDir dir;
    DataFolder folder(dir.path());
    const std::string line(100, 'x');
    // A line is 101 bytes with its newline, so nine make 909 and ten make 1010, the first total
    // past the bound of 1000. Twenty-five lines pass it twice, so the second rotation has to
    // replace analytics.log.1 and not start an analytics.log.2.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(folder.AppendRotated("analytics.log", line + "\n", 1000).ok());
    const auto size = std::filesystem::file_size(dir.path() / "analytics.log");
    EXPECT_LE(size, 1000u + line.size() + 1);
    EXPECT_GT(std::filesystem::file_size(dir.path() / "analytics.log.1"), 1000u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.log.2")) << "one older log";
}

// What could never be read back is never written: the document keeps its last good text.
TEST(DataFolderTest, ATextOverTheReadLimitIsRefusedOnWrite) {
    TempDir dir;
    DataFolder folder(dir.path());
    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{\"mGold\":555}"));
    // One byte over the limit is the smallest text that must be refused.
    const std::string huge(IFileSystem::kMaxReadBytes + 1, ' ');
    EXPECT_EQ(folder.Write("PlayerData.dat", huge).kind, StorageKind::TooLarge);
    EXPECT_EQ(folder.ReadText("PlayerData.dat"), "{\"mGold\":555}");
}

TEST(DataFolderTest, AtMostOneSetAsideCopyPerDocument) {
    TempDir dir;
    DataFolder folder(dir.path());
    for (const char* text : {"{first", "{second"}) {
        ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", text));
        ASSERT_TRUE(folder.MoveAside("PlayerData.dat"));
    }
    // Counting names that contain "broken" anywhere would also catch a numbered second copy.
    int aside = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        aside += f.path().filename().string().find("broken") != std::string::npos;
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(folder.ReadText("PlayerData.dat.broken"), "{second");
}

// The kind of a failure reaches the caller: a disk that refuses a write is no damage, and is
// reported to the player's notice.
TEST(DataFolderTest, AFailedWriteSaysWhatKindItIs) {
    for (StorageKind kind : {StorageKind::Full, StorageKind::ReadOnly, StorageKind::IOError}) {
        SCOPED_TRACE(KindName(kind));
        StorageHealth::Release();
        TempDir dir;
        FaultyFileSystem files;
        DataFolder folder(dir.path(), &files);
        ASSERT_TRUE(folder.WriteTextAtomic("TaskData.dat", "{}"));
        files.fail = FaultyFileSystem::Fail::EveryWrite;
        files.kind = kind;
        EXPECT_EQ(folder.Write("TaskData.dat", "{\"new\":1}").kind, kind);
        EXPECT_TRUE(StorageHealth::Failing());
        EXPECT_EQ(StorageHealth::TakeUntold(), kind);
        // The same write now succeeds, and that success alone must end the failing state, since
        // Release is not called in between.
        files.fail = FaultyFileSystem::Fail::Nothing;
        EXPECT_TRUE(folder.Write("TaskData.dat", "{\"new\":1}").ok());
        EXPECT_FALSE(StorageHealth::Failing());
    }
    StorageHealth::Release();
}

}  // namespace
