#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../ui/UiFixture.h"
#include "TempDir.h"
#include "frame/core/AppContext.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "settings/GameSettings.h"
#include "settings/Sound.h"
#include "settings/SoundButton.h"
#include "settings/SoundLibrary.h"
#include "settings/SoundLocator.h"
#include "settings/SoundSettings.h"
#include "sound/ClipCache.h"

using ::Sound::ClipId;

namespace {

// A tiny clip that tells which id it was made for.
::Sound::Clip FakeClip(ClipId id) {
    const int n = static_cast<int>(id);
    return ::Sound::Clip(22050, n == static_cast<int>(ClipId::Music) ? 2 : 1,
                         std::vector<std::int16_t>(40 + 2 * n, static_cast<std::int16_t>(n + 1)));
}

std::vector<ClipId> AllClips() {
    std::vector<ClipId> all;
    for (int i = 0; i < ::Sound::CLIP_COUNT; ++i)
        all.push_back(static_cast<ClipId>(i));
    return all;
}

// Stands in for the synthesiser: counts what it renders and, while closed, holds the worker
// (as the seconds of the real music loop would) until opened or a generous time-out.
class FakeRenderer {
public:
    // Like the music loop, gives up with an empty clip once cancelled.
    ::Sound::Clip operator()(ClipId id, const Shell::SoundLibrary::Cancelled& cancelled) {
        std::unique_lock lock(mutex_);
        ++entered_;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!open_ && std::chrono::steady_clock::now() < limit) {
            if (cancelled && cancelled()) return {};
            opened_.wait_for(lock, std::chrono::milliseconds(1));
        }
        rendered_.push_back(id);
        return FakeClip(id);
    }
    void Close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    // Renders begun, finished or not.
    int entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    std::vector<ClipId> rendered() {
        std::lock_guard lock(mutex_);
        return rendered_;
    }
    Shell::SoundLibrary::Render AsRender() {
        return [this](ClipId id, const Shell::SoundLibrary::Cancelled& cancelled) {
            return (*this)(id, cancelled);
        };
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
    int entered_ = 0;
    std::vector<ClipId> rendered_;
};

// Every single changed byte and every cut is caught, so a torn or damaged file is never played.
TEST(ClipCache, StoredClipComesBackAndAnyDamageIsRefused) {
    const ::Sound::Clip clip = FakeClip(ClipId::Hint);
    const std::string bytes = ::Sound::EncodeCachedClip(ClipId::Hint, clip);
    const auto back = ::Sound::DecodeCachedClip(ClipId::Hint, bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Samples(), clip.Samples());
    EXPECT_EQ(back->SampleRate(), clip.SampleRate());
    EXPECT_EQ(back->Channels(), clip.Channels());

    EXPECT_FALSE(::Sound::DecodeCachedClip(ClipId::Undo, bytes)) << "another clip's file";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x10);
        EXPECT_FALSE(::Sound::DecodeCachedClip(ClipId::Hint, damaged)) << "byte " << i;
    }
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(::Sound::DecodeCachedClip(ClipId::Hint, bytes.substr(0, n))) << "cut " << n;
    EXPECT_FALSE(::Sound::DecodeCachedClip(ClipId::Hint, bytes + "x")) << "trailing byte";
    EXPECT_FALSE(::Sound::DecodeCachedClip(
        ClipId::Hint, ::Sound::EncodeCachedClip(ClipId::Hint, ::Sound::Clip())))
        << "no samples";
}

// The library over a cache folder in the states a player's folder can be in.
TEST(SoundLibrary, RendersOnlyWhatTheCacheDoesNotHoldIntactAndStoresIt) {
    struct Case {
        const char* name;
        // Changes the folder after a full first run.
        void (*spoil)(Platform::DataFolder& folder);
        std::vector<ClipId> rendered;
    };
    const std::string hint = ::Sound::CacheFileName(ClipId::Hint);
    const Case cases[] = {
        {"nothing stored yet",
         [](Platform::DataFolder& f) {
             for (ClipId id : AllClips())
                 f.Remove(::Sound::CacheFileName(id));
         },
         AllClips()},
        {"all stored by this version", [](Platform::DataFolder&) {}, {}},
        {"one file damaged",
         [](Platform::DataFolder& f) {
             const std::string name = ::Sound::CacheFileName(ClipId::Hint);
             std::string bytes = f.ReadText(name);
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
             ASSERT_TRUE(f.WriteTextAtomic(name, bytes));
         },
         {ClipId::Hint}},
        {"one file cut short",
         [](Platform::DataFolder& f) {
             const std::string name = ::Sound::CacheFileName(ClipId::Music);
             ASSERT_TRUE(f.WriteTextAtomic(name, f.ReadText(name).substr(0, 50)));
         },
         {ClipId::Music}},
        {"one file of another synthesiser version",
         [](Platform::DataFolder& f) {
             const std::string name = ::Sound::CacheFileName(ClipId::Win);
             std::string bytes = f.ReadText(name);
             bytes[4] = static_cast<char>(bytes[4] + 1);  // the version's low byte
             ASSERT_TRUE(f.WriteTextAtomic(name, bytes));
         },
         {ClipId::Win}},
        {"another clip's file under a name",
         [](Platform::DataFolder& f) {
             ASSERT_TRUE(f.WriteTextAtomic(::Sound::CacheFileName(ClipId::Up),
                                           f.ReadText(::Sound::CacheFileName(ClipId::Down))));
         },
         {ClipId::Up}},
    };
    PlatformTest::TempDir dir;
    Platform::DataFolder folder(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            FakeRenderer first;
            Shell::SoundLibrary(AllClips(), first.AsRender(), dir.path()).WaitUntilDone();
        }
        c.spoil(folder);
        FakeRenderer renderer;
        Shell::SoundLibrary library(AllClips(), renderer.AsRender(), dir.path());
        library.WaitUntilDone();
        EXPECT_EQ(renderer.rendered(), c.rendered);
        auto finished = library.TakeFinished();
        ASSERT_EQ(finished.size(), AllClips().size());
        for (const auto& [id, clip] : finished) {
            EXPECT_EQ(clip.Samples(), FakeClip(id).Samples()) << ::Sound::ClipName(id);
            // What was rendered again is stored again, intact, with no backup copy beside it.
            EXPECT_TRUE(::Sound::DecodeCachedClip(id, folder.ReadText(::Sound::CacheFileName(id))))
                << ::Sound::ClipName(id);
        }
        EXPECT_TRUE(library.TakeFinished().empty());
        EXPECT_EQ(folder.ReadBackupText(hint), "");
    }
}

