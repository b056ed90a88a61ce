/*
 * Runs a particle system inside a headless engine harness and checks emission, bursts, stopping,
 * time scale, simulation space and drawing through live particle counts. The fixture starts a
 * system with a one-second life and 60 particles per second, so at 60 steps per second a count can
 * be read as frames. Tests that need exact counts first call Stop(true), change the settings, then
 * call Play.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {
struct Particles : ::testing::Test {
    Testing::Harness h;
    ParticleSystem* ps = nullptr;
    void SetUp() override {
        ps = &h.CreateObject("fx").AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 1.0f;
        ps->emission.rateOverTime = 60.0f;
    }
};
}  // namespace

TEST_F(Particles, EmitsAtTheRateAndExpiresAfterTheLifetime) {
    EXPECT_TRUE(ps->isPlaying());  // play on awake
    h.Step(30);                    // 0.5 s
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    h.Step(90);  // steady state: about one second of particles alive
    EXPECT_NEAR(ps->particleCount(), 60, 2);
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(Particles, BurstsFireOncePerCycle) {
    ps->Stop(true);
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 25}, {0.5f, 5}};
    ps->main.duration = 1.0f;
    // The long lifetime keeps earlier bursts alive, so counts add up: 25 after frame 1, 30 after
    // frame 36 (0.6 s, past the 0.5 s burst), 55 after frame 66 (1.1 s, past the 1 s duration).
    ps->main.startLifetime = 10.0f;
    ps->Play();
    h.Step(1);
    EXPECT_EQ(ps->particleCount(), 25);
    h.Step(35);
    EXPECT_EQ(ps->particleCount(), 30);
    h.Step(30);  // the second cycle starts
    EXPECT_EQ(ps->particleCount(), 55);
}

TEST_F(Particles, StopEndsEmissionAndNonLoopingSystemsFinish) {
    h.Step(10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int n = ps->particleCount();
    h.Step(5);
    EXPECT_LT(ps->particleCount(), n + 1);
    h.Step(70);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->Play();
    h.Step(30);
    EXPECT_TRUE(ps->isPlaying());  // particles still alive
    EXPECT_FALSE(ps->isEmitting());
    // 110 frames are about 1.83 s, more than the 0.5 s of emission plus the 1 s life of the last
    // particle.
    h.Step(80);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, SimulationSpeedScalesTimeAndGravityPulls) {
    ps->Stop(true);
    ps->main.simulationSpeed = 0.2f;
    ps->Play();
    h.Step(60);
    // One second at speed 0.2 is 0.2 s of simulated time, and 0.2 * 60 gives 12 particles.
    EXPECT_NEAR(ps->particleCount(), 12, 1);
    // The 12 old particles would still be alive half a second later, so they must be cleared for
    // the count of exactly 1 below.
    ps->Stop(true);
    ps->emission.rateOverTime = 0.0f;
    ps->main.simulationSpeed = 1.0f;
    ps->main.gravityModifier = 1.0f;
    ps->main.startSpeed = 0.0f;
    ps->Play();
    ps->Emit(1);
    h.Step(30);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.5f, 0.05f);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ps->Stop(true);
    ps->emission.rateOverTime = 0.0f;
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 10.0f;
    // A point shape and zero speed leave the emitter's position as the only thing that can place
    // the particle.
    ps->shape.shape = ParticleShape::Point;
    ps->main.simulationSpace = ParticleSimulationSpace::World;
    ps->Play();
    ps->Emit(1);
    ps->transform().SetPosition({5, 0, 0});
    h.Step(1);
    EXPECT_NEAR(ps->particles()[0].position.x, 0.0f, 1e-5f);
    ps->main.simulationSpace = ParticleSimulationSpace::Local;
    ps->Clear();
    ps->Emit(1);
    Bounds b;
    ASSERT_TRUE(ps->GetWorldBounds(b));
    EXPECT_TRUE(b.Contains({5, 0, 0}));
}

TEST_F(Particles, MaxParticlesCapsAndColourOverLifetimeTints) {
    ps->main.maxParticles = 10;
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color.keys = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}};
    EXPECT_EQ(ps->colorOverLifetime.color.Evaluate(0.5f), Color(1, 0.5f, 0.5f, 0.5f));
    auto& cam = h.CreateObject("cam").AddComponent<Camera>();
    cam.transform().SetPosition({0, 0, -10});
    auto& rs = RenderSystem::Of(h.world());
    rs.RenderFrame(h.world());
    const auto& pass = rs.lastDrawList().passes.at(0);
    ASSERT_EQ(pass.quadBatches.size(), 1u);
    // Ten particles at four vertices each, in one batch.
    EXPECT_EQ(pass.quadBatches[0].vertexCount, 40u);
}
