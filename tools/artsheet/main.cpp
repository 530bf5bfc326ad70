// artsheet: writes every piece of the game's drawn art as contact-sheet PNGs and every
// synthesised clip as a WAV, so the art and sound can be looked at and listened to without the
// game.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>

#include "ContactSheet.h"
#include "app/art/Art.h"
#include "sound/Sound.h"

namespace {

const Art::Pixel FELT{38, 96, 62, 255};

// Reports a failure and returns false instead of stopping. Callers gather the result with `&=`,
// which still evaluates its right side after an earlier failure, so one unwritable file does not
// keep the other sheets from being made.
bool Write(const Art::Image& image, const std::filesystem::path& path) {
    if (!image.WritePng(path.string())) {
        std::cerr << "artsheet: cannot write " << path << "\n";
        return false;
    }
    std::cout << path.string() << "\n";
    return true;
}

// `tag` goes into the file name and also selects what is drawn: an empty tag adds the double-size
// courts sheet, any other tag writes the full sheet alone.
bool WriteFaces(const std::filesystem::path& dir, int cardW, int cardH, const std::string& tag) {
    bool ok = true;
    for (int set = 0; set < Art::FaceSetCount(); ++set) {
        // Thirteen columns match the thirteen ranks added for each suit.
        ContactSheet sheet(13, 6, FELT);
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank)
                sheet.Add(Art::CardFace(set, rank, suit, cardW, cardH));
        }
        ok &= Write(sheet.Compose(), dir / ("faces_" + std::to_string(set) + tag + ".png"));
        if (!tag.empty()) continue;
        // The courts and aces once more at twice the size, where their drawing can be judged.
        ContactSheet courts(8, 8, FELT);
        // The two skips leave four cards a suit: 10 to 13 for suits 0 and 2, and 1, 11, 12, 13 for
        // suits 1 and 3. That makes sixteen cards, two full rows of eight.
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

// A mock table: the default background, back and face set dealt as a game in progress, with
// a few HUD icons, to judge how the pieces look together.
Art::Image TablePreview(bool landscape, int faceSet, int back, int background) {
    const int w = landscape ? 1280 : 720;
    const int h = landscape ? 800 : 1280;
    Art::Image table = Art::Background(background, landscape, w, h);
    const int cardW = landscape ? 96 : 88;
    // Cards are 5 wide to 7 high in whole pixels: 96 gives 134 and 88 gives 123, the fraction
    // being dropped.
    const int cardH = cardW * 7 / 5;
    // Seven cards and eight equal gaps span the width: (1280 - 672) / 8 is 76 in landscape, (720 -
    // 616) / 8 is 13 in portrait. The top row uses the same grid, so it lines up with the columns
    // below.
    const int gap = (w - 7 * cardW) / 8;
    const int top = landscape ? 90 : 150;
    const Art::Image backImage = Art::CardBack(back, cardW, cardH);
    // Stock, waste fan and four foundations along the top.
    table.Blit(backImage, gap, top);
    // The fan starts in the second column and shows a third of each covered card. In landscape the
    // cards lie at x 248, 280 and 312.
    for (int i = 0; i < 3; ++i)
        table.Blit(Art::CardFace(faceSet, 5 + i, i % 4, cardW, cardH),
                   gap * 2 + cardW + i * cardW / 3, top);
    // Foundations take the last four of the seven columns. The first two hold a rank 1 and a rank
    // 2 card, the others show the empty slot.
    for (int f = 0; f < 4; ++f) {
        const int x = gap + (3 + f) * (cardW + gap);
        table.Blit(
            f < 2 ? Art::CardFace(faceSet, 1 + f, f, cardW, cardH) : Art::PileSlot(cardW, cardH), x,
            top);
    }
    // Seven columns: face-down cards under a run of face-up ones.
    const int columnsTop = top + cardH + gap;
    // A covered back shows a seventh of its height and a covered face a quarter, enough to read
    // its corner: 19 and 33 pixels in landscape.
    const int stepDown = cardH / 7;
    const int stepUp = cardH / 4;
    int rankSeed = 0;
    for (int c = 0; c < 7; ++c) {
        const int x = gap + c * (cardW + gap);
        int y = columnsTop;
        // Column `c` gets `c` backs. `y` is declared outside both loops, so the face-up run
        // carries on where the backs end.
        for (int k = 0; k < c; ++k, y += stepDown)
            table.Blit(backImage, x, y);
        // Gives runs of 4, 1, 2, 3, 4, 1 and 2 cards for the seven columns.
        const int run = 1 + (c * 5 + 3) % 4;
        for (int k = 0; k < run; ++k, y += stepUp) {
            // The remainder is 0 to 12, so the rank stays within 1 to 13. Column 0 shows 13, 11, 9
            // and 7.
            const int rank = 13 - ((c * 3 + k) % 13 + k) % 13;
            // The suit pair switches between 0/1 and 2/3 with each card down a column. `rankSeed`
            // goes up once a card whichever branch runs, and picks within the pair: column 0 gets
            // suits 0, 3, 0, 3.
            const int suit = (c + k) % 2 == 0 ? (rankSeed++ % 2) : 2 + (rankSeed++ % 2);
            table.Blit(Art::CardFace(faceSet, rank, suit, cardW, cardH), x, y);
        }
    }
    // HUD: coins and cash at the top, the action buttons at the bottom.
    const int icon = landscape ? 56 : 72;
    table.Blit(Art::Icon(Art::IconId::Coin, icon), gap, 16);
    table.Blit(Art::Icon(Art::IconId::Cash, icon), gap + icon * 3, 16);
    table.Blit(Art::Icon(Art::IconId::GiftBox, icon), w - gap - icon, 16);
    const Art::IconId actions[] = {Art::IconId::Hint, Art::IconId::MagicWand, Art::IconId::Undo,
                                   Art::IconId::LuckyWheel};
    const int button = icon + 24;
    for (int i = 0; i < 4; ++i) {
        // Centres four cells of `button + 16` pixels; the final 8 is half a cell's spacing. In
        // landscape the buttons start at 456 and end at 824, leaving 456 on either side.
        const int x = w / 2 - 2 * (button + 16) + i * (button + 16) + 8;
        const int y = h - button - 20;
        table.Blit(
            Art::Frame(Art::FrameStyle::ButtonBlue, Art::FrameState::Normal, button, button).image,
            x, y);
        // The button is 24 wider than the icon, so 12 centres it sideways; 8 above and 16 below
        // set it a little high.
        table.Blit(Art::Icon(actions[i], icon), x + 12, y + 8);
    }
    return table;
}

bool WriteArt(const std::filesystem::path& dir, int cardW) {
    const int cardH = cardW * 7 / 5;
    bool ok = WriteFaces(dir, cardW, cardH, "");
    // A fixed small size in the same 5:7 shape, whatever `cardW` is. The tag keeps these files
    // from overwriting the large ones.
    ok &= WriteFaces(dir, 60, 84, "_small");

    ContactSheet previews(Art::FaceSetCount(), 8, FELT);
    for (int set = 0; set < Art::FaceSetCount(); ++set)
        previews.Add(Art::FaceSetPreview(set, 200, 150));
    ok &= Write(previews.Compose(), dir / "face_set_previews.png");

    // As many columns as there are backs, so the large and the small set each make up one row and
    // the two special backs come after.
    ContactSheet backs(Art::CardBackCount(), 8, FELT);
    for (int i = 0; i < Art::CardBackCount(); ++i)
        backs.Add(Art::CardBack(i, cardW, cardH));
    for (int i = 0; i < Art::CardBackCount(); ++i)
        backs.Add(Art::CardBack(i, 60, 84));
    backs.Add(Art::SpecialCardBack(Art::SpecialCard::Gold, cardW, cardH));
    backs.Add(Art::SpecialCardBack(Art::SpecialCard::Red, cardW, cardH));
    ok &= Write(backs.Compose(), dir / "backs.png");

    // Both sheets hold 1440 pixels of pictures a row: three of 480 or six of 240.
    ContactSheet land(3, 8, {20, 20, 20, 255});
    ContactSheet port(6, 8, {20, 20, 20, 255});
    for (int i = 0; i < Art::BackgroundCount(); ++i) {
        land.Add(Art::Background(i, true, 480, 300));
        port.Add(Art::Background(i, false, 240, 400));
    }
    ok &= Write(land.Compose(), dir / "backgrounds_landscape.png");
    ok &= Write(port.Compose(), dir / "backgrounds_portrait.png");

    ContactSheet icons(Art::ICON_COUNT, 10, FELT);
    // The cast relies on the icon ids running from 0 to `ICON_COUNT - 1` without holes; the frame
    // styles below are walked the same way.
    for (int i = 0; i < Art::ICON_COUNT; ++i)
        icons.Add(Art::Icon(static_cast<Art::IconId>(i), 96));
    for (int i = 0; i < Art::ICON_COUNT; ++i)
        icons.Add(Art::Icon(static_cast<Art::IconId>(i), 40));
    ok &= Write(icons.Compose(), dir / "icons.png");

    // Two columns put the normal and the pressed state of a style side by side.
    ContactSheet frames(2, 10, FELT);
    for (int s = 0; s < Art::FRAME_STYLE_COUNT; ++s) {
        const auto style = static_cast<Art::FrameStyle>(s);
        const bool panel = style == Art::FrameStyle::Panel;
        for (auto state : {Art::FrameState::Normal, Art::FrameState::Pressed}) {
            frames.Add(Art::Frame(style, state, panel ? 320 : 240, panel ? 180 : 72).image);
        }
    }
    ok &= Write(frames.Compose(), dir / "frames.png");

    // The skins a new player starts with: face set 3, back 6, background 5.
    ok &= Write(TablePreview(true, 3, 6, 5), dir / "table_landscape.png");
    ok &= Write(TablePreview(false, 0, 0, 2), dir / "table_portrait.png");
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
    // The macro returns from `main` by itself after a help request or a bad option, so nothing is
    // created in either case.
    CLI11_PARSE(app, argc, argv);

    std::error_code error;
    // The overload with an error code does not throw, and a folder that already exists is no
    // error.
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
