/*
 * Collects pictures and lays them out row by row in a grid of equal cells on a plain ground.
 */
#include "ContactSheet.h"

#include <algorithm>

ContactSheet::ContactSheet(int columns, int gap, Art::Pixel ground)
    : columns_(std::max(columns, 1)), gap_(std::max(gap, 0)), ground_(ground) {}

void ContactSheet::Add(Art::Image image) {
    images_.push_back(std::move(image));
}

Art::Image ContactSheet::Compose() const {
    // Cells are as large as the largest picture, so mixed sizes still line up.
    int cellW = 1;
    int cellH = 1;
    for (const Art::Image& image : images_) {
        cellW = std::max(cellW, image.Width());
        cellH = std::max(cellH, image.Height());
    }
    const int count = static_cast<int>(images_.size());
    const int cols = std::max(1, std::min(columns_, count));
    // Rounds up: 7 pictures in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = std::max(1, (count + cols - 1) / cols);
    // One gap leads and one follows each cell: 3 cells 10 wide with a gap of 2 need 2 + 3 * 12 =
    // 38. With no pictures the sheet is a single pixel.
    Art::Image sheet(count == 0 ? 1 : gap_ + cols * (cellW + gap_),
                     count == 0 ? 1 : gap_ + rows * (cellH + gap_));
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.Set(x, y, ground_);
    }
    for (int i = 0; i < count; ++i) {
        const int x = gap_ + (i % cols) * (cellW + gap_);
        const int y = gap_ + (i / cols) * (cellH + gap_);
        sheet.Blit(images_[i], x, y);
    }
    return sheet;
}
