// Checks a screenshot of the gallery's widget page: that it is a real picture (not blank, not
// one flat colour) and that known spots hold the colours the page puts there.
//
//   screenshot_check FILE landscape|portrait|faces|table|dealt|dealt-portrait
//                                                checks, exit code 0 when all hold
//   screenshot_check FILE dialog|result          a window over the gallery (either orientation)
//   screenshot_check FILE calendar|stats         a wide window over the gallery
//   screenshot_check FILE probe X,Y ...          prints the colours at the points
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/Image.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const Platform::Image& image, int x, int y) {
    const std::uint8_t* p = image.Pixel(x, y);
    return {p[0], p[1], p[2]};
}

enum class Kind {
    Felt,
    Bar,
    Green,
    Gold,
    Cream,
    White,
    Grey,
    Blue,
    SuitRed,
    SuitBlack,
    SlotEdge,
    CardBack
};

const char* Name(Kind k) {
    switch (k) {
        case Kind::Felt:
            return "felt green";
        case Kind::Bar:
            return "dark bar";
        case Kind::Green:
            return "button green";
        case Kind::Gold:
            return "gold";
        case Kind::Cream:
            return "panel cream";
        case Kind::White:
            return "white";
        case Kind::Grey:
            return "track grey";
        case Kind::SuitRed:
            return "suit red";
        case Kind::SuitBlack:
            return "suit black";
        case Kind::SlotEdge:
            return "pile outline";
        case Kind::Blue:
            return "blue";
        case Kind::CardBack:
            return "card back blue";
    }
    return "?";
}

// Loose classes rather than exact values: gradients and anti-aliasing move a few levels.
bool Is(Kind k, Rgb c) {
    switch (k) {
        case Kind::Felt:
            return c.g > 80 && c.g < 150 && c.g > c.r + 40 && c.g > c.b + 15;
        case Kind::Bar:
            return c.r < 30 && c.g < 60 && c.b < 45;
        case Kind::Green:
            return c.g > 120 && c.g > c.r + 60 && c.g > c.b + 40;
        case Kind::Gold:
            return c.r > 200 && c.g > 130 && c.g < 210 && c.b < 90;
        case Kind::Cream:
            return c.r > 225 && c.g > 220 && c.b > 200 && c.r >= c.b;
        case Kind::White:
            return c.r > 240 && c.g > 240 && c.b > 240;
        case Kind::Grey:
            return c.r > 195 && c.r < 235 && std::abs(c.r - c.g) < 12 && c.b < c.r;
        case Kind::SuitRed:
            return c.r > 170 && c.g < 80 && c.b < 90;
        case Kind::SuitBlack:
            return c.r < 70 && c.g < 70 && c.b < 80;
        case Kind::SlotEdge:
            return c.r > 90 && c.g > 140 && c.g > c.r && c.b > c.r;
        case Kind::Blue:
            return c.b > 180 && c.b > c.r + 80 && c.g > 90;
        case Kind::CardBack:
            // A new player's back is the classic blue one.
            return c.b > 120 && c.b > c.r + 50 && c.b > c.g + 30;
    }
    return false;
}

struct Spot {
    const char* what;
    int x, y;
    Kind kind;
};

// Where the widget page puts things (see WidgetsPage.cpp), at 1280 x 800 and 720 x 1280.
const std::vector<Spot> kLandscape = {
    {"felt below the bar", 640, 125, Kind::Felt}, {"top bar", 700, 12, Kind::Bar},
    {"Play button", 75, 265, Kind::Green},        {"Hint button", 268, 265, Kind::Gold},
    {"panel of buttons", 560, 200, Kind::Cream},  {"checked box", 78, 470, Kind::Green},
    {"unchecked box", 300, 470, Kind::White},     {"chosen segment", 90, 545, Kind::Green},
    {"slider fill", 900, 231, Kind::Green},       {"slider track", 1120, 231, Kind::Grey},
    {"daily fill", 880, 296, Kind::Gold},         {"daily track", 1050, 296, Kind::Grey},
    {"timer sweep", 905, 395, Kind::Blue},        {"timer rest", 880, 345, Kind::Grey},
    {"input field", 1180, 572, Kind::White},
};
// Portrait puts the tabs on a row of their own under the name.
const std::vector<Spot> kPortrait = {
    {"felt below the bar", 360, 175, Kind::Felt}, {"top bar", 360, 10, Kind::Bar},
    {"chosen tab", 35, 135, Kind::Green},         {"other tabs", 500, 138, Kind::Grey},
    {"Play button", 80, 295, Kind::Green},        {"Hint button", 300, 295, Kind::Gold},
    {"checked box", 70, 495, Kind::Green},        {"unchecked box", 266, 495, Kind::White},
    {"slider fill", 260, 788, Kind::Green},       {"slider track", 560, 788, Kind::Grey},
};

