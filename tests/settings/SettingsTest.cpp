/*
 * Checks how the player's settings survive between runs: writing the exact stored text, reading it
 * back, and coping with damaged or out-of-range values. On top of that come the start-up steps
 * that clear the last run's flags and create the name and calendar start, the reset that starts a
 * player over, and the sound service that follows the restored switch. The tests work on the
 * GameSettings singleton and a preferences file in a temporary folder. Many of them patch the text
 * of a fresh record and then look at which fields took the stored value, a default, or what they
 * held before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "calendar/GameProgress.h"
#include "frame/core/AppContext.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/FakeDateTime.h"
#include "platform/device/SystemUrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "settings/GameSettings.h"
#include "settings/PlayerPrefAPI.h"
#include "settings/Sound.h"
#include "sound/Sound.h"

using Shell::GameSettings;
using Shell::PlayerPrefAPI;

namespace {

// Compared as a whole, so the order and spelling of the members count, even where a stored key
// differs from its field, as isComulativeVegasSet does from isCumulativeVegasSet. Other tests
// search it for exact pieces to patch; a piece no longer found makes replace throw out_of_range.
constexpr const char* kFresh =
    R"({"settings":{"isSoundSet":true,"isStandardSet":true,"isVegasSet":false,)"
    R"("isComulativeVegasSet":false,"isOneCardSet":true,"isAutoTapMoveSet":true,)"
    R"("isAutoHintSet":true,"isHandSet":false,"isScoreSet":true,"isMoveTimeSet":false,)"
    R"("isEffectSet":true,"isAutoCompleteSet":true,"isCongratsScreenSet":true,)"
    R"("orientationType":0,"data1":"","data2":"","scoreComulativeVegasOne":0,)"
    R"("scoreComulativeVegasThree":0,"countDeckTurn":0,"moves":"","topScore":"",)"
    R"("gamesPlayed":"","gamesWon":"","winRate":"","shortestTime":"",)"
    R"("currentWinningStreak":"","currentLosingStreak":"","maxWinningStreak":"",)"
    R"("danceCurrentCounter":0,"dealGrade":1,"dealNumber":0,"dealNumberGrade":1}})";

// Gives each test an empty store and, through the releases in the destructor, a GameSettings
// object that no earlier test of this fixture has changed.
class SettingsTest : public ::testing::Test {
protected:
    PlatformTest::TempDir dir;
    // The folder is declared first, so it exists before the store is opened in it and is removed
    // only after the store is closed.
    std::unique_ptr<Platform::Preferences> prefs =
        Platform::Preferences::Open(dir.path() / "prefs.sqlite");
    ~SettingsTest() override {
        GameSettings::Release();
        Shell::Sound::Release();
    }
    // Bound to the instance of this moment. A test that releases the singleton midway has to fetch
    // it anew, as StoredValuesComeBack does.
    GameSettings& s = GameSettings::Instance();
};

TEST_F(SettingsTest, AFreshInstallStoresTheExactRecord) {
    ASSERT_TRUE(PlayerPrefAPI::Set(*prefs));
    EXPECT_EQ(prefs->GetString("Setting"), kFresh);
}

TEST_F(SettingsTest, StoredValuesComeBack) {
    // Each switch set here is the opposite of its value in kFresh, so a read that merely gave the
    // defaults would not pass.
    s.isSoundSet = false;
    s.isVegasSet = true;
    s.isStandardSet = false;
    s.isCumulativeVegasSet = true;
    s.isOneCardSet = false;
    s.isHandSet = true;
    s.isAutoCompleteSet = false;
    s.orientationType = GameSettings::OrientationType::LandSpace;
    s.calendarData = {"deal", "solution"};
    s.scoreComulativeVegasOne = -52;
    s.scoreComulativeVegasThree = 17;
    s.countDeckTurn = 3;
    s.danceCurrentCounter = 4;
    s.SetDealGrade(GameSettings::DealGrade::Hard);
    s.dealNumber = 321;
    s.dealNumberGrade = GameSettings::DealGrade::Easy;
    ASSERT_TRUE(PlayerPrefAPI::Set(*prefs));
    // Drops the values in memory, so whatever is read below must come from the store.
    GameSettings::Release();
    PlayerPrefAPI::Get(*prefs);
    const GameSettings& r = GameSettings::Instance();
    EXPECT_EQ(r.GetDealGrade(), GameSettings::DealGrade::Hard);
    EXPECT_EQ(r.dealNumber, 321);
    EXPECT_EQ(r.dealNumberGrade, GameSettings::DealGrade::Easy);
    EXPECT_FALSE(r.isSoundSet);
    EXPECT_TRUE(r.isVegasSet);
    EXPECT_FALSE(r.isStandardSet);
    EXPECT_TRUE(r.isCumulativeVegasSet);
    EXPECT_FALSE(r.isOneCardSet);
    EXPECT_TRUE(r.isHandSet);
    EXPECT_FALSE(r.isAutoCompleteSet);
    EXPECT_EQ(r.orientationType, GameSettings::OrientationType::LandSpace);
    EXPECT_EQ(r.calendarData[0], "deal");
    EXPECT_EQ(r.calendarData[1], "solution");
    EXPECT_EQ(r.scoreComulativeVegasOne, -52);
    EXPECT_EQ(r.scoreComulativeVegasThree, 17);
    EXPECT_EQ(r.countDeckTurn, 3);
    EXPECT_EQ(r.danceCurrentCounter, 4);
}

// Reading an empty store resets only part of the record: the sound switch returns to its default,
// while the orientation, the deck count and the auto-complete switch keep what the object held.
TEST_F(SettingsTest, FirstRunTakesTheDefaultsAndKeepsTheShippedValues) {
    s.isSoundSet = false;
    s.orientationType = GameSettings::OrientationType::Auto;
    s.countDeckTurn = 2;
    s.isAutoCompleteSet = false;
    PlayerPrefAPI::Get(*prefs);
    EXPECT_TRUE(s.isSoundSet);
    EXPECT_EQ(s.orientationType, GameSettings::OrientationType::Auto) << "no shape chosen yet";
    EXPECT_EQ(s.countDeckTurn, 2);
    EXPECT_FALSE(s.isAutoCompleteSet);
    EXPECT_FALSE(prefs->HasKey("Setting"));  // nothing written until someone saves
}

TEST_F(SettingsTest, AnUnknownOrientationLeavesTheCurrentOne) {
    std::string text = kFresh;
    // The 19 is the length of the piece replaced, quotes and colon included. The patches in the
    // other tests count the same way and must change along with the piece.
    text.replace(text.find("\"orientationType\":0"), 19, "\"orientationType\":7");
    prefs->SetString("Setting", text);
    s.orientationType = GameSettings::OrientationType::LandSpace;
    PlayerPrefAPI::Get(*prefs);
    EXPECT_EQ(s.orientationType, GameSettings::OrientationType::LandSpace);
}

// The two fields fall back differently: a bad grade leaves the grade in use, here Easy, while a
// bad deal number becomes 0 and does not keep the 12.
TEST_F(SettingsTest, AGradeOrDealNumberOutOfRangeIsNotTaken) {
    std::string text = kFresh;
    text.replace(text.find("\"dealGrade\":1"), 13, "\"dealGrade\":5");
    text.replace(text.find("\"dealNumber\":0"), 14, "\"dealNumber\":-4");
    prefs->SetString("Setting", text);
    s.SetDealGrade(GameSettings::DealGrade::Easy);
    s.dealNumber = 12;
    PlayerPrefAPI::Get(*prefs);
    EXPECT_EQ(s.GetDealGrade(), GameSettings::DealGrade::Easy);
    EXPECT_EQ(s.dealNumber, 0);
}

// Patches one number at a time into a fresh record. A value that is negative where it must not be,
// too large, fractional, null or quoted gives 0 in its own field, and the limits are exact: a
// dance counter of 30 is taken and 31 is not.
TEST_F(SettingsTest, StoredNumbersOutsideTheirRangeResetOnlyTheirOwnField) {
    struct Case {
        const char* member;
        const char* stored;
        // Pointer to the member under test, so one loop can read whichever field the row names.
        int GameSettings::*field;
        int expected;
    };
    const Case cases[] = {
        // A negative count of passes would lift Vegas' recycle limit.
        {"countDeckTurn", "-1", &GameSettings::countDeckTurn, 0},
        {"countDeckTurn", "2147483647", &GameSettings::countDeckTurn, 0},
        {"countDeckTurn", "2", &GameSettings::countDeckTurn, 2},
        {"countDeckTurn", "1.5", &GameSettings::countDeckTurn, 0},
        {"scoreComulativeVegasOne", "-1e300", &GameSettings::scoreComulativeVegasOne, 0},
        {"scoreComulativeVegasOne", "-2147483648", &GameSettings::scoreComulativeVegasOne, 0},
        {"scoreComulativeVegasOne", "-1073741823", &GameSettings::scoreComulativeVegasOne,
         -1073741823},
        {"scoreComulativeVegasThree", "9223372036854775807",
         &GameSettings::scoreComulativeVegasThree, 0},
        {"scoreComulativeVegasThree", "null", &GameSettings::scoreComulativeVegasThree, 0},
        {"danceCurrentCounter", "31", &GameSettings::danceCurrentCounter, 0},
        {"danceCurrentCounter", "30", &GameSettings::danceCurrentCounter, 30},
        {"danceCurrentCounter", "\"3\"", &GameSettings::danceCurrentCounter, 0},
        {"dealNumber", "1e300", &GameSettings::dealNumber, 0},
        {"dealNumber", "18446744073709551615", &GameSettings::dealNumber, 0},
        {"dealNumber", "700", &GameSettings::dealNumber, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.stored);
        std::string text = kFresh;
        const std::string from = std::string("\"") + c.member + "\":";
        // Just past the colon. The quote and colon in the search text keep dealNumber from
        // matching dealNumberGrade.
        const auto at = text.find(from) + from.size();
        // The old value ends at the next comma or closing brace, whichever comes first, so the
        // last member of the record could be patched too. For "countDeckTurn":0 exactly one
        // character is replaced.
        text.replace(at, text.find_first_of(",}", at) - at, c.stored);
        text.replace(text.find("\"data1\":\"\""), 10, "\"data1\":\"deal\"");
        prefs->SetString("Setting", text);
        // 5 is not among the expected results, so a 0 afterwards shows that the field was reset
        // and not simply left alone.
        s.countDeckTurn = s.scoreComulativeVegasOne = s.scoreComulativeVegasThree = 5;
        s.danceCurrentCounter = s.dealNumber = 5;
        // Off beforehand, so finding it on proves that the rest of the record was read in spite of
        // the bad number.
        s.isSoundSet = false;
        PlayerPrefAPI::Get(*prefs);
        EXPECT_EQ(s.*c.field, c.expected);
        // The rest of the record is taken: a flag and the deal pair beside the bad number.
        EXPECT_TRUE(s.isSoundSet);
        EXPECT_EQ(s.calendarData[0], "deal");
        ASSERT_TRUE(PlayerPrefAPI::ParseSetting(text)) << "the deal pair is lost with it";
    }
}

// When the text as a whole is unusable, through broken syntax, a wrong root, a settings member
// that is missing or a list, or too deep nesting, the defaults apply and an error is logged. One
// bad value inside a good record is treated far more mildly, as the next test shows.
TEST_F(SettingsTest, UnreadableStoredTextGivesTheDefaultsAndAnError) {
    for (const char* text :
         {"{not json", "[]", R"({"other":{}})", R"({"settings":[]})",
          // Deeper than any record of ours: refused before anything copies it.
          "{\"settings\":{\"x\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
          "[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}}"}) {
        PlatformTest::LogCapture log;
        prefs->SetString("Setting", text);
        // Both switches are set against their defaults, so the checks see a reset and not old
        // values.
        s.isSoundSet = false;
        s.isHandSet = true;
        PlayerPrefAPI::Get(*prefs);
        EXPECT_TRUE(s.isSoundSet) << text;
        EXPECT_FALSE(s.isHandSet) << text;
        EXPECT_TRUE(log.Contains("error: the stored settings do not parse")) << text;
        EXPECT_EQ(prefs->GetString("Setting"), text);  // kept for inspection until a save
    }
}

// One value of the wrong kind ("loud" for a switch, a number for the deal line) used to reset
// every setting: each member is read on its own and the bad one keeps its field as it is.
TEST_F(SettingsTest, OneBadValueCostsOnlyItsOwnSetting) {
    std::string text = kFresh;
    text.replace(text.find("\"isSoundSet\":true"), 17, "\"isSoundSet\":\"loud\"");
    text.replace(text.find("\"isHandSet\":false"), 17, "\"isHandSet\":true");
    text.replace(text.find("\"data1\":\"\""), 10, "\"data1\":\"deal\"");
    text.replace(text.find("\"data2\":\"\""), 10, "\"data2\":12");
    prefs->SetString("Setting", text);
    // The default is on. Off afterwards therefore means that the unreadable value left the field
    // alone and did not reset it.
    s.isSoundSet = false;
    s.isHandSet = false;
    PlayerPrefAPI::Get(*prefs);
    EXPECT_FALSE(s.isSoundSet) << "the bad switch keeps what it held";
    EXPECT_TRUE(s.isHandSet) << "the switch beside it was lost";
    EXPECT_EQ(s.calendarData[0], "deal");
    EXPECT_EQ(s.calendarData[1], "");
}

// The two match strings have separate keys, so writing the second leaves the first as it was.
TEST_F(SettingsTest, MatchSaveStringsAreEmptyUntilStored) {
    EXPECT_EQ(PlayerPrefAPI::LoadDataInMatch(*prefs), "");
    PlayerPrefAPI::SaveDataInMatch(*prefs, "steps");
    PlayerPrefAPI::SaveDataUserClickCard(*prefs, "cards");
    EXPECT_EQ(PlayerPrefAPI::LoadDataInMatch(*prefs), "steps");
    EXPECT_EQ(PlayerPrefAPI::LoadDataUserClickCard(*prefs), "cards");
}

// The start-up side: settings restored, run-time flags cleared, name and calendar start made.
class GameProgressTest : public SettingsTest {
protected:
    Platform::HeadlessRunner runner;
    Platform::FakeDateTime dates{0};
    Platform::DataFolder data{dir.path()};
    Platform::SystemUrlOpener opener;
    // Built from references to the members above and to the runner's engine, so it must be
    // declared after them, and progress after it.
    Platform::DeviceServices device{data, dates, opener, runner.engine()};
    GameProgress progress{*prefs, device};
};

TEST_F(GameProgressTest, StartUpClearsTheChallengeOfTheLastRun) {
    // Stored first, so the start-up really reads a challenge back and has to clear it after the
    // restore; the flags below are set in memory only.
    s.calendarData = {"x", "y"};
    ASSERT_TRUE(PlayerPrefAPI::Set(*prefs));
    s.isCalendarGame = s.isGameWon = s.isGameStarted = s.isMenu = s.isCriticalChanges = true;
    s.calendarGameDay = 3;
    s.calendarTryEarnPoints = 9;
    progress.InitPlayerPref();
    EXPECT_EQ(s.calendarData[0], "");
    EXPECT_EQ(s.calendarData[1], "");
    EXPECT_FALSE(s.isCalendarGame || s.isGameWon || s.isGameStarted || s.isMenu ||
                 s.isCriticalChanges);
    EXPECT_EQ(s.calendarGameDay, 0);
    EXPECT_EQ(s.calendarTryEarnPoints, 0);
    EXPECT_EQ(s.deviceUniqueIdentifier, device.DeviceId());
}

TEST_F(GameProgressTest, ClearStartsThePlayerOverButKeepsTheStoreAndTheDeploymentSettings) {
    prefs->SetString("Name", "Old");
    prefs->SetInt("04032020", 1);
    prefs->Flush();
    ASSERT_TRUE(data.WriteTextAtomic("PlayerData.dat", "{}"));
    // The second write turns the first content into PlayerData.dat.bak. Without it, the check that
    // the backup is gone would prove nothing.
    ASSERT_TRUE(data.WriteTextAtomic("PlayerData.dat", "{\"a\":1}"));  // leaves a backup
    ASSERT_TRUE(data.WriteTextAtomic("solitaire.conf", "install_status = Organic\n"));
    s.isVegasSet = true, s.isOneCardSet = false, s.scoreComulativeVegasOne = 300;
    s.deviceUniqueIdentifier = device.DeviceId();  // as the start-up left it

    // Given the data folder as a third argument, unlike the fixture's progress object, because the
    // reset has to delete the player's file and its backup as well.
    GameProgress(*prefs, device, &data).Clear();

    EXPECT_FALSE(prefs->HasKey("04032020"));
    // The old name is replaced by a generated one: "ID" and the first ten characters of the device
    // id.
    EXPECT_EQ(prefs->GetString("Name"), "ID" + device.DeviceId().substr(0, 10));
    EXPECT_FALSE(data.Exists("PlayerData.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "PlayerData.dat.bak"));
    // Deployment settings lie in the same folder, so the folder must not be emptied wholesale.
    EXPECT_TRUE(data.Exists("solitaire.conf"));
    EXPECT_FALSE(s.isVegasSet);
    EXPECT_TRUE(s.isOneCardSet);
    EXPECT_EQ(s.scoreComulativeVegasOne, 0);
    EXPECT_EQ(s.startDay, 1);
    EXPECT_EQ(s.startMonth, 11);
    EXPECT_EQ(s.startYear, 2019);
    // The store was not removed under itself: it still takes writes and keeps them.
    prefs->SetInt("after", 7);
    ASSERT_TRUE(prefs->Flush());
    // Opening the path a second time shows that the write reached the file at that place. Had the
    // file been deleted under the open store, the write would have gone into a file that no path
    // leads to any more.
    EXPECT_EQ(Platform::Preferences::Open(dir.path() / "prefs.sqlite")->GetInt("after"), 7);
}

// The calendar starts one month before today, stored as year:month:day without leading zeros: 15
// April 2020 gives 2020:3:15, and January steps back into December of the year before.
TEST_F(GameProgressTest, NameAndCalendarStartAreMadeOnceAndReadBack) {
    struct Case {
        Platform::LocalDateTime today;
        const char* stored;
        int year, month, day;
    };
    const Case cases[] = {
        {{2020, 4, 15}, "2020:3:15", 2020, 3, 15},
        {{2021, 1, 9}, "2020:12:9", 2020, 12, 9},
        {{2020, 3, 31}, "2020:2:31", 2020, 2, 31},  // the day is not checked
    };
    for (const auto& c : cases) {
        // Name and start date are created only when absent, so each row needs an empty store.
        prefs->DeleteAll();
        dates.SetLocalNow(c.today);
        progress.InitPlayerPref();
        progress.InitNamePref();
        progress.InitCalendarPref();
        EXPECT_EQ(prefs->GetString("StartCallendarDate"), c.stored);
        EXPECT_EQ(s.startYear, c.year);
        EXPECT_EQ(s.startMonth, c.month);
        EXPECT_EQ(s.startDay, c.day);
        EXPECT_EQ(s.playerName, "ID" + device.DeviceId().substr(0, 10));
    }
    // From here on both values exist. The stored name wins, and the start stays in 2020 from the
    // last row although today is now in 2030.
    prefs->SetString("Name", "Ace");
    dates.SetLocalNow({2030, 6, 1});
    progress.InitNamePref();
    progress.InitCalendarPref();
    EXPECT_EQ(s.playerName, "Ace");
    EXPECT_EQ(s.startYear, 2020);
}

// The sound service over a silent audio player (the tests name no audio driver): what the game
// asks to play is what we check.
class SoundTest : public GameProgressTest {
protected:
    Platform::AudioPlayer audio;
    Frame::AppContext context;
    SoundTest() {
        context.audio = &audio;
        Frame::AppContext::Install(&context);
    }
    // The body runs before context is destroyed, so the installed pointer is withdrawn while it
    // still points to a live object.
    ~SoundTest() override { Frame::AppContext::Install(nullptr); }
};

TEST_F(SoundTest, EffectsFollowTheSoundSettingAndTheMusicStartsOnceUntilStartUpStopsIt) {
    s.isSoundSet = false;
    // The switch must be stored as off, because InitPlayerPref restores the settings from the
    // store and would otherwise turn the sound back on.
    ASSERT_TRUE(PlayerPrefAPI::Set(*prefs));
    Shell::Sound& sound = Shell::Sound::Instance();
    EXPECT_TRUE(sound.IsMusicOn());  // the sound object's first enabling starts it
    progress.InitPlayerPref();
    EXPECT_FALSE(sound.IsMusicOn());
    sound.TouchCard();
    // -1 means that no effect has been played so far.
    EXPECT_EQ(audio.LastEffect(), -1);

    // Takes effect at the next call, without a save or a new start.
    s.isSoundSet = true;
    // Pairs each call with the clip it must play by default. LastEffect holds only the latest
    // clip, so the loop compares after every single call.
    const std::pair<void (Shell::Sound::*)(), ::Sound::ClipId> effects[] = {
        {&Shell::Sound::TouchCard, ::Sound::ClipId::CardTouch},
        {&Shell::Sound::MissCard, ::Sound::ClipId::Miss},
        {&Shell::Sound::Up, ::Sound::ClipId::Up},
        {&Shell::Sound::Down, ::Sound::ClipId::Down},
        {&Shell::Sound::Win, ::Sound::ClipId::Win},
        {&Shell::Sound::Claps, ::Sound::ClipId::Claps},
        {&Shell::Sound::CardFound, ::Sound::ClipId::CardFound},
        {&Shell::Sound::HintCard, ::Sound::ClipId::Hint},
        {&Shell::Sound::UndoCard, ::Sound::ClipId::Undo},
        {&Shell::Sound::ButtonClick, ::Sound::ClipId::ButtonClick},
        {&Shell::Sound::StartNew, ::Sound::ClipId::Shuffle},
    };
    for (const auto& [play, clip] : effects) {
        (sound.*play)();
        EXPECT_EQ(audio.LastEffect(), sound.ClipNumber(static_cast<int>(clip)))
            << ::Sound::ClipName(clip);
    }
    const int before = audio.LastEffect();
    // A static hook that outlives this test, which is why it is set back to answer true as soon as
    // the two calls are made, ahead of the check.
    Shell::Sound::matchLoaded = [] { return false; };  // a match still being restored
    sound.StartNew();
    sound.Shift();
    Shell::Sound::matchLoaded = [] { return true; };
    EXPECT_EQ(audio.LastEffect(), before);
}

}  // namespace
