/*
 * Checks how the skin catalogue is parsed, what the shipped asset must contain and how the loaded
 * record is kept. Parse turns text into a record or into nothing, and Load adds reading the asset
 * and remembering the outcome. That outcome is shared by the whole process, so the loading test
 * releases it before and after its work.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LogCapture.h"
#include "frame/core/AppContext.h"
#include "platform/storage/Resources.h"
#include "settings/ImageSettings.h"

namespace {

using Shell::ImageSettings;

// Lists and members may be missing and then stay empty or at their defaults, but a wrong type is
// not forgiven.
TEST(ImageSettings, ParseReadsTheListsAndRefusesWrongShapes) {
    const auto r = ImageSettings::Parse(R"({
        "cardbackHiResolurions": [{"mIcon": "b/0", "mName": "Ruby", "mDes": "Red.", "mPrice": 800}],
        "cardFaceGroups": [{"nameGroup": "Classic"}],
        "backgrounds": [{"mName": "Felt"}]})");
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->cardbackHiResolurions.size(), 1u);
    EXPECT_EQ(r->cardbackHiResolurions[0].mIcon, "b/0");
    EXPECT_EQ(r->cardbackHiResolurions[0].mPrice, 800);
    EXPECT_EQ(r->cardFaceGroups.at(0).nameGroup, "Classic");
    EXPECT_EQ(r->backgrounds.at(0).mPrice, 0) << "a member left out keeps its default";
    EXPECT_TRUE(r->cardFacesIcons.empty() && r->backgroundPortraits.empty());

    // One wrong shape at any depth refuses the whole text: the root, a list that is an object, an
    // entry that is a number, or a single member of the wrong type.
    for (const char* bad : {
             "[]",
             "not json",
             R"({"backgrounds": {}})",
             R"({"backgrounds": [3]})",
             R"({"backgrounds": [{"mPrice": "cheap"}]})",
             R"({"cardFaceGroups": [{"nameGroup": 1}]})",
         })
        EXPECT_FALSE(ImageSettings::Parse(bad).has_value()) << bad;
}

// The shipped catalogue: at least 7 backs, 4 face sets and 6 tables, each table in both
// orientations under the same name, every skin named, described, priced and with its own
// picture.
TEST(ImageSettings, TheShippedCatalogueOffersEverySkinInFull) {
    Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
    const auto text = resources.LoadText(ImageSettings::kAssetName);
    ASSERT_TRUE(text.has_value());
    const auto r = ImageSettings::Parse(*text);
    ASSERT_TRUE(r.has_value());
    EXPECT_GE(r->cardbackHiResolurions.size(), 7u);
    EXPECT_GE(r->cardFacesIcons.size(), 4u);
    EXPECT_EQ(r->cardFaceGroups.size(), r->cardFacesIcons.size());
    EXPECT_GE(r->backgrounds.size(), 6u);
    // Must hold before the loop below, which uses one index for both lists.
    ASSERT_EQ(r->backgroundPortraits.size(), r->backgrounds.size());
    // One set across all four lists, so a table's two orientations need different pictures as
    // well.
    std::set<std::string> icons;
    for (const auto* list :
         {&r->cardbackHiResolurions, &r->cardFacesIcons, &r->backgrounds, &r->backgroundPortraits})
        for (const Shell::SkinData& skin : *list) {
            EXPECT_FALSE(skin.mName.empty() || skin.mDes.empty() || skin.mIcon.empty());
            EXPECT_GT(skin.mPrice, 0) << skin.mName;
            EXPECT_TRUE(icons.insert(skin.mIcon).second) << "shared picture " << skin.mIcon;
        }
    for (std::size_t i = 0; i < r->backgrounds.size(); ++i)
        EXPECT_EQ(r->backgrounds[i].mName, r->backgroundPortraits[i].mName);
    // Icons and groups belong together by position, so reordering one list alone breaks the
    // pairing.
    for (std::size_t i = 0; i < r->cardFacesIcons.size(); ++i)
        EXPECT_EQ(r->cardFacesIcons[i].mName, r->cardFaceGroups[i].nameGroup);
}

TEST(ImageSettings, AMissingCatalogueIsReportedAndOffersNothing) {
    ImageSettings::Release();
    PlatformTest::LogCapture log;
    Platform::Resources empty(std::filesystem::temp_directory_path() / "no-such-assets");
    EXPECT_EQ(ImageSettings::Load(empty), nullptr);
    EXPECT_TRUE(log.Contains("Asset can't found"));
    Platform::Resources shipped(SOLITAIRE_ASSETS_DIR);
    // A failed load is remembered too: without a Release the valid folder is not even tried.
    EXPECT_EQ(ImageSettings::Load(shipped), nullptr) << "the first answer is kept";
    ImageSettings::Release();
    EXPECT_NE(ImageSettings::Load(shipped), nullptr);
    // Leaves nothing loaded for tests that run later in the same process.
    ImageSettings::Release();
}

}  // namespace
