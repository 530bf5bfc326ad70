#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/art/Image.h"

// Questions the art tests ask of a picture region, in fractions of the picture's size so a
// case reads like the card layout it checks.
namespace ArtTesting {

enum class Ink { Red, Black, Light };

inline bool IsInk(const Art::Pixel& p, Ink ink) {
    if (p.a < 200) return false;
    switch (ink) {
        case Ink::Red:
            return p.r > 140 && p.g < 90 && p.b < 100;
        case Ink::Black:
            return std::max({p.r, p.g, p.b}) < 80;
        case Ink::Light:
            return std::min({p.r, p.g, p.b}) > 175 && p.r + p.g + p.b > 600;
    }
    return false;
}

// Share of the pixels in [x0, x1) x [y0, y1) (fractions of the size) that show `ink`.
inline double InkShare(const Art::Image& image, double x0, double y0, double x1, double y1,
                       Ink ink) {
    const int ax = static_cast<int>(x0 * image.Width());
    const int bx = std::max(ax + 1, static_cast<int>(x1 * image.Width()));
    const int ay = static_cast<int>(y0 * image.Height());
    const int by = std::max(ay + 1, static_cast<int>(y1 * image.Height()));
    int hits = 0;
    for (int y = ay; y < by; ++y) {
        for (int x = ax; x < bx; ++x)
            hits += IsInk(image.At(x, y), ink) ? 1 : 0;
    }
    return double(hits) / ((bx - ax) * (by - ay));
}

// Share of pixels at which two pictures of the same size differ noticeably.
inline double DifferentShare(const Art::Image& a, const Art::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return 1.0;
    int diff = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Art::Pixel p = a.At(x, y);
            const Art::Pixel q = b.At(x, y);
            const int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) +
                          std::abs(p.a - q.a);
            diff += d > 24 ? 1 : 0;
        }
    }
    return double(diff) / (a.Width() * a.Height());
}

// Distinct colours present, counted coarsely; a flat fill has one.
inline int ColourCount(const Art::Image& image) {
    std::vector<bool> seen(4096, false);
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Art::Pixel p = image.At(x, y);
            if (p.a == 0) continue;
            const int key = (p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4);
            if (!seen[key]) {
                seen[key] = true;
                ++count;
            }
        }
    }
    return count;
}

// Mean brightness (0..255) of the rows from y0 to y1 (fractions of the height).
inline double BandBrightness(const Art::Image& image, double y0, double y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * image.Height()); y < static_cast<int>(y1 * image.Height());
         ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Art::Pixel p = image.At(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
            ++n;
        }
    }
    return n > 0 ? sum / n : 0;
}

inline int OpaqueCount(const Art::Image& image) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            count += image.At(x, y).a > 0 ? 1 : 0;
    }
    return count;
}

}  // namespace ArtTesting
