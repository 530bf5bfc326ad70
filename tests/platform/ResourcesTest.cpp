/*
 * Writes files into a temporary folder and checks what Resources makes of them when asked by a
 * path without extension. The fixture roots one Resources object in that folder, and each test
 * puts its files there before it loads them. Good files must come back byte for byte, plain or
 * gzip-compressed, while a damaged, absent or outside one must give no value and a log message. A
 * second group checks how the assets folder itself is chosen from the environment, the program's
 * folder and the build-time path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/Resources.h"

using namespace Platform;
using PlatformTest::LogCapture;
using PlatformTest::TempDir;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    TempDir dir;
    Resources resources{dir.path()};

    // Parent folders are created first because an ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed by the end of the statement and a load can
    // follow at once.
    void Put(const std::string& relative, const std::string& text) {
        const auto path = dir.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(ResourcesTest, PlainFilesAreReadWholeByteForByte) {
    // 3 << 20 is 3,145,728 bytes. Every 997th byte is overwritten with i % 251, for example 244 at
    // index 997, so a lost, repeated or swapped block changes the text and not just its length.
    std::string large(3 << 20, 'x');
    for (std::size_t i = 0; i < large.size(); i += 997)
        large[i] = static_cast<char>(i % 251);
    // The explicit length 9 keeps the nul and the "d" behind it; built from the pointer alone, the
    // string would end after seven characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"line ends and a nul", std::string("a\r\nb\n\rc\0d", 9)},
        {"larger than a read step", large},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        Put("Xml/" + name + ".txt", text);
        EXPECT_EQ(resources.LoadText("Xml/" + name), text);
    }
}

TEST_F(ResourcesTest, FindsATextResourceByPathWithoutExtension) {
    Put("Xml/DialyTaskTable.xml", "<Table/>");
    Put("GUI/LoadingUI.txt", "loading");
    Put("deals/OneCard", "no extension");
    EXPECT_EQ(resources.LoadText("Xml/DialyTaskTable"), "<Table/>");
    EXPECT_EQ(resources.LoadText("GUI/LoadingUI"), "loading");
    EXPECT_EQ(resources.LoadText("deals/OneCard"), "no extension");
    EXPECT_TRUE(resources.Exists("Xml/DialyTaskTable"));
}

// The install keeps the deal files gzip-compressed; they read as the text they were, and a
// file cut short is an error, never a shorter deal list.
TEST_F(ResourcesTest, ACompressedResourceReadsAsItsTextAndACutOffOneIsAnError) {
    // The leading number varies from line to line, as i = 1 gives 7919 and i = 14 gives 110866 -
    // 104729 = 6137, so lines missing or out of order would show in the comparison.
    std::string text;
    for (int i = 0; text.size() < 2'500'000; ++i)
        text += std::to_string(i * 7919 % 104729) + ":3:1*12:12:0:0*\n";
    const auto packed = dir.path() / "deals" / "OneCard-RecycleAny-Medium.txt.gz";
    std::filesystem::create_directories(packed.parent_path());
    {
        // gzclose writes out what is still buffered and the gzip trailer, so it has to succeed
        // before the first load. gzwrite returns the count of uncompressed bytes, which is why it
        // is compared with the text's size.
        gzFile out = gzopen(packed.c_str(), "wb9");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(gzwrite(out, text.data(), static_cast<unsigned>(text.size())),
                  static_cast<int>(text.size()));
        ASSERT_EQ(gzclose(out), Z_OK);
    }
    EXPECT_TRUE(resources.Exists("deals/OneCard-RecycleAny-Medium"));
    EXPECT_EQ(resources.LoadText("deals/OneCard-RecycleAny-Medium"), text);

    // Both forms now exist under one resource name. The plain one is removed again below so that
    // the last load reaches the compressed file.
    Put("deals/OneCard-RecycleAny-Medium.txt", "the plain file");
    EXPECT_EQ(resources.LoadText("deals/OneCard-RecycleAny-Medium"), "the plain file")
        << "the plain file comes first";
    std::filesystem::remove(dir.path() / "deals" / "OneCard-RecycleAny-Medium.txt");

    // Half the file still holds a valid start that would unpack, so the test asks for no value at
    // all rather than the part that could be read.
    std::filesystem::resize_file(packed, std::filesystem::file_size(packed) / 2);
    LogCapture log;
    EXPECT_EQ(resources.LoadText("deals/OneCard-RecycleAny-Medium"), std::nullopt);
    EXPECT_TRUE(log.Contains("could not be read"));
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveAClearError) {
    Put("Xml/Real.xml", "x");
    // This file really exists one level above the root, so "../outside" fails because it leaves
    // the root and not because nothing is there. It lies outside the test's own folder and is
    // removed by hand at the end.
    std::ofstream(dir.path().parent_path() / "outside.txt") << "secret";
    for (const char* path :
         {"Xml/Missing", "", "/etc/hostname", "../outside", "Xml/../../outside", "Xml"}) {
        SCOPED_TRACE(path);
        // A new capture for each path, so a message logged for an earlier path cannot satisfy this
        // one.
        LogCapture log;
        EXPECT_EQ(resources.LoadText(path), std::nullopt);
        EXPECT_TRUE(log.Contains("built-in resource \"" + std::string(path) + "\" not found in " +
                                 dir.path().string()));
    }
    std::filesystem::remove(dir.path().parent_path() / "outside.txt");
}

}  // namespace

namespace {

// The assets folder an installed, a moved and a build-tree program each find.
TEST(ResourcesLocateTest, AnInstalledProgramFindsItsAssetsBesideItselfWhereverItWasMoved) {
    TempDir prefix;
    const auto bin = prefix.path() / "moved" / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(prefix.path() / "moved" / Resources::kBesideProgram);
    // A made-up path: Locate is expected to return it unchanged as the last resort. The variable
    // is cleared next, since a value inherited from the caller's environment would decide every
    // result below.
    const std::filesystem::path built = "/nowhere/source/assets";
    ::unsetenv(Resources::kEnvironmentVariable);

    EXPECT_EQ(Resources::Locate(built, bin), prefix.path() / "moved" / Resources::kBesideProgram);
    // A build folder has no share/ beside bin/: the source tree's assets serve.
    EXPECT_EQ(Resources::Locate(built, prefix.path() / "build" / "bin"), built);
    // With no program folder known, the build-time path serves as well.
    EXPECT_EQ(Resources::Locate(built, {}), built);
    // The environment wins over both; an empty value counts as unset.
    ::setenv(Resources::kEnvironmentVariable, "/elsewhere", 1);
    EXPECT_EQ(Resources::Locate(built, bin), "/elsewhere");
    ::setenv(Resources::kEnvironmentVariable, "", 1);
    EXPECT_EQ(Resources::Locate(built, bin), prefix.path() / "moved" / Resources::kBesideProgram);
    ::unsetenv(Resources::kEnvironmentVariable);
}

TEST(ResourcesLocateTest, TheRunningProgramKnowsItsFolder) {
    const auto dir = Resources::ProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
