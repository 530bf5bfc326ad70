/*
 * Checks the settings records the game reads at run time: resource entries found by id, sound
 * lists that decide which clip is played, and the point tracks of the win animation's shapes. The
 * sound tests change the shared record and then ask the audio player what it played last, while
 * the animation tests go from parsing text to the shipped asset and then to the kept instance.
 * Records, services and the installed context are process-wide, so the tests that touch them
 * release them again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "LogCapture.h"
#include "frame/core/AppContext.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/storage/Resources.h"
#include "settings/AnimationSettings.h"
#include "settings/GameSettings.h"
#include "settings/ResSettings.h"
#include "settings/Sound.h"
#include "settings/SoundSettings.h"

using Shell::AnimationSettings;

namespace {

// A new record already holds the ids 0, 2, 4 and 6. The search stops at the first match, so an
// entry appended with the id 0 does not replace "Gold".
TEST(ResSettings, GetResouceFindsTheFirstEntryOfTheIdAndNothingForAnUnknownOne) {
    Shell::ResSettings res;
    for (int id : {0, 2, 4, 6}) {
        const Shell::ResData* r = res.GetResouce(id);
        ASSERT_NE(r, nullptr) << id;
        EXPECT_EQ(r->mID, id);
        EXPECT_FALSE(r->mName.empty());
        EXPECT_FALSE(r->mBigIcon.empty());
    }
    for (int id : {1, 3, 7, 101, -1})
        EXPECT_EQ(res.GetResouce(id), nullptr) << id;
    res.Res.push_back({0, "", "", "second gold", "", ""});
    EXPECT_EQ(res.GetResouce(0)->mName, "Gold");
}

// Which clip a sound plays is the record's: changing the record changes the sound, and a list
// of several clips plays each of them.
class SoundRecordTest : public ::testing::Test {
protected:
    // Runs once before the first fixture, and so before its AudioPlayer, is built. The last
    // argument overwrites a value already in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "none", 1); }
    Platform::AudioPlayer audio;  // silent: clips are made on first use
    Frame::AppContext context;
    SoundRecordTest() {
        context.audio = &audio;
        Frame::AppContext::Install(&context);
        // Effects follow this switch; with it off no clip would be played and LastEffect would not
        // change.
        Shell::GameSettings::Instance().isSoundSet = true;
    }
    // The body runs before audio and context are destroyed, so the services are released while the
    // player they use still exists, and the installed pointer is withdrawn last.
    ~SoundRecordTest() override {
        Shell::Sound::Release();
        Shell::SoundSettings::Release();
        Shell::GameSettings::Release();
        Frame::AppContext::Install(nullptr);
    }
    // Translates a clip id into the number LastEffect reports, so the two can be compared.
    static int Number(::Sound::ClipId clip) {
        return Shell::Sound::Instance().ClipNumber(static_cast<int>(clip));
    }
};

TEST_F(SoundRecordTest, SoundsPlayTheClipsTheRecordNames) {
    Shell::SoundSettings& record = Shell::SoundSettings::Instance();
    Shell::Sound& sound = Shell::Sound::Instance();
    // Changed after the service was obtained: the clip is looked up at each play and not fixed
    // when the service is created.
    record.touchCard = ::Sound::ClipId::CardFlip;
    sound.TouchCard();
    EXPECT_EQ(audio.LastEffect(), Number(::Sound::ClipId::CardFlip));

    record.up = {::Sound::ClipId::Hint, ::Sound::ClipId::Undo};
    std::set<int> heard;
    // If the pick is an even draw between the two clips, 64 plays miss one of them with a chance
    // of 2 in 2^64. The comparison with the exact set also catches a clip from outside the list.
    for (int i = 0; i < 64; ++i) {
        sound.Up();
        heard.insert(audio.LastEffect());
    }
    EXPECT_EQ(heard, (std::set<int>{Number(::Sound::ClipId::Hint), Number(::Sound::ClipId::Undo)}));

    PlatformTest::LogCapture log;
    // An empty list plays nothing and is logged; the last effect stays the one heard before.
    record.claps.clear();
    const int before = audio.LastEffect();
    sound.Claps();
    EXPECT_EQ(audio.LastEffect(), before);
    EXPECT_TRUE(log.Contains("a sound list without clips"));
}

// An unknown shape name is logged and skipped without harm to the others, while a malformed list
// or point refuses the whole text.
TEST(AnimationSettings, ParseTakesPointListsByShapeName) {
    PlatformTest::LogCapture log;
    const auto r = AnimationSettings::Parse(
        R"({"Star":[[0,1],[0.5,0.25]],"Cross4":[],"NoSuchShape":[[1,1]]})");
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->Star.size(), 2u);
    // Both fractions are exact in binary, so comparing floats for equality holds here.
    EXPECT_EQ(r->Star[1], glm::vec2(0.5f, 0.25f));
    EXPECT_TRUE(r->Cross4.empty());
    EXPECT_TRUE(r->HorLine.empty());  // left out
    EXPECT_EQ(r->Find("Star"), &r->Star);
    EXPECT_EQ(r->Find("NoSuchShape"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchShape"));

    for (const char* bad : {"", "[]", "{not json", R"({"Star":{}})", R"({"Star":[[1]]})",
                            R"({"Star":[[1,"2"]]})", R"({"Star":[1,2]})"})
        EXPECT_FALSE(AnimationSettings::Parse(bad).has_value()) << bad;
}

// The shipped tracks: every shape the record names, each a closed polygon inside the dance
// area with sides to run along.
TEST(AnimationSettings, ShippedTracksCoverEveryShapeInsideTheDanceArea) {
    Platform::Resources resources(SOLITAIRE_ASSETS_DIR);
    const auto text = resources.LoadText(AnimationSettings::kAssetName);
    ASSERT_TRUE(text.has_value());
    const auto record = AnimationSettings::Parse(*text);
    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(AnimationSettings::ShapeNames().size(), 81u);
    for (std::string_view shape : AnimationSettings::ShapeNames()) {
        SCOPED_TRACE(std::string(shape));
        const AnimationSettings::Track& t = *record->Find(shape);
        EXPECT_GE(t.size(), 3u);
        double length = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            EXPECT_TRUE(t[i].x >= 0 && t[i].x <= 1 && t[i].y >= 0 && t[i].y <= 1) << "node " << i;
            // The remainder closes the polygon: with three nodes the last side runs from node 2
            // back to node 0.
            const glm::vec2 d = t[(i + 1) % t.size()] - t[i];
            length += std::hypot(d.x, d.y);
        }
        // Nodes that all lie on one spot would pass the checks above but give no side to run
        // along.
        EXPECT_GT(length, 0.1);
    }
}

TEST(AnimationSettings, InstanceIsTheShippedRecordOrNullWithoutTheResource) {
    // This null is not kept: the call after the context is installed loads the record without a
    // Release in between.
    EXPECT_EQ(AnimationSettings::Instance(), nullptr);  // no game running
    Platform::Resources shipped(SOLITAIRE_ASSETS_DIR);
    Frame::AppContext context;
    context.resources = &shipped;
    Frame::AppContext::Install(&context);
    const AnimationSettings* record = AnimationSettings::Instance();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->Star.empty());
    EXPECT_EQ(AnimationSettings::Instance(), record);  // kept

    // The kept record has to go first, or the folder swapped in below would never be read.
    AnimationSettings::Release();
    PlatformTest::LogCapture log;
    Platform::Resources empty(std::filesystem::temp_directory_path() / "no-such-assets");
    context.resources = &empty;
    EXPECT_EQ(AnimationSettings::Instance(), nullptr);
    AnimationSettings::Release();
    Frame::AppContext::Install(nullptr);
}

}  // namespace
