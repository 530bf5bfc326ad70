/*
 * Checks a DataFolder, for the most part against real files in a temporary directory: how its
 * location is chosen, how a write replaces a document and keeps the old text as a backup, which
 * names it refuses, and what remains after a failed write. Failures come from a file system that
 * stands between the folder and the real one and breaks one chosen step. The tests compare what
 * the folder reports with what lies on disk, so a leftover temporary file fails them too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PosixFileSystem.h"

using namespace Platform;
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
    // Sources are tried in the order option, SOLITAIRE_DATA_DIR, XDG_DATA_HOME, HOME. The first
    // two name the folder itself, so /e stays /e. The last two name a parent: /x becomes
    // /x/solitaire and /h becomes /h/.local/share/solitaire.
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
        // Follows the C getenv contract, with nullptr for an unset variable. The returned pointer
        // refers into c.env, which outlives the call to Locate.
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
    EXPECT_EQ(folder.ReadText("PlayerData.dat"), "");
    EXPECT_FALSE(folder.Exists("PlayerData.dat"));

    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{\"gold\":1}"));
    // The second write is what fills the backup: gold 1 moves there and gold 2 becomes the
    // document.
    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{\"gold\":2}"));
    EXPECT_EQ(folder.ReadText("PlayerData.dat"), "{\"gold\":2}");
    EXPECT_EQ(folder.ReadBackupText("PlayerData.dat"), "{\"gold\":1}");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "PlayerData.dat.tmp"));

    ASSERT_TRUE(folder.WriteTextAtomic("Empty.dat", ""));
    // Exists is what tells an empty document from a missing one.
    EXPECT_TRUE(folder.Exists("Empty.dat"));
    EXPECT_EQ(folder.ReadText("Empty.dat"), "");
}

TEST(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
    TempDir dir;
    DataFolder folder(dir.path());
    LogCapture log;
    for (const char* name : {"", ".", "..", "../escape.dat", "sub/file.dat", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(folder.WriteTextAtomic(name, "x"));
        EXPECT_EQ(folder.ReadText(name), "");
    }
    EXPECT_TRUE(log.Contains("refused document name"));
    // Had it been accepted, ../escape.dat would have landed beside the temporary directory, so the
    // disk is checked there and not just the return value.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.dat"));
}

// Passes everything to the real file system except the step chosen to fail; a failing write
// leaves half the data behind, as a full disk would.
class FaultyFileSystem final : public IFileSystem {
public:
    enum class Fail { Nothing, WriteMidway, Link, Rename };
    // Public and changeable, so a test can write a good document through this same object before
    // switching the failure on.
    Fail fail = Fail::Nothing;

    bool ReadFile(const std::filesystem::path& p, std::string& out, bool& missing,
                  std::string& error) override {
        return real.ReadFile(p, out, missing, error);
    }
    bool WriteFileDurably(const std::filesystem::path& p, std::string_view data,
                          std::string& error) override {
        if (fail != Fail::WriteMidway) return real.WriteFileDurably(p, data, error);
        // The integer division rounds down: the 25 characters of "new text that never lands" leave
        // 12 on disk, "new text tha". The real call's result is ignored and its error text
        // replaced, because this step has to report failure either way.
        real.WriteFileDurably(p, data.substr(0, data.size() / 2), error);
        error = "no space left on device";
        return false;
    }
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& error) override {
        // The backup's rename must work; the document's own rename is the one that fails.
        if (fail == Fail::Rename && to.extension() != ".bak") {
            error = "rename failed";
            return false;
        }
        return real.Rename(from, to, error);
    }
    bool Link(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
        // The test expects a write to be given up when the link fails, not carried on without it.
        if (fail == Fail::Link) {
            error = "link failed";
            return false;
        }
        return real.Link(from, to, error);
    }
    bool Remove(const std::filesystem::path& p, std::string& error) override {
        return real.Remove(p, error);
    }
    bool Exists(const std::filesystem::path& p) override { return real.Exists(p); }
    bool CreateDirectories(const std::filesystem::path& p, std::string& error) override {
        return real.CreateDirectories(p, error);
    }
    bool SyncDirectory(const std::filesystem::path& p, std::string& error) override {
        return real.SyncDirectory(p, error);
    }

private:
    PosixFileSystem real;
};

TEST(DataFolderTest, FailedWriteLeavesTheOldDocumentWhole) {
    for (auto fail : {FaultyFileSystem::Fail::WriteMidway, FaultyFileSystem::Fail::Link,
                      FaultyFileSystem::Fail::Rename}) {
        SCOPED_TRACE(static_cast<int>(fail));
        TempDir dir;
        FaultyFileSystem files;
        // The folder works through this pointer, so files is declared first and destroyed after
        // it.
        DataFolder folder(dir.path(), &files);
        // Written while fail is still Nothing, which gives the failing write below a good document
        // to endanger.
        ASSERT_TRUE(folder.WriteTextAtomic("TaskData.dat", "good old copy"));
        files.fail = fail;
        LogCapture log;
        EXPECT_FALSE(folder.WriteTextAtomic("TaskData.dat", "new text that never lands"));
        EXPECT_TRUE(log.Contains("the previous copy stays"));
        EXPECT_EQ(folder.ReadText("TaskData.dat"), "good old copy");
        // The abandoned temporary file must be cleaned up after a failure at any of the three
        // steps.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "TaskData.dat.tmp"));
    }
}

TEST(DataFolderTest, BrokenDocumentIsMovedAsideNotOverwritten) {
    TempDir dir;
    DataFolder folder(dir.path());
    // The folder stores text without parsing it, so deciding that a document is broken is left to
    // the caller of MoveAside.
    ASSERT_TRUE(folder.WriteTextAtomic("PlayerData.dat", "{not json"));
    LogCapture log;
    EXPECT_TRUE(folder.MoveAside("PlayerData.dat"));
    EXPECT_FALSE(folder.Exists("PlayerData.dat"));
    EXPECT_EQ(folder.ReadText("PlayerData.dat.broken"), "{not json");
    EXPECT_TRUE(log.Contains("moved aside"));
    EXPECT_FALSE(folder.MoveAside("PlayerData.dat"));  // nothing left to move
}

}  // namespace
