#include "settings/Sound.h"

#include "frame/core/AppContext.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "settings/GameSettings.h"
#include "settings/SoundLibrary.h"
#include "settings/SoundLocator.h"
#include "settings/SoundSettings.h"

namespace Shell {

using ClipId = ::Sound::ClipId;

std::function<bool()> Sound::matchLoaded = [] { return true; };
std::function<::Sound::Clip(ClipId, const std::function<bool()>&)> Sound::render =
    ::Sound::MakeClip;

namespace {

// On the sound object: hands the clips made off the main thread to the audio player.
class SoundClipHandOver : public Platform::Component {
protected:
    void Update() override {
        if (Sound::Exists()) Sound::Instance().Pump();
    }
};

Platform::PcmClip ToPcm(const ::Sound::Clip& clip) {
    Platform::PcmClip pcm;
    pcm.sampleRate = clip.SampleRate();
    pcm.channels = clip.Channels();
    pcm.samples = clip.Samples();
    return pcm;
}

}  // namespace

Sound::Sound() : numbers_(::Sound::CLIP_COUNT, -1) {
    Platform::AudioPlayer* player = Player();
    if (player != nullptr && !player->IsSilent()) {
        // Every clip, in the order of the ids: the effects first, the long music loop last.
        std::vector<ClipId> order;
        for (int i = 0; i < ::Sound::CLIP_COUNT; ++i)
            order.push_back(static_cast<ClipId>(i));
        const Frame::AppContext& context = Frame::AppContext::Current();
        library_ = std::make_unique<SoundLibrary>(
            std::move(order), render,
            context.data != nullptr ? context.data->root() : std::filesystem::path());
    }
    Platform::Engine* engine = Platform::Engine::Instance();
    if (engine != nullptr && !engine->isShutDown()) {
        Platform::GameObject& object = engine->CreateObject(kObjectName);
        // Kept at once, not only from its first frame: the start-up that first uses the sound
        // loads the stage scene at the end of that same frame.
        object.DontDestroyOnLoad();
        object.AddComponent<SoundLocator>();
        object.AddComponent<SoundClipHandOver>();
        object_ = Platform::Handle<Platform::GameObject>(&object);
    }
    // Made when the sound object first comes to life: the music starts whatever the setting
    // says; the start-up stops it again when sound is off.
    OpenBGM();
}

Sound::~Sound() {
    Platform::Engine* engine = Platform::Engine::Instance();
    if (Platform::GameObject* object = object_.Get(); object && engine && !engine->isShutDown())
        engine->Destroy(*object);
}

Platform::AudioPlayer* Sound::Player() const {
    return Frame::AppContext::Installed() ? Frame::AppContext::Current().audio : nullptr;
}

void Sound::Pump() {
    if (!library_) return;
    Platform::AudioPlayer* player = Player();
    if (player == nullptr) return;
    for (auto& [id, clip] : library_->TakeFinished()) {
        const int number = player->LoadClip(ToPcm(clip));
        numbers_.at(static_cast<std::size_t>(id)) = number;
        if (id == ClipId::Music && musicOn_ && number >= 0) player->PlayMusic(number);
    }
}

bool Sound::Preparing() const {
    return library_ && !library_->Done();
}

void Sound::WaitUntilPrepared() {
    if (library_) library_->WaitUntilDone();
    Pump();
}

int Sound::Load(ClipId clip) {
    int& number = numbers_.at(static_cast<std::size_t>(clip));
    if (library_) {
        // Never rendered here: a clip still on its way plays nothing this time.
        Pump();
        return number;
    }
    Platform::AudioPlayer* player = Player();
    if (number < 0 && player != nullptr) number = player->LoadClip(ToPcm(render(clip, {})));
    return number;
}

void Sound::Play(ClipId clip) {
    if (!GameSettings::Instance().isSoundSet) return;
    Platform::AudioPlayer* player = Player();
    if (player == nullptr) return;
    const int number = Load(clip);
    if (number >= 0) player->PlayEffect(number);
}

void Sound::PlayRandom(const std::vector<ClipId>& list) {
    if (list.empty()) {
        Platform::Log::Error("a sound list without clips");
        return;
    }
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    Play(list[pick(random_)]);
}

void Sound::Up() {
    PlayRandom(SoundSettings::Instance().up);
}
void Sound::Down() {
    PlayRandom(SoundSettings::Instance().down);
}
void Sound::Win() {
    PlayRandom(SoundSettings::Instance().win);
}
void Sound::Claps() {
    PlayRandom(SoundSettings::Instance().claps);
}
void Sound::TouchCard() {
    Play(SoundSettings::Instance().touchCard);
}
void Sound::MissCard() {
    Play(SoundSettings::Instance().missCard);
}
void Sound::StartNew() {
    if (matchLoaded && matchLoaded()) Play(SoundSettings::Instance().startNew);
}
void Sound::CardFound() {
    Play(SoundSettings::Instance().destroyKCard);
}
void Sound::HintCard() {
    Play(SoundSettings::Instance().hintCard);
}
void Sound::UndoCard() {
    Play(SoundSettings::Instance().undoCard);
}
void Sound::ButtonClick() {
    Play(SoundSettings::Instance().buttonClick);
}

void Sound::OpenBGM() {
    musicOn_ = true;
    Platform::AudioPlayer* player = Player();
    // Without a device the loop would never be heard: it is never made.
    if (player == nullptr || player->IsSilent() || !library_) return;
    Pump();
    const int number = numbers_.at(static_cast<std::size_t>(ClipId::Music));
    if (number >= 0) player->PlayMusic(number);
}

void Sound::CloseBGM() {
    musicOn_ = false;
    if (Platform::AudioPlayer* player = Player()) player->StopMusic();
}

}  // namespace Shell
