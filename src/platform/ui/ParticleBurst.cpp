/*
 * Simulates short-lived particles and draws each as a rotated square. Emit appends them to
 * particles_, Update moves and ages them and removes the expired ones, and Populate derives size
 * and opacity from age without changing any particle. Positions are relative to the rectangle's
 * pivot, where the local origin lies.
 */
#include "platform/ui/ParticleBurst.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void ParticleBurst::Emit(int n) {
    // Zero is a valid request that adds nothing; only negative values fall back to count.
    if (n < 0) n = count;
    const glm::vec2 centre = gameObject().GetComponent<RectTransform>()
                                 ? rectTransform().rect().center()
                                 : glm::vec2(0, 0);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < n; ++i) {
        // The random term runs from -0.5 to 0.5, so direction 90 with spread 60 gives angles from
        // 60 to 120 degrees.
        const float angle = (direction + (unit(random_) - 0.5f) * spread) * kDegToRad;
        const float speed = speedMin + (speedMax - speedMin) * unit(random_);
        // The braces evaluate left to right, which fixes the order of the draws: angle, speed,
        // rotation, spin. Reordering them changes the burst a given seed produces.
        particles_.push_back({centre, glm::vec2(std::cos(angle), std::sin(angle)) * speed, 0.0f,
                              unit(random_) * 360.0f, (unit(random_) * 2 - 1) * spin});
    }
    if (!particles_.empty()) KeepAnimating();
}

void ParticleBurst::Update() {
    if (particles_.empty()) return;
    KeepAnimating();
    const Time& time = engine().time();
    const float dt =
        static_cast<float>(useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
    for (Particle& p : particles_) {
        // Velocity is updated first and the new value moves the particle: from rest, gravity of
        // -900 over 0.1 s gives -90, then a step of -9.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Populate(DrawList& list, const DrawContext& ctx) {
    const Color base = FinalColor(ctx.alpha);
    for (const Particle& p : particles_) {
        // A lifetime of zero or less counts as fully aged, which avoids the division. Halfway
        // through, sizes 32 to 12 give 22 and fading halves the alpha.
        const float t = lifetime > 0 ? std::min(p.age / lifetime, 1.0f) : 1.0f;
        const float size = startSize + (endSize - startSize) * t;
        Color c = base;
        if (fade) c.a *= 1.0f - t;
        if (c.a <= 0 || size <= 0) continue;
        const float rad = p.rotation * kDegToRad;
        const glm::vec2 ax = glm::vec2(std::cos(rad), std::sin(rad)) * (size * 0.5f);
        // ay is ax turned a quarter turn counter-clockwise. Both are half the size long, so the
        // corners centre ± ax ± ay form a square.
        const glm::vec2 ay(-ax.y, ax.x);
        // Corners: top-left, top-right, bottom-right, bottom-left of the picture.
        DrawList::Quad q{{ctx.ToPixels(p.position - ax + ay), ctx.ToPixels(p.position + ax + ay),
                          ctx.ToPixels(p.position + ax - ay), ctx.ToPixels(p.position - ax - ay)},
                         sprite ? sprite->texture : TextureHandle{},
                         std::nullopt,
                         c};
        if (sprite) q.source = sprite->source;
        list.AddQuad(q);
    }
}

}  // namespace Platform::UI
