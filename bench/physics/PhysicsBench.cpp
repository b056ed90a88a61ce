// Single operations against a field of static trigger spheres on a ground box.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace Engine;

// The world is a member initialiser because GameObject::Create takes no world argument: one has to
// exist before the constructor body makes its first object.
struct Field {
    std::unique_ptr<World> world = std::make_unique<World>();
    CharacterController* controller = nullptr;

    explicit Field(int piles) {
        GameObject& ground = GameObject::Create("Ground");
        // The box is 1 high, so a centre at -0.5 puts its top face at y = 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        // k is the smallest whole number whose square holds all piles, and s the spacing that
        // spreads them over the 100 x 100 ground. 100 piles give k = 10 and s = 10, the first at x
        // = -45. 10,000 give k = 100 and s = 1, so spheres of radius 0.6 overlap their neighbours.
        const int k = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(piles))));
        const float s = 100.0f / static_cast<float>(k);
        for (int n = 0; n < piles; ++n) {
            GameObject& pile = GameObject::Create("Snow");
            pile.transform().SetPosition({-50.0f + (static_cast<float>(n % k) + 0.5f) * s, 0.3f,
                                          -50.0f + (static_cast<float>(n / k) + 0.5f) * s});
            auto& sphere = pile.AddComponent<SphereCollider>();
            sphere.SetRadius(0.6f);
            sphere.SetIsTrigger(true);
        }
        GameObject& player = GameObject::Create("Player");
        controller = &player.AddComponent<CharacterController>();
        controller->SetCenter({0, 1, 0});
        // The query benchmarks never run a frame or a step, so the new colliders are handed to the
        // physics system here, outside the timed loops.
        PhysicsSystem::Of(*world).SyncNow();
    }
};

void BM_Raycast(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    float x = -40.0f;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
        // Moves the ray along x in steps of 0.37 and starts over past 40, so it meets both piles
        // and gaps and stays above the ground, which ends at 50.
        x = x > 40.0f ? -40.0f : x + 0.37f;
    }
}
BENCHMARK(BM_Raycast)->Arg(100)->Arg(10000);

void BM_OverlapSphere(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    float x = -40.0f;
    for (auto _ : state) {
        // Centred at y = 0.5 with radius 1.5, the sphere reaches down to y = -1, so it touches the
        // ground box as well as nearby piles.
        benchmark::DoNotOptimize(Physics::OverlapSphere({x, 0.5f, 0}, 1.5f));
        x = x > 40.0f ? -40.0f : x + 0.37f;
    }
}
BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(10000);

void BM_ControllerMove(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    float dir = 0.1f;
    for (auto _ : state) {
        const float x = field.controller->transform().position().x;
        // Turns round past 40 on either side, so that a long run does not walk off the ground. One
        // free step of 0.1 back brings x inside again, and the sign does not flip twice.
        if (x > 40.0f || x < -40.0f) dir = -dir;
        benchmark::DoNotOptimize(field.controller->Move({dir, 0, 0}));
    }
}
BENCHMARK(BM_ControllerMove)->Arg(100)->Arg(10000);

// One fixed step with nothing moving: the cost of a world full of static triggers.
void BM_IdleStep(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    PhysicsSystem& physics = PhysicsSystem::Of(*field.world);
    // Calls the step directly instead of running a frame, so no other frame work is counted.
    for (auto _ : state) physics.FixedStep(*field.world, 0.02f);
}
BENCHMARK(BM_IdleStep)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
