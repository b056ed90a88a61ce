// Frame loop, routine and reactive costs. Run: build/release/bench/core/bench_core
#include <benchmark/benchmark.h>

#include "engine/async/Awaiters.h"
#include "engine/core/World.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

struct Inert : Component {};
struct Ticker : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// A frame with `inert` objects that have no per-frame callbacks and 100 that have an Update. The
// difference between the two arguments is what the inert objects cost per frame.
void BM_Frame(benchmark::State& state) {
    Testing::Harness h;
    for (int i = 0; i < state.range(0); ++i) h.CreateObject().AddComponent<Inert>();
    for (int i = 0; i < 100; ++i) h.CreateObject().AddComponent<Ticker>();
    h.Step(2);
    for (auto _ : state) h.Step();
    state.counters["objects"] = static_cast<double>(state.range(0) + 100);
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

Task<void> Loop(const bool& stop) {
    while (!stop) co_await NextFrame();
}

// Per-resume cost of routines waiting on the next frame (frame time / routines).
void BM_ResumeAtUpdatePoint(benchmark::State& state) {
    Testing::Harness h;
    bool stop = false;
    const int n = static_cast<int>(state.range(0));
    std::vector<Task<void>> tasks;
    for (int i = 0; i < n; ++i) tasks.push_back(Loop(stop));
    h.Step();
    for (auto _ : state) h.world().scheduler().RunUpdatePoint(), h.world().time().BeginFrame(0.0f);
    state.SetItemsProcessed(state.iterations() * n);
    stop = true;
    h.Step(2);
}
BENCHMARK(BM_ResumeAtUpdatePoint)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ReactiveNotifyOneSubscriber(benchmark::State& state) {
    ReactiveProperty<int> p(0);
    int sum = 0;
    auto sub = p.Subscribe([&](const int& v) { sum += v; });
    int v = 0;
    for (auto _ : state) p.SetValue(++v);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReactiveNotifyOneSubscriber);

}  // namespace

BENCHMARK_MAIN();