// The card faces page at 1280 x 800: the first row is the big-index set, Ace of Diamonds first.
const std::vector<Spot> kFaces = {
    {"felt above the rows", 640, 125, Kind::Felt},
    {"paper of the Ace", 222, 240, Kind::White},
    {"Ace of Diamonds pip", 247, 215, Kind::SuitRed},
    {"Three of Clubs pip", 405, 210, Kind::SuitBlack},
    {"Ten of Hearts pip", 960, 215, Kind::SuitRed},
};

// The game's table at 1280 x 800 once the loading window has gone: felt everywhere and the
// outline of the first foundation's empty place on the left.
const std::vector<Spot> kTable = {
    {"felt where the loading window was", 640, 600, Kind::Felt},
    {"felt below the columns", 640, 700, Kind::Felt},
    {"outline of the first foundation's place", 35, 185, Kind::SlotEdge},
};
// The dealt table: whatever the deal, the first column's card and the last column's top card
// show their paper below the pip, and the stock on the right shows a back.
const std::vector<Spot> kDealt = {
    {"felt below the columns", 640, 700, Kind::Felt},
    {"outline of the first foundation's place", 35, 185, Kind::SlotEdge},
    {"paper of the first column's card", 200, 250, Kind::White},
    {"paper of the last column's top card", 1030, 440, Kind::White},
    {"back of the stock's top card", 1206, 185, Kind::CardBack},
};
// The same in portrait at 720 x 1280: the foundations on the left of the top row, the stock on
// its right, the columns below.
const std::vector<Spot> kDealtPortrait = {
    {"felt below the columns", 360, 1000, Kind::Felt},
    {"outline of the first foundation's place", 5, 200, Kind::SlotEdge},
    {"paper of the first column's card", 20, 414, Kind::White},
    {"paper of the last column's top card", 665, 575, Kind::White},
    {"back of the stock's top card", 665, 200, Kind::CardBack},
};

// A window drawn over the dimmed page: its cream card sits whole on the screen with the dim on
// every side, carries dark text and a green button. Returns the number of failures.
int CheckWindow(const Platform::Image& image, const char* what, float minWidthShare) {
    const int w = image.width, h = image.height;
    auto cream = [&](int x, int y) { return Is(Kind::Cream, At(image, x, y)); };
    auto dim = [&](int x, int y) {
        const Rgb c = At(image, x, y);
        return c.r < 110 && c.g < 130 && c.b < 120;
    };
    int failures = 0;
    // The card's extent along the middle row and column.
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int x = 0; x < w; ++x)
        if (cream(x, h / 2)) {
            if (left < 0) left = x;
            right = x;
        }
    for (int y = 0; y < h; ++y)
        if (cream(w / 2, y)) {
            if (top < 0) top = y;
            bottom = y;
        }
    if (left < 0 || top < 0) {
        std::fprintf(stderr, "%s: no cream card in the middle of the screen\n", what);
        return 1;
    }
    if (right - left < w * minWidthShare) {
        std::fprintf(stderr, "%s: card only %d pixels wide\n", what, right - left);
        ++failures;
    }
    // Nothing of the card off the screen: the dimmed page shows beyond each of its edges.
    const struct {
        const char* side;
        int x, y;
    } beyond[] = {{"left", left / 2, h / 2},
                  {"right", (right + w) / 2, h / 2},
                  {"top", w / 2, top / 2},
                  {"bottom", w / 2, (bottom + h) / 2}};
    for (const auto& b : beyond)
        if (left < 4 || right > w - 5 || top < 4 || bottom > h - 5 || !dim(b.x, b.y)) {
            std::fprintf(stderr, "%s: no dimmed page %s of the card (card %d..%d x %d..%d)\n", what,
                         b.side, left, right, top, bottom);
            ++failures;
        }
    int ink = 0, green = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const Rgb c = At(image, x, y);
            if (c.r < 90 && c.g < 90 && c.b < 100) ++ink;
            if (Is(Kind::Green, c)) ++green;
        }
    if (ink < 400) {
        std::fprintf(stderr, "%s: only %d text pixels on the card\n", what, ink);
        ++failures;
    }
    if (green < 600) {
        std::fprintf(stderr, "%s: only %d pixels of a green button on the card\n", what, green);
        ++failures;
    }
    if (failures == 0)
        std::printf("%s: card %d..%d x %d..%d, %d text and %d button pixels\n", what, left, right,
                    top, bottom, ink, green);
    return failures;
}

