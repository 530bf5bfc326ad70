#pragma once

#include <string>
#include <vector>

#include "app/art/Image.h"

// Lays pictures out in a grid on a plain ground, with a gap between them, so a person can look
// at a whole family of art in one PNG.
class ContactSheet {
public:
    ContactSheet(int columns, int gap, Art::Pixel ground);
    void Add(Art::Image image);
    // The sheet; an empty sheet is a 1x1 picture of the ground.
    Art::Image Compose() const;

private:
    int columns_;
    int gap_;
    Art::Pixel ground_;
    std::vector<Art::Image> images_;
};
