// The gallery's pages of the game's own art: every face set, every back, every table and every
// icon and frame, drawn by the art library at the size they are shown.

#include <algorithm>
#include <cmath>
#include <string>

#include "app/art/Art.h"
#include "app/gallery/GalleryPages.h"
#include "app/ui/ArtSprites.h"
#include "app/ui/UiKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Canvas.h"

namespace App {

using namespace Platform;
using namespace Platform::UI;

namespace {
constexpr float kPad = 30;

// Pixels per canvas unit, so that pictures are drawn at the resolution they appear at.
float pixelsPerUnit = 1.0f;
void TakeScale(const GalleryPageContext& c) {
    const auto* canvas = c.engine.FindComponentOfType<Canvas>();
    pixelsPerUnit = canvas ? std::max(0.25f, canvas->scaleFactor()) : 1.0f;
}

// Registers `art` under `name` (drawn afresh each time the page is built, at the page's size)
// and shows it at (x, y, w, h).
void Picture(GameObject& parent, const std::string& name, const Art::Image& art, float x, float y,
             float w, float h) {
    Screen* screen = Screen::Instance();
    RectTransform& rt = UiKit::Rect(parent, name, x, y, w, h);
    auto& image = rt.gameObject().AddComponent<UI::Image>();
    if (screen && RegisterArtSprite(screen->sprites(), name, art)) image.SetSprite(name);
}

int Px(float units) {
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

// A name under a picture; code names ("magic_wand") are shown with spaces.
void Caption(GameObject& parent, std::string text, float x, float y, float w, float size = 28) {
    std::replace(text.begin(), text.end(), '_', ' ');
    UiKit::Label(parent, {.text = text,
                          .box = {x, y, w, 40},
                          .size = size,
                          .colour = Palette::White,
                          .align = Text::Align::MiddleCenter});
}

// A grid of `count` cells fitted into (w, h) with cells of the given aspect (width / height).
struct Grid {
    int columns = 1;
    float cellW = 0, cellH = 0;
};
Grid Fit(int count, float w, float h, float aspect, float captionH) {
    Grid best;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        float cellW = (w - kPad * (columns + 1)) / columns;
        float cellH = (h - kPad * (rows + 1)) / rows - captionH;
        cellW = std::min(cellW, cellH * aspect);
        if (cellW > best.cellW) best = {columns, cellW, cellW / aspect};
    }
    return best;
}
}  // namespace

void BuildFacesPage(GalleryPageContext& c) {
    TakeScale(c);
    // One band a face set showing all thirteen ranks, the suits taking turns: a single row
    // beside the set's name on a wide screen, two rows under it on a tall one.
    const int sets = Art::FaceSetCount();
    const int rows = c.portrait ? 2 : 1;
    const int perRow = (13 + rows - 1) / rows;
    const float labelW = c.portrait ? 0 : 220;
    const float labelH = c.portrait ? 50 : 0;
    const float bandH = (c.size.y - kPad) / sets;
    const float available = c.size.x - labelW - 2 * kPad;
    const float cardH = std::min((bandH - labelH - kPad) / rows - 8, available / perRow / 0.714f);
    const float cardW = cardH * 0.714f;
    const float step = std::min(cardW + 8, (available - cardW) / (perRow - 1));
    for (int set = 0; set < sets; ++set) {
        const float y = kPad / 2 + set * bandH;
        UiKit::Label(c.area, {.text = Art::FaceSetName(set),
                              .box = {kPad, y, c.portrait ? c.size.x - 2 * kPad : labelW - kPad,
                                      c.portrait ? labelH : bandH - kPad},
                              .size = 32,
                              .colour = Palette::White,
                              .bold = true});
        for (int rank = 1; rank <= 13; ++rank) {
            const int row = (rank - 1) / perRow, column = (rank - 1) % perRow;
            const int suit = (rank - 1) % 4;
            Picture(c.area, "gallery/face/" + std::to_string(set) + "/" + std::to_string(rank),
                    Art::CardFace(set, rank, suit, Px(cardW), Px(cardH)),
                    labelW + kPad + column * step, y + labelH + row * (cardH + 8), cardW, cardH);
        }
    }
}

void BuildBacksPage(GalleryPageContext& c) {
    TakeScale(c);
    const int backs = Art::CardBackCount();
    const int count = backs + 3;  // the two special backs and an empty pile's place
    const Grid grid = Fit(count, c.size.x, c.size.y, 0.714f, 44);
    for (int i = 0; i < count; ++i) {
        const float x = kPad + (i % grid.columns) * (grid.cellW + kPad);
        const float y = kPad + (i / grid.columns) * (grid.cellH + 44 + kPad);
        const int w = Px(grid.cellW), h = Px(grid.cellH);
        std::string name;
        Art::Image art;
        if (i < backs) {
            name = Art::CardBackName(i);
            art = Art::CardBack(i, w, h);
        } else if (i == backs) {
            name = "Gold card";
            art = Art::SpecialCardBack(Art::SpecialCard::Gold, w, h);
        } else if (i == backs + 1) {
            name = "Cash card";
            art = Art::SpecialCardBack(Art::SpecialCard::Red, w, h);
        } else {
            name = "Empty pile";
            art = Art::PileSlot(w, h);
        }
        Picture(c.area, "gallery/back/" + std::to_string(i), art, x, y, grid.cellW, grid.cellH);
        Caption(c.area, name, x - kPad / 2, y + grid.cellH + 2, grid.cellW + kPad);
    }
}

void BuildTablesPage(GalleryPageContext& c) {
    TakeScale(c);
    // Each table in the orientation the screen has now (turn the window to see the other).
    const int count = Art::BackgroundCount();
    const float aspect = c.portrait ? 9.0f / 16.0f : 16.0f / 10.0f;
    const Grid grid = Fit(count, c.size.x, c.size.y, aspect, 44);
    for (int i = 0; i < count; ++i) {
        const float x = kPad + (i % grid.columns) * (grid.cellW + kPad);
        const float y = kPad + (i / grid.columns) * (grid.cellH + 44 + kPad);
        Picture(c.area, "gallery/table/" + std::to_string(i),
                Art::Background(i, !c.portrait, Px(grid.cellW), Px(grid.cellH)), x, y, grid.cellW,
                grid.cellH);
        Caption(c.area, Art::BackgroundName(i), x, y + grid.cellH + 2, grid.cellW);
    }
}

void BuildIconsPage(GalleryPageContext& c) {
    TakeScale(c);
    // The icons in a grid, then the panel and button frames, normal and pressed.
    const int icons = Art::ICON_COUNT;
    const float iconsH = c.size.y * (c.portrait ? 0.62f : 0.58f);
    const Grid grid = Fit(icons, c.size.x, iconsH, 1.0f, 40);
    for (int i = 0; i < icons; ++i) {
        const auto id = static_cast<Art::IconId>(i);
        const float x = kPad + (i % grid.columns) * (grid.cellW + kPad);
        const float y = kPad + (i / grid.columns) * (grid.cellH + 40 + kPad);
        Picture(c.area, "gallery/icon/" + std::to_string(i), Art::Icon(id, Px(grid.cellW)), x, y,
                grid.cellW, grid.cellH);
        Caption(c.area, Art::IconName(id), x - kPad / 2, y + grid.cellH, grid.cellW + kPad, 22);
    }
    const int styles = Art::FRAME_STYLE_COUNT;
    const float frameW = (c.size.x - kPad * (styles + 1)) / styles;
    const float frameH = std::min(110.0f, (c.size.y - iconsH - 3 * kPad - 40) / 2);
    for (int s = 0; s < styles; ++s) {
        const auto style = static_cast<Art::FrameStyle>(s);
        const float x = kPad + s * (frameW + kPad);
        for (int pressed = 0; pressed < 2; ++pressed) {
            const auto state = pressed ? Art::FrameState::Pressed : Art::FrameState::Normal;
            const float y = iconsH + kPad + pressed * (frameH + kPad / 2);
            Picture(c.area, "gallery/frame/" + std::to_string(s) + "/" + std::to_string(pressed),
                    Art::Frame(style, state, Px(frameW), Px(frameH)).image, x, y, frameW, frameH);
        }
        Caption(c.area, Art::FrameStyleName(style), x, iconsH + kPad + 2 * frameH + kPad / 2 + 4,
                frameW);
    }
}

}  // namespace App