TEST(SoundLibrary, WithoutAFolderRendersEverythingAndStoresNothing) {
    FakeRenderer renderer;
    Shell::SoundLibrary library({ClipId::Up, ClipId::Music}, renderer.AsRender(), {});
    library.WaitUntilDone();
    EXPECT_EQ(renderer.rendered(), (std::vector<ClipId>{ClipId::Up, ClipId::Music}));
    EXPECT_EQ(library.TakeFinished().size(), 2u);
}

// Closing the game during the first run's long render must not wait for it, nor keep the
// half-made clip.
TEST(SoundLibrary, QuittingWhileAClipIsBeingMadeCancelsItAndKeepsNothing) {
    PlatformTest::TempDir dir;
    FakeRenderer renderer;
    renderer.Close();
    {
        Shell::SoundLibrary library(AllClips(), renderer.AsRender(), dir.path());
        while (renderer.entered() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }  // would wait for the 20 s time-out if the render were not told
    EXPECT_TRUE(renderer.rendered().empty());
    EXPECT_FALSE(
        Platform::DataFolder(dir.path()).Exists(::Sound::CacheFileName(ClipId::CardTouch)));
}

TEST(SoundLibrary, TheMusicLoopGivesUpWhenCancelled) {
    int asked = 0;
    const ::Sound::Clip clip = ::Sound::MakeClip(ClipId::Music, [&] { return ++asked > 2; });
    EXPECT_TRUE(clip.Samples().empty());
    EXPECT_EQ(asked, 3);
}

// The sound service over a player on SDL's dummy device (an audible player without a sound
// card), with the clips from the fake renderer and the cache in a folder of its own.
class AudibleSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    static void TearDownTestSuite() { setenv("SDL_AUDIODRIVER", "none", 1); }

    PlatformTest::TempDir dir;
    Platform::HeadlessRunner runner;
    Platform::DataFolder data{dir.path()};
    Platform::AudioPlayer audio;
    Frame::AppContext context;
    FakeRenderer renderer;

    AudibleSoundTest() {
        context.engine = &runner.engine();
        context.data = &data;
        context.audio = &audio;
        Frame::AppContext::Install(&context);
        Shell::Sound::render = renderer.AsRender();
        Shell::GameSettings::Instance().isSoundSet = true;
    }
    ~AudibleSoundTest() override {
        renderer.Open();
        Shell::Sound::Release();
        Shell::Sound::render = ::Sound::MakeClip;
        Shell::GameSettings::Release();
        Frame::AppContext::Install(nullptr);
    }
    // Waits (in real time: the worker writes the cache) until every clip is made, then runs a
    // frame, which hands them over.
    bool RunUntilPrepared(Shell::Sound& sound) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (sound.Preparing() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !sound.Preparing() && runner.RunFrames(1) == 1;
    }
};

TEST_F(AudibleSoundTest, ClipsArriveWithoutHoldingTheGameAndUntilThenPlayNothing) {
    ASSERT_FALSE(audio.IsSilent()) << audio.SilentReason();
    renderer.Close();
    Shell::Sound& sound = Shell::Sound::Instance();  // returns while nothing is rendered
    EXPECT_TRUE(sound.Preparing());
    EXPECT_TRUE(sound.IsMusicOn());
    sound.TouchCard();
    runner.RunFrames(3);
    EXPECT_EQ(audio.LastEffect(), -1);
    EXPECT_FALSE(audio.IsMusicPlaying());

    renderer.Open();
    ASSERT_TRUE(RunUntilPrepared(sound));
    // The frames hand the clips over: the music, on since the sound was made, starts by itself.
    EXPECT_TRUE(audio.IsMusicPlaying());
    sound.TouchCard();
    EXPECT_GE(sound.ClipNumber(static_cast<int>(ClipId::CardTouch)), 0);
    EXPECT_EQ(audio.LastEffect(), sound.ClipNumber(static_cast<int>(ClipId::CardTouch)));
}

