#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Point, Cone, Sphere };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the system
    int count = 10;
};

// Colour keys over 0..1 of a particle's life (linear between keys; ends held).
struct ColorGradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float t) const;
};

// Camera-facing particles simulated on the CPU in Update with the scaled game clock times
// `simulationSpeed`. Emission: a rate per second plus bursts at times within each cycle of `duration`.
// In world space particles stay where they were emitted when the object moves; in local space they
// move with it. Play starts (or restarts after Stop) emission; Stop ends emission and lets the live
// particles finish (Stop(true) also clears them). isPlaying is true from Play until Stop, or for a
// non-looping system until its duration is over and its last particle died.
class ParticleSystem : public Renderer {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        float gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;
    } main;
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;
    } emission;
    struct ShapeModule {
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25.0f;  // cone half angle, degrees, around the local +z axis
        float radius = 1.0f;  // emitter radius
    } shape;
    struct ColorOverLifetimeModule {
        bool enabled = false;
        ColorGradient color;
    } colorOverLifetime;
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f, end = 0.0f;  // multipliers of the start size at birth and at death
    } sizeOverLifetime;

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age = 0.0f, lifetime = 1.0f;
        float size = 1.0f;
        Color color;
    };

    ParticleSystem();

    void Play();
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now (even when stopped).
    void Emit(int count);
    // Advances the simulation by `seconds` of system time (already multiplied by the speed).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::uint32_t randomSeed = 0;  // 0: derived from the instance id

    bool GetWorldBounds(Bounds& out) const override;
    void Collect(RenderContext& context) override;
    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void Awake() override;
    void Update() override;
    const Material& DefaultMaterial() const override;

  private:
    void EmitOne();
    glm::vec3 WorldPosition(const Particle& p) const;

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool playing_ = false, emitting_ = false, seeded_ = false;
    float time_ = 0.0f;       // time within the current cycle
    float totalTime_ = 0.0f;  // since Play
    float emitCarry_ = 0.0f;
};

}  // namespace Engine
