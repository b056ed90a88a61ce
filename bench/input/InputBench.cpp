// The input phase of a frame (InputSystem::UpdateInput) with the game's configuration enabled, a
// keyboard, a mouse and one gamepad connected. Goal: under 5 microseconds when nothing changes.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/testing/Harness.h"
#include "kit/input/GameInputActions.h"

using namespace Engine;

namespace {

struct Desk {
    Testing::Harness h;
    InputSystem& input = h.world().GetOrAddSystem<InputSystem>();
    Orv::Game::GameInputActions actions;
    int notifications = 0;

    Desk() {
        actions.Enable();
        for (InputAction* a : actions)
            for (InputCallbackList* list : {&a->started, &a->performed, &a->canceled})
                list->Add([this](const InputActionCallbackContext&) { ++notifications; });
        input.scripted().AddGamepad(0);
        input.scripted().PointerMove(-1, {100.0f, 100.0f});
        input.scripted().KeyDown("w");
        h.Step(2);
    }
    void Phase() { input.UpdateInput(h.world()); }
};

void BM_InputPhaseNothingChanges(benchmark::State& state) {
    Desk desk;
    for (auto _ : state) desk.Phase();
    state.counters["notifications"] = desk.notifications;
}
BENCHMARK(BM_InputPhaseNothingChanges);

// Every frame the gamepad stick moves a little: the whole configuration is evaluated and the
// direction move performs.
void BM_InputPhaseStickMoving(benchmark::State& state) {
    Desk desk;
    desk.input.scripted().KeyUp("w");
    desk.Phase();
    float t = 0.0f;
    RawInputEvent e;
    e.type = RawInputEvent::Type::GamepadControl, e.gamepadId = 0, e.control = "leftStick/x";
    for (auto _ : state) {
        t += 0.01f;
        e.value = 0.5f + 0.4f * std::sin(t);
        desk.input.Feed(e);
        desk.Phase();
    }
    state.counters["notifications/frame"] =
        benchmark::Counter(desk.notifications, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InputPhaseStickMoving);

// A mouse drag on the virtual stick: one raw move a frame.
void BM_InputPhaseMouseDrag(benchmark::State& state) {
    Desk desk;
    desk.input.scripted().KeyUp("w");
    desk.input.scripted().PointerDown(-1, {100.0f, 100.0f});
    desk.Phase();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        RawInputEvent e;
        e.type = RawInputEvent::Type::PointerMove, e.pointerId = -1;
        e.position = {100.0f + 60.0f * std::cos(t), 100.0f + 60.0f * std::sin(t)};
        desk.input.Feed(e);
        desk.Phase();
    }
}
BENCHMARK(BM_InputPhaseMouseDrag);

}  // namespace

BENCHMARK_MAIN();
