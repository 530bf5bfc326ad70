#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace Economy {

// The randomised cash reward. It shrinks as the balance grows, so that a random reward never
// takes the balance to the withdrawal line; fixed cash rewards (tasks, the next-login gift) are
// not computed here and can.
class CulcTools {
public:
    // Lower bounds of the balance bands, in dollars (band 0 also covers everything below).
    static constexpr std::array<float, 12> levelGoup{50,  80,  110, 140, 160, 180,
                                                     190, 194, 196, 198, 199, 199.8f};
    static constexpr std::array<float, 12> levelGetValueGroup1{
        1.5f, 1.3f, 1.0f, 0.5f, 0.2f, 0.08f, 0.03f, 0.01f, 0.005f, 0.004f, 0.003f, 0.002f};
    // A random reward that would bring the balance here gives nothing.
    static constexpr float kCashCeiling = 199.8f;
    // Gold of a gold card or a gold gift box before randomising.
    static constexpr int mOpenGoldCardGetGold = 50;

    // The band of a balance: 0 below 80, 11 from 199.8 on.
    static int Band(float curCash);
    // The cash reward for a player whose balance is `curCash`, with a fresh draw.
    static float CulcCash(float curCash);
    // The same with the draw `r` (in [0.5, 1.5]) given: whole cents below $194, tenths of a
    // cent from there; 0 when the balance would reach the ceiling.
    static float CulcCash(float curCash, float r);
    // A uniform draw in [0.5, 1.5], both ends included.
    static float RandomFactor();
    // Gold of a gold card or gift box: truncate(draw x 50).
    static std::int64_t RandomGold();
    static std::int64_t RandomGold(float r);
    // A fair coin, for the gift box's choice of cash.
    static bool RandomBool();

    // The generator behind every draw here; tests seed it.
    static std::mt19937& Rng();
};

}  // namespace Economy