TEST_F(AudibleSoundTest, MusicSwitchedOffBeforeItsClipArrivesStaysOff) {
    renderer.Close();
    Shell::Sound& sound = Shell::Sound::Instance();
    sound.CloseBGM();
    renderer.Open();
    ASSERT_TRUE(RunUntilPrepared(sound));
    EXPECT_FALSE(audio.IsMusicPlaying());
    sound.OpenBGM();
    EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(AudibleSoundTest, TheNextRunTakesItsClipsFromTheDataFolder) {
    ASSERT_TRUE(RunUntilPrepared(Shell::Sound::Instance()));
    EXPECT_EQ(renderer.rendered().size(), AllClips().size());
    Shell::Sound::Release();
    Shell::Sound& again = Shell::Sound::Instance();
    ASSERT_TRUE(RunUntilPrepared(again));
    EXPECT_EQ(renderer.rendered().size(), AllClips().size());  // nothing rendered again
    again.Win();
    EXPECT_EQ(audio.LastEffect(), again.ClipNumber(static_cast<int>(ClipId::Win)));
    EXPECT_TRUE(audio.IsMusicPlaying());
}

// The sound object: there from the sound's first use, across scene loads, at the origin.
TEST_F(AudibleSoundTest, SoundObjectOutlivesASceneLoadStartedInTheFrameItWasMade) {
    Platform::Engine& engine = runner.engine();
    engine.scenes().Register("Next", [](Platform::Engine& e) { e.CreateObject("NextRoot"); });
    Shell::Sound::Instance();
    engine.scenes().LoadScene("Next");
    runner.RunFrames(2);
    ASSERT_EQ(engine.scenes().activeScene(), "Next");
    Platform::GameObject* object = engine.Find(Shell::Sound::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<Shell::SoundLocator>(), nullptr);
    Shell::Sound::Release();
    runner.RunFrames(1);
    EXPECT_EQ(engine.Find(Shell::Sound::kObjectName), nullptr);  // no second one left behind
}

}  // namespace

namespace Platform::UI {
namespace {

// A SoundButton beside a Button on one object: the press sounds and the button still clicks.
// The player is silent (no audio driver in these tests); what was asked is what counts.
class SoundButtonTest : public UiTest {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "none", 1); }

    Platform::AudioPlayer audio;
    Frame::AppContext context;
    void SetUp() override {
        UiTest::SetUp();
        context.audio = &audio;
        Frame::AppContext::Install(&context);
        Shell::GameSettings::Instance().isSoundSet = true;
    }
    void TearDown() override {
        Shell::Sound::Release();
        Shell::GameSettings::Release();
        Frame::AppContext::Install(nullptr);
        UiTest::TearDown();
    }
};

TEST_F(SoundButtonTest, PressPlaysTheSoundOfItsTypeBesideTheButtonsClick) {
    using Type = Shell::SoundButton::ButtonSoundType;
    const std::pair<Type, std::optional<ClipId>> cases[] = {
        {Type::Click, ClipId::ButtonClick},
        {Type::Hint, ClipId::Hint},
        {Type::Undo, ClipId::Undo},
        {Type::None, std::nullopt},
    };
    for (const auto& [type, clip] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        Image& image = Picture(*root, "button", 100, 100, 200, 100);
        auto& button = image.gameObject().AddComponent<Button>();
        image.gameObject().AddComponent<Shell::SoundButton>().buttonSoundType = type;
        int clicks = 0;
        button.onClick.Subscribe([&] { ++clicks; });
        audio.StopEffect();
        const int before = audio.LastEffect();
        TapAt(150, 150);
        EXPECT_EQ(clicks, 1);
        if (clip)
            EXPECT_EQ(audio.LastEffect(),
                      Shell::Sound::Instance().ClipNumber(static_cast<int>(*clip)));
        else
            EXPECT_EQ(audio.LastEffect(), before);
        engine().Destroy(image.gameObject());
        runner.RunFrames(1);
    }
}

TEST_F(SoundButtonTest, LocatorPutsItsObjectAtTheOriginAndKeepsItAcrossScenes) {
    engine().scenes().Register("Next", [](Platform::Engine&) {});
    RectTransform& rect = Box(*root, "placed", 120, 300, 10, 10);
    rect.gameObject().AddComponent<Shell::SoundLocator>();
    rect.SetParent(nullptr);
    runner.RunFrames(1);
    EXPECT_NEAR(rect.position().x, 0, 1e-4);
    EXPECT_NEAR(rect.position().y, 0, 1e-4);
    engine().scenes().LoadScene("Next");
    runner.RunFrames(1);
    EXPECT_NE(engine().Find("placed"), nullptr);
}

}  // namespace
}  // namespace Platform::UI
