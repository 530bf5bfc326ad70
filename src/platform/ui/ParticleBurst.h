#pragma once

#include <optional>
#include <random>
#include <vector>

#include "platform/gfx/SpriteRegistry.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

// A small particle system: Emit throws `count` textured particles out of the rectangle's
// centre in random directions within the spread, with speeds between speedMin and speedMax;
// gravity pulls them, and each fades (and shrinks to endSize) over its lifetime. Units are
// canvas units of its own space, y up. The random sequence is seeded, so a burst looks the
// same every run.
class ParticleBurst : public Graphic {
public:
    std::optional<Sprite> sprite;
    int count = 24;
    float lifetime = 1.0f;
    float speedMin = 200, speedMax = 500;
    // Direction of the burst's middle (degrees, counter-clockwise from +x) and its full width.
    float direction = 90;
    float spread = 360;
    glm::vec2 gravity{0, -900};
    float startSize = 32, endSize = 12;
    bool fade = true;
    // Spin in degrees per second, chosen per particle within +-spin.
    float spin = 180;
    bool useUnscaledTime = false;

    ParticleBurst() { raycastTarget = false; }
    void SetSeed(unsigned seed) { random_.seed(seed); }
    // Adds a burst (`n` particles, or `count` when n < 0).
    void Emit(int n = -1);
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    void Clear() { particles_.clear(); }

    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        float rotation;
        float spin;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Populate(DrawList& list, const DrawContext& context) override;

protected:
    void Update() override;

private:
    std::vector<Particle> particles_;
    std::mt19937 random_{12345u};
};

}  // namespace Platform::UI
