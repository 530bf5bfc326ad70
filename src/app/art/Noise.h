#pragma once

#include <cstdint>

namespace Art {

// Seeded value noise for felt grain, wood and star fields. Pure functions of their arguments,
// so a background drawn twice is the same picture byte for byte.
class Noise {
public:
    // A hash of the lattice point (x, y) into [0, 1).
    static double Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
    // Smoothly interpolated noise in [0, 1) at (x, y), one lattice cell per unit.
    static double Value(double x, double y, std::uint32_t seed);
    // Several octaves of Value, each half the size and half the weight of the last.
    static double Fractal(double x, double y, int octaves, std::uint32_t seed);
};

}  // namespace Art
