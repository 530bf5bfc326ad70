#include "economy/CulcTools.h"

#include <cmath>
#include <limits>

#include "platform/device/Randomness.h"

namespace Economy {

std::mt19937& CulcTools::Rng() {
    return Platform::Randomness::Game().Stream("economy");
}

int CulcTools::Band(float curCash) {
    if (curCash < levelGoup[1]) return 0;
    const int last = static_cast<int>(levelGoup.size()) - 1;
    for (int a = 1; a < last; ++a)
        if (curCash < levelGoup[a + 1]) return a;
    return last;
}

float CulcTools::RandomFactor() {
    // The upper end belongs to the range.
    std::uniform_real_distribution<float> draw(
        0.5f, std::nextafter(1.5f, std::numeric_limits<float>::max()));
    return draw(Rng());
}

float CulcTools::CulcCash(float curCash) {
    return CulcCash(curCash, RandomFactor());
}

float CulcTools::CulcCash(float curCash, float r) {
    const double base = levelGetValueGroup1[Band(curCash)];
    const double scale = curCash < 194 ? 100.0 : 1000.0;
    // The float bases sit a hair below their decimal values (0.01f is 0.0099999998): without a
    // small allowance a draw of exactly 0.5 at $195 would lose a whole tenth of a cent and fall
    // out of its band.
    constexpr double kAllowance = 1e-4;
    const float amount = static_cast<float>(std::trunc(base * r * scale + kAllowance) / scale);
    if (static_cast<double>(curCash) + amount >= static_cast<double>(kCashCeiling)) return 0;
    return amount;
}

std::int64_t CulcTools::RandomGold() {
    return RandomGold(RandomFactor());
}

std::int64_t CulcTools::RandomGold(float r) {
    return static_cast<std::int64_t>(r * mOpenGoldCardGetGold);
}

bool CulcTools::RandomBool() {
    return std::uniform_int_distribution<int>(0, 1)(Rng()) == 1;
}

}  // namespace Economy
