// artsheet: writes every piece of the game's drawn art as contact-sheet PNGs and every
// synthesised clip as a WAV, so the art and sound can be looked at and listened to without the
// game.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "ContactSheet.h"
#include "app/art/Art.h"
#include "app/sound/Sound.h"

namespace {

const Art::Pixel FELT{38, 96, 62, 255};

bool Write(const Art::Image& image, const std::filesystem::path& path) {
    if (!image.WritePng(path.string())) {
        std::cerr << "artsheet: cannot write " << path << "\n";
        return false;
    }
    std::cout << path.string() << "\n";
    return true;
}

bool WriteFaces(const std::filesystem::path& dir, int cardW, int cardH, const std::string& tag) {
    bool ok = true;
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        ContactSheet sheet(13, 6, FELT);
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank)
                sheet.Add(Art::CardFace(set, rank, suit, cardW, cardH));
        }
        ok &= Write(sheet.Compose(), dir / ("faces_" + std::to_string(set) + tag + ".png"));
        if (!tag.empty()) continue;
        // The courts and aces once more at twice the size, where their drawing can be judged.
        ContactSheet courts(8, 8, FELT);
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank : {1, 10, 11, 12, 13}) {
                if (rank == 10 && suit % 2 == 1) continue;
                if (rank == 1 && suit % 2 == 0) continue;
                courts.Add(Art::CardFace(set, rank, suit, cardW * 2, cardH * 2));
            }
        }
        ok &= Write(courts.Compose(), dir / ("courts_" + std::to_string(set) + ".png"));
    }
    return ok;
}

bool WriteArt(const std::filesystem::path& dir, int cardW) {
    const int cardH = cardW * 7 / 5;
    bool ok = WriteFaces(dir, cardW, cardH, "");
    ok &= WriteFaces(dir, 60, 84, "_small");

    ContactSheet backs(Art::CardBackCount(), 8, FELT);
    for (int i = 0; i < Art::CardBackCount(); ++i)
        backs.Add(Art::CardBack(i, cardW, cardH));
    for (int i = 0; i < Art::CardBackCount(); ++i)
        backs.Add(Art::CardBack(i, 60, 84));
    ok &= Write(backs.Compose(), dir / "backs.png");

    ContactSheet land(3, 8, {20, 20, 20, 255});
    ContactSheet port(6, 8, {20, 20, 20, 255});
    for (int i = 0; i < Art::BackgroundCount(); ++i) {
        land.Add(Art::Background(i, true, 480, 300));
        port.Add(Art::Background(i, false, 240, 400));
    }
    ok &= Write(land.Compose(), dir / "backgrounds_landscape.png");
    ok &= Write(port.Compose(), dir / "backgrounds_portrait.png");

    ContactSheet icons(Art::ICON_COUNT, 10, FELT);
    for (int i = 0; i < Art::ICON_COUNT; ++i)
        icons.Add(Art::Icon(static_cast<Art::IconId>(i), 96));
    for (int i = 0; i < Art::ICON_COUNT; ++i)
        icons.Add(Art::Icon(static_cast<Art::IconId>(i), 40));
    ok &= Write(icons.Compose(), dir / "icons.png");

    ContactSheet frames(2, 10, FELT);
    for (int s = 0; s < Art::FRAME_STYLE_COUNT; ++s) {
        const auto style = static_cast<Art::FrameStyle>(s);
        const bool panel = style == Art::FrameStyle::Panel;
        for (auto state : {Art::FrameState::Normal, Art::FrameState::Pressed}) {
            frames.Add(Art::Frame(style, state, panel ? 320 : 240, panel ? 180 : 72).image);
        }
    }
    ok &= Write(frames.Compose(), dir / "frames.png");
    return ok;
}

bool WriteSounds(const std::filesystem::path& dir) {
    bool ok = true;
    for (int i = 0; i < Sound::CLIP_COUNT; ++i) {
        const auto id = static_cast<Sound::ClipId>(i);
        const auto path = dir / (Sound::ClipName(id) + ".wav");
        if (!Sound::MakeClip(id).WriteWav(path.string())) {
            std::cerr << "artsheet: cannot write " << path << "\n";
            ok = false;
            continue;
        }
        std::cout << path.string() << "\n";
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Writes the game's drawn art as contact-sheet PNGs and its synthesised clips as WAVs"};
    std::string out;
    int cardWidth = 120;
    bool artOnly = false;
    bool soundOnly = false;
    app.add_option("--out", out, "Folder to write into (created when missing)")->required();
    app.add_option("--card-width", cardWidth, "Card width in pixels of the large sheets")
        ->check(CLI::Range(16, 1024));
    app.add_flag("--art-only", artOnly, "Write only the PNGs");
    app.add_flag("--sound-only", soundOnly, "Write only the WAVs");
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "artsheet: cannot create " << out << ": " << error.message() << "\n";
        return 1;
    }
    bool ok = true;
    if (!soundOnly) ok &= WriteArt(out, cardWidth);
    if (!artOnly) ok &= WriteSounds(out);
    return ok ? 0 : 1;
}
