// Cost of one animation pass of the tween system with many running tweens (goal: 1,000 tweens under
// 50 microseconds per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace {

using Engine::Testing::Harness;

// Value tweens on plain floats, endless so that every pass does the full work.
void BM_FloatTweens(benchmark::State& state) {
    Harness h;
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[i];
        Engine::Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetEase(Engine::Ease::InOutSine);
    }
    h.Step();
    auto& system = Engine::TweenSystem::Get();
    for (auto _ : state) {
        system.Animate(h.world());
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = system.ActiveCount();
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Transform shortcuts (liveness-checked target, read-modify-write of a local axis) on 1,000 objects.
void BM_TransformTweens(benchmark::State& state) {
    Harness h;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        Engine::GameObject& go = h.CreateObject("t" + std::to_string(i));
        Engine::Tweens::LocalMoveX(go.transform(), 5.0f, 2.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    h.Step();
    auto& system = Engine::TweenSystem::Get();
    for (auto _ : state) system.Animate(h.world());
    state.counters["tweens"] = system.ActiveCount();
}
BENCHMARK(BM_TransformTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 250 looping sequences of a colour tween joined by a float tween (1,000 tweens with the sequences).
void BM_Sequences(benchmark::State& state) {
    Harness h;
    const int n = static_cast<int>(state.range(0));
    std::vector<glm::vec4> colours(n, glm::vec4(0.0f));
    std::vector<float> xs(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        glm::vec4* c = &colours[i];
        float* x = &xs[i];
        Engine::Sequence s = Engine::Sequence::Create();
        s.Append(Engine::Tween::To<glm::vec4>([c] { return *c; }, [c](glm::vec4 v) { *c = v; },
                                              glm::vec4(1.0f), 0.36f))
            .Join(Engine::Tween::To<float>([x] { return *x; }, [x](float v) { *x = v; }, 30.0f, 0.18f))
            .AppendInterval(0.1f)
            .SetLoops(-1, Engine::LoopType::Restart);
    }
    h.Step();
    auto& system = Engine::TweenSystem::Get();
    for (auto _ : state) system.Animate(h.world());
    state.counters["sequences"] = system.ActiveCount();
}
BENCHMARK(BM_Sequences)->Arg(250)->Unit(benchmark::kMicrosecond);

// Creating, running to the end and freeing short tweens: the slot pool's churn.
void BM_TweenChurn(benchmark::State& state) {
    Harness h;
    float v = 0.0f;
    auto& system = Engine::TweenSystem::Get();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            Engine::Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
        system.Animate(h.world());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Baseline for BM_TransformTweens: the same 1,000 local-axis writes without tweens, so the figure above
// splits into the transform's own cost and the tweens'.
void BM_TransformWritesOnly(benchmark::State& state) {
    Harness h;
    const int n = static_cast<int>(state.range(0));
    std::vector<Engine::Transform*> transforms;
    for (int i = 0; i < n; ++i) transforms.push_back(&h.CreateObject("t" + std::to_string(i)).transform());
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        for (Engine::Transform* t : transforms) {
            glm::vec3 p = t->localPosition();
            p.x = x;
            t->SetLocalPosition(p);
        }
    }
}
BENCHMARK(BM_TransformWritesOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
