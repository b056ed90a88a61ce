// A HUD of 60 graphics (50 images, 10 texts) on a 1080 x 1920 canvas: panels with canvas groups, a row
// of icons in a horizontal layout group, a fitted column of labels, a filled gauge and buttons. Each
// figure is one frame's UI work after LateUpdate: canvas roots, layout, selectable tints and painting
// into the UI draw list ("Paint"), plus the render system's frame through the null back-end, which
// copies the UI quads into the frame's draw list ("PaintAndSubmit").
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

struct Hud {
    Testing::Harness h;
    std::vector<Text*> texts;
    int images = 0;

    UI::Image& Img(Transform& parent, glm::vec2 pos, glm::vec2 size) {
        GameObject& go = CreateUiObject("img", &parent);
        RectOf(go).SetSizeDelta(size);
        RectOf(go).SetAnchoredPosition(pos);
        ++images;
        return go.AddComponent<UI::Image>();
    }
    Text& Label(Transform& parent, glm::vec2 pos, glm::vec2 size) {
        GameObject& go = CreateUiObject("text", &parent);
        RectOf(go).SetSizeDelta(size);
        RectOf(go).SetAnchoredPosition(pos);
        Text& t = go.AddComponent<Text>();
        t.SetFontSize(40);
        t.SetText("Lv. 12  345678");
        texts.push_back(&t);
        return t;
    }

    Hud() {
        h.world().screen().SetSize(1080, 1920);
        GameObject& c = CreateUiObject("Canvas");
        c.AddComponent<Canvas>();
        auto& scaler = c.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080, 1920});
        Transform& root = c.transform();

        // Top bar: money panel and gauge.
        UI::Image& bar = Img(root, {0, 880}, {1080, 160});
        bar.gameObject().AddComponent<CanvasGroup>();
        Img(bar.transform(), {-400, 0}, {120, 120});
        Label(bar.transform(), {-200, 0}, {300, 80});
        UI::Image& gauge = Img(bar.transform(), {250, 0}, {400, 40});
        gauge.SetType(UI::Image::Type::Filled);
        gauge.SetFillMethod(FillMethod::Horizontal);
        gauge.SetFillAmount(0.66f);
        Label(bar.transform(), {250, -50}, {200, 50});

        // A row of 12 icons in a layout group.
        GameObject& row = CreateUiObject("row", &root);
        RectOf(row).SetSizeDelta({1000, 120});
        RectOf(row).SetAnchoredPosition({0, 650});
        auto& hl = row.AddComponent<HorizontalLayoutGroup>();
        hl.spacing = 8;
        hl.childControlWidth = hl.childControlHeight = false;
        for (int i = 0; i < 12; ++i) Img(row.transform(), {0, 0}, {70, 70});

        // Upgrade panel: three rows of button, icon, two labels, in a fitted column.
        GameObject& panel = CreateUiObject("panel", &root);
        panel.AddComponent<CanvasGroup>().SetAlpha(0.9f);
        auto& vl = panel.AddComponent<VerticalLayoutGroup>();
        vl.spacing = 10;
        vl.childControlWidth = vl.childControlHeight = false;
        auto& fit = panel.AddComponent<ContentSizeFitter>();
        fit.horizontalFit = fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int r = 0; r < 3; ++r) {
            UI::Image& rowBack = Img(panel.transform(), {0, 0}, {900, 160});
            Img(rowBack.transform(), {-380, 0}, {120, 120});
            UI::Image& buy = Img(rowBack.transform(), {330, 0}, {200, 100});
            buy.gameObject().AddComponent<Button>();
            Img(buy.transform(), {0, 0}, {180, 80});
            Label(rowBack.transform(), {-100, 30}, {360, 60});
            Label(rowBack.transform(), {-100, -30}, {360, 60});
        }
        // Decorations to reach 50 images.
        while (images < 50) Img(root, {-500.0f + 20.0f * static_cast<float>(images), -900}, {16, 16});
        Label(root, {0, -800}, {600, 80});
        while (texts.size() < 10) Label(root, {0, -700}, {300, 60});
        h.Step();
    }
};

void BM_HudUnchanged(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = UiSystem::Of(hud.h.world());
    for (auto _ : state) ui.PostLateUpdate(hud.h.world());
    state.counters["graphics"] = ui.graphicsPainted();
    state.counters["quads"] = static_cast<double>(ui.drawList().uiVertices.size() / 4);
}
BENCHMARK(BM_HudUnchanged)->Unit(benchmark::kMicrosecond);

void BM_HudEveryTextChanges(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = UiSystem::Of(hud.h.world());
    std::int64_t n = 100000;
    for (auto _ : state) {
        for (Text* t : hud.texts) t->SetText("Lv. 12  " + NumberFormat::FormatInt(++n));
        ui.PostLateUpdate(hud.h.world());
    }
    state.counters["graphics"] = ui.graphicsPainted();
}
BENCHMARK(BM_HudEveryTextChanges)->Unit(benchmark::kMicrosecond);

void BM_HudUnchangedAndSubmitted(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = UiSystem::Of(hud.h.world());
    RenderSystem& render = RenderSystem::Of(hud.h.world());
    ui.PostLateUpdate(hud.h.world());  // attaches the overlay
    for (auto _ : state) {
        ui.PostLateUpdate(hud.h.world());
        render.RenderFrame(hud.h.world());
    }
    state.counters["submittedQuads"] = static_cast<double>(render.lastDrawList().uiVertices.size() / 4);
}
BENCHMARK(BM_HudUnchangedAndSubmitted)->Unit(benchmark::kMicrosecond);

void BM_HudEveryTextChangesAndSubmitted(benchmark::State& state) {
    Hud hud;
    UiSystem& ui = UiSystem::Of(hud.h.world());
    RenderSystem& render = RenderSystem::Of(hud.h.world());
    ui.PostLateUpdate(hud.h.world());
    std::int64_t n = 100000;
    for (auto _ : state) {
        for (Text* t : hud.texts) t->SetText("Lv. 12  " + NumberFormat::FormatInt(++n));
        ui.PostLateUpdate(hud.h.world());
        render.RenderFrame(hud.h.world());
    }
}
BENCHMARK(BM_HudEveryTextChangesAndSubmitted)->Unit(benchmark::kMicrosecond);

// The render system's frame without any UI, for reference: the part of "AndSubmitted" that is not UI.
void BM_EmptyRenderFrame(benchmark::State& state) {
    Testing::Harness h;
    RenderSystem& render = RenderSystem::Of(h.world());
    for (auto _ : state) render.RenderFrame(h.world());
}
BENCHMARK(BM_EmptyRenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
