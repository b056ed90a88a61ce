// Prints frame-time figures for a frame of 1,000 lit meshes, 200 particles and a screen of text at
// 540 x 960 through the gl back-end, over 300 frames (default): "back-to-back" is the mean frame time
// of consecutive frames (the steady-state frame cost, CPU and software-GL threads overlapping), "whole
// frame" and "render phase" are per-frame latencies with the GPU finished before the clock stops. Then
// the cost per renderer per frame of the null back-end. Run under xvfb-run -a. Usage: bench_render [frames]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiPainter.h"
#include "engine/testing/Harness.h"

using namespace Engine;
using WallClock = std::chrono::steady_clock;

namespace {

struct Figures {
    double mean, median, p95, max;
};

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
    return {mean, ms[ms.size() / 2], ms[static_cast<std::size_t>(ms.size() * 0.95)], ms.back()};
}

// 1,000 lit meshes on a snow field in front of a tilted camera; `skinned` of them are mounds whose
// blend weight changes every frame (the melting case).
void BuildScene(Testing::Harness& h, int meshes, int skinned, std::vector<SkinnedMeshRenderer*>& piles) {
    auto& cam = h.CreateObject("Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.farClipPlane = 200.0f;
    cam.transform().SetPosition({0, 18, -12});
    cam.transform().SetEulerAngles({50, 0, 0});
    auto& sun = h.CreateObject("Sun").AddComponent<Light>();
    sun.transform().SetEulerAngles({50, -30, 0});
    RenderSystem::Of(h.world()).settings().fog = true;
    RenderSystem::Of(h.world()).settings().fogEndDistance = 80.0f;

    auto& ground = h.CreateObject("Ground");
    ground.AddComponent<MeshFilter>(MeshFactory::Plane(60, 60, 4));
    ground.AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Lit, Color(0.9f, 0.95f, 1.0f)));

    // Field props at the detail a phone scene of this size uses (a few hundred triangles each).
    std::vector<std::shared_ptr<Mesh>> shapes{
        MeshFactory::Box({0.8f, 0.8f, 0.8f}), MeshFactory::Sphere(0.5f, 12, 8),
        MeshFactory::SnowMound(0.6f, 0.5f, 12, 4), MeshFactory::Cylinder(0.3f, 1.0f, 12)};
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 8; ++i)
        mats.push_back(
            std::make_shared<Material>(ShaderKind::Lit, Color(0.5f + 0.06f * i, 0.8f, 1.0f - 0.05f * i)));
    auto mound = MeshFactory::SnowMound(0.6f, 0.5f, 12, 4);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < meshes; ++i) {
        auto& go = h.CreateObject("m" + std::to_string(i));
        go.transform().SetPosition({u(rng) * 14.0f, 0.0f, 6.0f + (u(rng) + 1.0f) * 12.0f});
        go.transform().SetEulerAngles({0, u(rng) * 180.0f, 0});
        if (i < skinned) {
            piles.push_back(&go.AddComponent<SkinnedMeshRenderer>(mound, mats[i % mats.size()]));
        } else {
            go.AddComponent<MeshFilter>(shapes[i % shapes.size()]);
            go.AddComponent<MeshRenderer>(mats[i % mats.size()]);
        }
    }
    auto& fx = h.CreateObject("Fire");
    fx.transform().SetPosition({0, 1, 12});
    fx.transform().SetEulerAngles({-90, 0, 0});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.main.maxParticles = 200;
    ps.main.startLifetime = 2.0f;
    ps.main.startSize = 0.4f;
    ps.main.startSpeed = 2.0f;
    ps.main.startColor = Color(1.0f, 0.6f, 0.2f, 0.8f);
    ps.emission.rateOverTime = 200.0f;
    ps.Emit(200);
}

void AddTextScreen(RenderSystem& rs, std::vector<TextLayoutResult>& layouts) {
    for (int line = 0; line < 40; ++line) {
        TextSettings s;
        s.rect = {8, 960.0f - 24.0f * (line + 1), 524, 24};
        s.fontSize = 18;
        layouts.push_back(
            LayoutText("Snow 95% left - money 1,234 - temperature 36.6 - line " + std::to_string(line), s));
    }
    rs.AddOverlay(0, [&layouts](UiPainter& p) {
        p.DrawRect({0, 0, 540, 120}, Color(0, 0, 0, 0.4f));
        for (const auto& l : layouts) p.DrawText(l);
    });
}

