// The gallery's page of the game's sounds: every synthesised effect on a button of its own,
// and the music loop on a switch. Without a sound device the page works the same, silently.

#include <memory>
#include <string>

#include "app/gallery/GalleryPages.h"
#include "app/ui/UiKit.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/GameObject.h"
#include "sound/Sound.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
constexpr float kPad = 30;

// The players and the clips, made when the page is first shown and kept for the run: the
// synthesiser takes a moment, and one device is opened once.
struct GallerySound {
    AudioPlayer player;
    int clips[Sound::CLIP_COUNT];

    GallerySound() {
        for (int i = 0; i < Sound::CLIP_COUNT; ++i) {
            const Sound::Clip clip = Sound::MakeClip(static_cast<Sound::ClipId>(i));
            PcmClip pcm;
            pcm.sampleRate = clip.SampleRate();
            pcm.channels = clip.Channels();
            pcm.samples = clip.Samples();
            clips[i] = player.LoadClip(pcm);
        }
    }
};

GallerySound& Audio() {
    static const auto sound = std::make_unique<GallerySound>();
    return *sound;
}

std::string Title(Sound::ClipId id) {
    std::string name = Sound::ClipName(id);
    for (char& ch : name)
        if (ch == '_') ch = ' ';
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}
}  // namespace

void BuildSoundsPage(GalleryPageContext& c) {
    GallerySound& sound = Audio();
    const int effects = Sound::CLIP_COUNT - 1;  // the last clip is the music
    const int columns = c.portrait ? 2 : 4;
    const float w = (c.size.x - kPad * (columns + 1)) / columns;
    const float h = 110;
    for (int i = 0; i < effects; ++i) {
        const auto id = static_cast<Sound::ClipId>(i);
        const float x = kPad + (i % columns) * (w + kPad);
        const float y = kPad + (i / columns) * (h + kPad);
        auto& button =
            UiKit::Button(c.area, Title(id), x, y, w, h, i % 2 ? Palette::Blue : Palette::Green);
        button.onClick.Subscribe([&sound, i] { sound.player.PlayEffect(sound.clips[i]); });
    }
    const float rowsH = ((effects + columns - 1) / columns) * (h + kPad);
    // The music switch and a word on where the sounds come from, on a panel of their own.
    auto& panel = UiKit::Panel(c.area, "Music Panel", kPad, kPad + rowsH, c.size.x - 2 * kPad, 200);
    GameObject& p = panel.gameObject();
    auto& music = UiKit::Checkbox(p, "Music", kPad, 30, 300, sound.player.IsMusicPlaying());
    music.onValueChanged.Subscribe([&sound](bool on) {
        if (on)
            sound.player.PlayMusic(sound.clips[Sound::CLIP_COUNT - 1]);
        else
            sound.player.StopMusic();
    });
    UiKit::Label(p,
                 sound.player.IsSilent() ? "No sound device: the buttons play silently."
                                         : "Every clip is synthesised by the game itself.",
                 kPad, 120, c.size.x - 4 * kPad, 60, 30, Palette::MutedInk);
}

}  // namespace App
