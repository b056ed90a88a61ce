/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Update scales the frame
 * time and hands it to Simulate, which ages and moves the live particles first and then emits new
 * ones through Emit and EmitOne. Collect reads the same particles and appends four vertices for
 * each to the shared draw list, plus one batch and one transparent item for the whole system.
 * Positions are stored in the space that main.simulationSpace selects, and WorldPosition converts
 * them when they are read.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Time.h"

namespace Engine {

// Expects keys in ascending order: the first key at or beyond t closes the segment. With keys at
// 0.2 and 0.6, t = 0.3 blends by 0.1 / 0.4 = 0.25. Two keys at one position make a hard step.
Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            float span = keys[i].first - keys[i - 1].first;
            return Color::Lerp(keys[i - 1].second, keys[i].second,
                               span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f);
        }
    return keys.back().second;
}

ParticleSystem::ParticleSystem() = default;

const Material& ParticleSystem::DefaultMaterial() const {
    static const std::shared_ptr<Material> particle = [] {
        auto m = std::make_shared<Material>(ShaderKind::Unlit, Color::White());
        m->SetBlendMode(BlendMode::Transparent);
        m->SetMainTexture(Texture::SoftDisc());
        m->SetName("Particles-Default");
        return m;
    }();
    return *particle;
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A repeated call while emitting keeps the timers. A non-looping system that has stopped
    // emitting but still has live particles does restart here.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = totalTime_ = 0.0f;
    emitCarry_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    // Simulate moves particles whatever these flags say, so those not cleared still live out their
    // lifetimes.
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the cap new particles are dropped and old ones stay; a negative maxParticles acts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
    // Seeding waits for the first particle, so a randomSeed set before then is used and later
    // changes have no effect.
    if (!seeded_) {
        rng_.seed(randomSeed ? randomSeed : static_cast<std::uint32_t>(GetInstanceID() * 2654435761u + 1));
        seeded_ = true;
    }
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    glm::vec3 pos(0.0f), dir(0, 0, 1);
    switch (shape.shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Cone: {
            // The square root spreads points evenly over the disc's area: a draw of 0.25 lands at
            // half the radius, which encloses a quarter of the area.
            float a = u(rng_) * 2.0f * Mathf::PI, r = std::sqrt(u(rng_)) * shape.radius;
            pos = {std::cos(a) * r, std::sin(a) * r, 0.0f};
            // The tangent grows without bound towards 90 degrees, hence the clamp.
            float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
            // The direction leans outwards with distance from the axis: straight along +z at the
            // centre, the full angle at the rim. A zero radius gives no offset to derive this
            // from, so the lean is drawn at random.
            float rr = shape.radius > 0.0f ? r / shape.radius : std::sqrt(u(rng_));
            float b = shape.radius > 0.0f ? a : u(rng_) * 2.0f * Mathf::PI;
            dir = glm::normalize(glm::vec3(std::cos(b) * rr * spread, std::sin(b) * rr * spread, 1.0f));
            break;
        }
        case ParticleShape::Sphere: {
            // A uniform z with a uniform angle around the axis covers the sphere evenly, without
            // crowding at the poles.
            float z = u(rng_) * 2.0f - 1.0f, a = u(rng_) * 2.0f * Mathf::PI, s = std::sqrt(1.0f - z * z);
            dir = {s * std::cos(a), s * std::sin(a), z};
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius.
            pos = dir * (std::cbrt(u(rng_)) * shape.radius);
            break;
        }
    }
    Particle p;
    p.position = pos;
    p.velocity = dir * main.startSpeed;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const glm::mat4& m = transform().localToWorldMatrix();
        p.position = glm::vec3(m * glm::vec4(pos, 1.0f));
        // The 3x3 part drops the translation but keeps rotation and scale, so a scaled object also
        // scales the speed.
        p.velocity = glm::mat3(m) * p.velocity;
    }
    // The minimum keeps the division by lifetime in Collect defined.
    p.lifetime = std::max(main.startLifetime, 1e-4f);
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::Get().deltaTime() * main.simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Age and move the live particles.
    glm::vec3 g = world().settings().gravity * main.gravityModifier;
    // Local particles store velocity in the object's axes, so gravity has to be turned into them
    // before it is added.
    if (main.simulationSpace == ParticleSimulationSpace::Local) g = transform().InverseTransformDirection(g);
    std::size_t live = 0;
    for (auto& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // Survivors slide down over dead entries in the same pass. The write index never passes
        // the read index, and the emission order is kept.
        particles_[live++] = p;
    }
    particles_.resize(live);

    if (playing_ && emitting_ && emission.enabled) {
        const float duration = std::max(main.duration, 1e-3f);
        float remaining = dt;
        // Splits the step at the end of each cycle so that no burst is skipped. With duration 5,
        // time_ 4.9 and dt 0.3, a looping system takes steps of 0.1 and 0.2.
        while (remaining > 0.0f && emitting_) {
            float step = std::min(remaining, duration - time_);
            float from = time_, to = time_ + step;
            for (const auto& b : emission.bursts)
                if (b.time >= from && b.time < to) Emit(b.count);
            emitCarry_ += emission.rateOverTime * step;
            // The fraction carries over to later steps. At rate 10 and steps of 0.016 each adds
            // 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
            time_ = to;
            remaining -= step;
            if (time_ >= duration - 1e-6f) {
                if (main.loop) {
                    time_ = 0.0f;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    totalTime_ += dt;
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) return p.position;
    return glm::vec3(transform().localToWorldMatrix() * glm::vec4(p.position, 1.0f));
}

bool ParticleSystem::GetWorldBounds(Bounds& out) const {
    if (particles_.empty()) return false;
    glm::vec3 lo(1e30f), hi(-1e30f);
    float maxSize = 0.0f;
    for (const auto& p : particles_) {
        glm::vec3 w = WorldPosition(p);
        lo = glm::min(lo, w), hi = glm::max(hi, w);
        maxSize = std::max(maxSize, p.size);
    }
    // The size factor runs linearly from start to end, so the larger of the two bounds it at every
    // age.
    float grow =
        sizeOverLifetime.enabled ? std::max({sizeOverLifetime.start, sizeOverLifetime.end, 1.0f}) : 1.0f;
    glm::vec3 pad(maxSize * grow *
                  std::max({std::abs(transform().lossyScale().x), std::abs(transform().lossyScale().y),
                            std::abs(transform().lossyScale().z), 1e-3f}));
    out = Bounds::FromMinMax(lo - pad, hi + pad);
    return true;
}

void ParticleSystem::Collect(RenderContext& ctx) {
    if (particles_.empty()) return;
    const Material& mat = drawMaterial();
    const Color tint = mat.color();
    // Taken before any vertex is appended, so the batch below addresses only this system's range.
    auto first = static_cast<std::uint32_t>(ctx.list.worldVertices.size());
    const glm::vec3 right = ctx.cameraRight * 0.5f, up = ctx.cameraUp * 0.5f;
    glm::vec3 centre(0.0f);
    for (const auto& p : particles_) {
        float t = p.age / p.lifetime;
        float size =
            p.size * (sizeOverLifetime.enabled
                          ? sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t
                          : 1.0f);
        Color c = p.color * tint;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
        glm::vec4 col = c.ToVec4();
        glm::vec3 w = WorldPosition(p), r = right * size, u = up * size;
        centre += w;
        ctx.list.worldVertices.push_back({w - r - u, {0, 0}, col});
        ctx.list.worldVertices.push_back({w + r - u, {1, 0}, col});
        ctx.list.worldVertices.push_back({w + r + u, {1, 1}, col});
        ctx.list.worldVertices.push_back({w - r + u, {0, 1}, col});
    }
    // The whole system is depth-sorted as one item at the mean particle position; inside it the
    // quads keep emission order.
    centre /= static_cast<float>(particles_.size());
    const Texture* tex = mat.mainTexture() ? mat.mainTexture().get() : Texture::SoftDisc().get();
    // The item refers to the batch pushed right after it, so the index must be read before that
    // push.
    ctx.pass.transparent.push_back({TransparentItem::Kind::Quads,
                                    static_cast<std::uint32_t>(ctx.pass.quadBatches.size()),
                                    sortingOrder + mat.renderQueue, ctx.Depth(centre)});
    ctx.pass.quadBatches.push_back(
        {tex, mat.blendMode() == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent, first,
         static_cast<std::uint32_t>(particles_.size() * 4)});
}

// Copies settings only. Particles, timers and random state stay the clone's own.
void ParticleSystem::CopyFrom(const Component& source, const CloneMap&) {
    const auto& s = static_cast<const ParticleSystem&>(source);
    SetSharedMaterial(s.sharedMaterial());
    sortingOrder = s.sortingOrder;
    main = s.main, emission = s.emission, shape = s.shape;
    colorOverLifetime = s.colorOverLifetime, sizeOverLifetime = s.sizeOverLifetime;
    randomSeed = s.randomSeed;
}

}  // namespace Engine
