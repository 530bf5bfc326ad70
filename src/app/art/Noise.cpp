/*
 * Builds layered noise from an integer hash. Fractal sums calls to Value, which blends the Hash
 * results of the four lattice corners around a point.
 */
#include "app/art/Noise.h"

#include <cmath>

namespace Art {

double Noise::Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The top 24 bits divided by 2^24 stay below 1 and fit a double exactly.
    return (h >> 8) * (1.0 / 16777216.0);
}

double Noise::Value(double x, double y, std::uint32_t seed) {
    // Floor, not truncation, keeps cells continuous below zero: -0.25 lies in cell -1 at offset
    // 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iy = static_cast<std::int32_t>(fy);
    const double tx = x - fx;
    const double ty = y - fy;
    // The easing curve has zero slope at both ends, hiding cell edges; 0.25 becomes 0.15625.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double a = Hash(ix, iy, seed);
    const double b = Hash(ix + 1, iy, seed);
    const double c = Hash(ix, iy + 1, seed);
    const double d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

double Noise::Fractal(double x, double y, int octaves, std::uint32_t seed) {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x, y, seed + i * 101u) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        weight *= 0.5;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the range independent of the
    // octave count; no octaves gives 0.
    return total > 0 ? sum / total : 0;
}

}  // namespace Art
