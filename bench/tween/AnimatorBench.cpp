// Cost of one animation pass with many animators (goal: 100 animators under 30 microseconds per frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/SplineAnimate.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace {

using Engine::Testing::Harness;
using namespace Engine;

// The handler captures this, so the object must stay at its address while registered. The name
// "Step" must match the event that MakeController puts in the clips.
struct Counter : Component, AnimationEventReceiver {
    int steps = 0;
    Counter() {
        RegisterAnimationEvent("Step", [this](const AnimationEvent&) { ++steps; });
    }
};

// A character-like controller: idle and walk loops of a second with position, rotation and scale curves
// on the object and a child, a footstep event, a float-driven pair of transitions and a trigger.
std::shared_ptr<AnimatorController> MakeController() {
    // Both clips share this shape and differ in name and amplitude. Local y rises from 0 to
    // amplitude at 0.5 s and returns to 0 at 1 s, so the bob loops without a jump.
    auto clip = [](const char* name, float amplitude) {
        auto c = std::make_shared<AnimationClip>(name);
        c->SetCurve("", AnimatedProperty::LocalPositionY,
                    AnimationCurve::Linear({{0.0f, 0.0f}, {0.5f, amplitude}, {1.0f, 0.0f}}));
        c->SetCurve("", AnimatedProperty::LocalEulerY, AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 30.0f}}));
        // The path must match a child's name; BM_Animators creates "Body" under each character
        // before it sets the controller.
        c->SetCurve("Body", AnimatedProperty::LocalScaleX,
                    AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 1.2f}}));
        c->SetCurve("Body", AnimatedProperty::LocalScaleZ,
                    AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 1.2f}}));
        c->AddEvent({0.5f, "Step", 0, 0, ""});
        return c;
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("MoveSpeed", AnimatorControllerParameterType::Float);
    controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle", clip("idle", 0.1f), 1.0f, true);
    controller->AddState("Walk", clip("walk", 0.3f), 1.0f, true);
    // Both conditions use the threshold 0.1: a MoveSpeed of 1 meets this one and 0 meets the next,
    // so at constant speed an animator does not swing between the states.
    controller->AddTransition("Idle", "Walk").AddCondition(AnimatorConditionMode::Greater, 0.1f, "MoveSpeed");
    controller->AddTransition("Walk", "Idle").AddCondition(AnimatorConditionMode::Less, 0.1f, "MoveSpeed");
    // The benchmark never sets Jump, so this adds a condition to check, not a state change.
    controller->AddAnyStateTransition("Idle").AddCondition(AnimatorConditionMode::If, 0, "Jump");
    return controller;
}

void BM_Animators(benchmark::State& state) {
    Harness h;
    // One controller serves all the animators, while MoveSpeed is set on each: of 100, the 50 odd
    // ones get 1 and the 50 even ones 0.
    auto controller = MakeController();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& go = h.CreateObject("character" + std::to_string(i));
        h.CreateObject("Body", &go.transform());
        go.AddComponent<Counter>();
        auto& animator = go.AddComponent<Animator>();
        animator.SetController(controller);
        animator.SetFloat("MoveSpeed", (i % 2) ? 1.0f : 0.0f);
    }
    // One full frame runs first to keep first-frame work out of the timing; the loop then calls
    // the animation pass alone.
    h.Step();
    auto& system = AnimatorSystem::Get();
    for (auto _ : state) system.Animate(h.world());
}
BENCHMARK(BM_Animators)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_SplineAnimators(benchmark::State& state) {
    Harness h;
    GameObject& path = h.CreateObject("path");
    auto& container = path.AddComponent<SplineContainer>();
    container.SetSpline(
        Spline({{{0, 0, 0}, {}, {}}, {{2, 1, 0}, {}, {}}, {{4, 0, 3}, {}, {}}, {{0, 2, 5}, {}, {}}}));
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& go = h.CreateObject("pile" + std::to_string(i));
        // Inactive during set-up, so that SplineAnimate is first enabled with its container and
        // duration in place.
        go.SetActive(false);
        auto& s = go.AddComponent<SplineAnimate>();
        s.SetContainer(&container);
        // For 100 objects the durations run from 1.00 to 1.99 s, so they do not move in step.
        s.duration = 1.0f + 0.01f * i;
        go.SetActive(true);
    }
    h.Step();
    auto& system = AnimatorSystem::Get();
    for (auto _ : state) system.Animate(h.world());
}
BENCHMARK(BM_SplineAnimators)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