int GlBench(int frames, int skinned, bool shown = false) {
    Testing::Harness h;
    HostOptions o;
    o.headless = false;
    o.hidden = !shown;  // a shown window also pays for presenting (blit and swap) every frame
    o.dataDir = h.dataPath().string();
    try {
        Host::Create(h.world(), o);
    } catch (const std::exception& e) {
        std::printf("gl: skipped (%s); run under xvfb-run -a\n", e.what());
        return 1;
    }
    std::vector<SkinnedMeshRenderer*> piles;
    BuildScene(h, 1000, skinned, piles);
    auto& rs = RenderSystem::Of(h.world());
    std::vector<TextLayoutResult> layouts;
    AddTextScreen(rs, layouts);
    h.world().SetRendering(true);
    auto* gl = dynamic_cast<GlBackend*>(&rs.backend());
    for (int i = 0; i < 10; ++i) h.Step(1);  // warm-up: uploads, shader compile
    gl->Finish();
    std::vector<double> total, renderOnly;
    int glyphs = 0;
    for (const auto& l : layouts) glyphs += l.visibleGlyphCount();
    for (int f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < piles.size(); ++i)
            piles[i]->SetBlendShapeWeight(0, static_cast<float>((f + i) % 100));
        auto t0 = WallClock::now();
        h.Step(1);  // the whole frame loop, rendering included
        gl->Finish();
        auto t1 = WallClock::now();
        total.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        rs.RenderFrame(h.world());  // the render phase alone
        gl->Finish();
        renderOnly.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - t1).count());
    }
    // Throughput: the same frames back to back, finished only at the end (CPU and GPU overlap as in a
    // real run).
    timespec c0{}, c1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
    auto p0 = WallClock::now();
    for (int f = 0; f < frames; ++f) {
        for (std::size_t i = 0; i < piles.size(); ++i)
            piles[i]->SetBlendShapeWeight(0, static_cast<float>((f + i) % 100));
        h.Step(1);
    }
    gl->Finish();
    const double pipelined =
        std::chrono::duration<double, std::milli>(WallClock::now() - p0).count() / frames;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
    const double mainCpu = ((c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6) / frames;
    const auto& st = gl->lastStats();
    Figures a = Summarise(total), b = Summarise(renderOnly);
    std::printf(
        "gl 540x960%s, 1000 lit meshes (%d skinned, weights changing), %d particles, %d glyphs, %d frames\n",
        shown ? " in a shown window (presented)" : " off-screen", skinned, 200, glyphs, frames);
    std::printf("  draw calls %d, instances %d, quads %d\n", st.drawCalls, st.instances, st.quads);
    std::printf("  whole frame  ms: mean %.3f  median %.3f  p95 %.3f  max %.3f\n", a.mean, a.median, a.p95,
                a.max);
    std::printf("  render phase ms: mean %.3f  median %.3f  p95 %.3f  max %.3f\n", b.mean, b.median, b.p95,
                b.max);
    std::printf("  back-to-back frames ms: mean %.3f (main thread busy %.3f ms of it)\n", pipelined, mainCpu);
    return 0;
}

void NullBench(int renderers, int frames) {
    Testing::Harness h;
    std::vector<SkinnedMeshRenderer*> none;
    BuildScene(h, renderers, 0, none);
    auto& rs = RenderSystem::Of(h.world());
    rs.RenderFrame(h.world());
    auto t0 = WallClock::now();
    for (int f = 0; f < frames; ++f) rs.RenderFrame(h.world());
    double ns = std::chrono::duration<double, std::nano>(WallClock::now() - t0).count() / frames;
    std::printf("null, %d mesh renderers: %.1f us per frame, %.1f ns per renderer per frame\n", renderers,
                ns / 1000.0, ns / (renderers + 2));
}

}  // namespace

int main(int argc, char** argv) {
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {  // the machine may be shared: say how busy it was
        char buf[64] = {};
        if (std::fgets(buf, sizeof buf, f)) std::printf("load average: %s", buf);
        std::fclose(f);
    }
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    GlBench(frames, 0);
    GlBench(frames, 200);
    GlBench(frames, 0, true);
    NullBench(1000, frames);
    NullBench(10000, frames);
    return 0;
}