// The width of the cards on a dealt table, in pixels: along a row through the tops of the
// columns, the runs of card between the felt's green gaps, whose median is a card. Of the rows
// in the upper half that cross the most runs, the one with the widest median (rows through the
// rounded corners come out narrower). 0 when no row crosses at least five cards.
int CardWidth(const Platform::Image& image) {
    const auto felt = [&](int x, int y) {
        const Rgb c = At(image, x, y);
        return c.g > c.r + 20 && c.g > c.b + 10;
    };
    const int least = std::max(4, image.width / 40);
    std::size_t most = 0;
    int width = 0;
    for (int y = image.height / 10; y < image.height / 2; ++y) {
        std::vector<int> runs;
        int run = 0;
        for (int x = 0; x <= image.width; ++x) {
            if (x < image.width && !felt(x, y)) {
                ++run;
                continue;
            }
            if (run >= least) runs.push_back(run);
            run = 0;
        }
        if (runs.size() < 5 || runs.size() < most) continue;
        std::sort(runs.begin(), runs.end());
        const int median = runs[runs.size() / 2];
        width = runs.size() > most ? median : std::max(width, median);
        most = runs.size();
    }
    return width;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: %s FILE landscape|portrait|faces|table|dealt|dealt-portrait|card-width | "
            "FILE probe X,Y...\n",
            argv[0]);
        return 2;
    }
    std::string error;
    const Platform::Image image = Platform::Image::LoadPng(argv[1], &error);
    if (image.Empty()) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string mode = argv[2];
    if (mode == "probe") {
        for (int i = 3; i < argc; ++i) {
            int x = 0, y = 0;
            if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= image.width ||
                y >= image.height)
                continue;
            const Rgb c = At(image, x, y);
            std::printf("%d,%d: %d %d %d\n", x, y, c.r, c.g, c.b);
        }
        return 0;
    }
    if (mode == "card-width") {
        const int width = CardWidth(image);
        std::printf("%d\n", width);
        return width > 0 ? 0 : 1;
    }
    if (mode == "dialog" || mode == "result")
        return CheckWindow(image, argv[1], mode == "dialog" ? 0.3f : 0.25f) == 0 ? 0 : 1;
    // The calendar and the statistics take most of the screen's width in any shape.
    if (mode == "calendar" || mode == "stats")
        return CheckWindow(image, argv[1], 0.7f) == 0 ? 0 : 1;
    const bool dealt = mode == "dealt" || mode == "dealt-portrait";
    const bool portrait = mode == "portrait" || mode == "dealt-portrait";
    const bool faces = mode == "faces";
    const bool table = mode == "table";
    const int wantW = portrait ? 720 : 1280, wantH = portrait ? 1280 : 800;
    int failures = 0;
    if (image.width != wantW || image.height != wantH) {
        std::fprintf(stderr, "size %dx%d, expected %dx%d\n", image.width, image.height, wantW,
                     wantH);
        return 1;
    }
    // Not blank: many colours, none covering nearly everything.
    std::set<std::uint32_t> colours;
    std::size_t opaque = 0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) {
            const std::uint8_t* p = image.Pixel(x, y);
            colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
            if (p[3] == 255) ++opaque;
        }
    if (colours.size() < 500) {
        std::fprintf(stderr, "only %zu colours: a blank or flat frame\n", colours.size());
        ++failures;
    }
    if (opaque < static_cast<std::size_t>(image.width / 2) * (image.height / 2)) {
        std::fprintf(stderr, "parts of the frame are transparent\n");
        ++failures;
    }
    const std::vector<Spot>& spots = dealt      ? (portrait ? kDealtPortrait : kDealt)
                                     : table    ? kTable
                                     : faces    ? kFaces
                                     : portrait ? kPortrait
                                                : kLandscape;
    for (const Spot& s : spots) {
        const Rgb c = At(image, s.x, s.y);
        if (!Is(s.kind, c)) {
            std::fprintf(stderr, "%s at (%d, %d) is %d %d %d, expected %s\n", s.what, s.x, s.y, c.r,
                         c.g, c.b, Name(s.kind));
            ++failures;
        }
    }
    if (failures == 0)
        std::printf("%s: %zu colours, every spot as expected\n", argv[1], colours.size());
    return failures == 0 ? 0 : 1;
}
