// A panel with text drawn through the gl back-end in a hidden window. Skipped when no display can be
// opened; run under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

// Mesa, fontconfig and X keep process-lifetime allocations that LeakSanitizer would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX\nleak:libGL\nleak:libgallium\nleak:libLLVM\nleak:dri\nleak:libX11\nleak:libxcb\n"
           "leak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libglapi\nleak:libEGL\n";
}

namespace Engine::UI::Test {
namespace {

bool Near(Color a, Color b, float eps = 0.06f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
}

// One hidden window for the whole program: closing it would unload the GL driver before the leak check
// runs, and the driver's own allocations would then show up as leaks of unknown modules.
struct GlWorld {
    std::unique_ptr<Testing::Harness> h;
    std::string skip;
};
GlWorld& SharedGlWorld() {
    static GlWorld* world = [] {
        auto* w = new GlWorld;
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            w->skip = "no display (run under xvfb-run)";
            return w;
        }
        w->h = std::make_unique<Testing::Harness>();
        HostOptions o;
        o.headless = false;
        o.hidden = true;
        o.dataDir = w->h->dataPath().string();
        try {
            Host::Create(w->h->world(), o);
        } catch (const std::exception& e) {
            w->skip = std::string("no GL window: ") + e.what();
        }
        return w;
    }();
    return *world;
}

struct GlPanel : ::testing::Test {
    Testing::Harness* h = nullptr;
    RenderSystem* rs = nullptr;
    GameObject* camera = nullptr;
    GameObject* canvasGo = nullptr;
    Image* panel = nullptr;
    Text* label = nullptr;

    void SetUp() override {
        GlWorld& w = SharedGlWorld();
        if (!w.skip.empty()) GTEST_SKIP() << w.skip;
        h = w.h.get();
        rs = &RenderSystem::Of(h->world());
        camera = &GameObject::Create("Camera", &h->world().firstScene());
        camera->AddComponent<Camera>().backgroundColor = Color::Blue();

        // 540 x 960 screen: a red band 400 x 200 at the centre with white text in it.
        canvasGo = &CreateUiObject("Canvas");
        canvasGo->AddComponent<Canvas>();
        GameObject& p = CreateUiObject("panel", &canvasGo->transform());
        RectOf(p).SetSizeDelta({400, 200});
        panel = &p.AddComponent<Image>();
        panel->SetColor(Color::Red());
        GameObject& t = CreateUiObject("label", &p.transform());
        RectOf(t).SetAnchors({0, 0}, {1, 1});
        RectOf(t).SetSizeDelta({-20, -20});
        label = &t.AddComponent<Text>();
        label->SetText("<b>HELLO</b> world");
        label->SetFontSize(48);
        label->SetAlignment(TextAnchor::MiddleCenter);
    }
    void TearDown() override {
        if (canvasGo) Object::DestroyImmediate(canvasGo);
        if (camera) Object::DestroyImmediate(camera);
    }

    Engine::Image Frame() {
        h->Step();
        rs->RenderFrame(h->world());
        Engine::Image img;
        EXPECT_TRUE(rs->backend().ReadPixels(img));
        return img;
    }
    // Pixels inside the label's box that are mostly white (glyph coverage over the red panel).
    int WhitePixels(const Engine::Image& img) {
        int n = 0;
        for (int y = 400; y < 560; ++y)
            for (int x = 80; x < 460; ++x) n += img.At(x, y).g > 0.7f;
        return n;
    }
};

TEST_F(GlPanel, PanelAndTextLandWhereTheirRectanglesAre) {
    Engine::Image img = Frame();
    ASSERT_EQ(img.width, 540);
    EXPECT_TRUE(Near(img.At(75, 480), Color::Red()));    // inside the band, left of the text
    EXPECT_TRUE(Near(img.At(270, 300), Color::Blue()));  // below the band
    EXPECT_TRUE(Near(img.At(60, 480), Color::Blue()));   // left of the band (it starts at x 70)
    EXPECT_GT(WhitePixels(img), 200);

    label->SetText("");
    EXPECT_EQ(WhitePixels(Frame()), 0);
}

TEST_F(GlPanel, CanvasGroupAlphaBlendsThePanelOverTheCamera) {
    panel->gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Engine::Image img = Frame();
    EXPECT_TRUE(Near(img.At(75, 480), Color(0.5f, 0.0f, 0.5f)))
        << img.At(75, 480).r << " " << img.At(75, 480).b;
    panel->gameObject().GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    img = Frame();
    EXPECT_TRUE(Near(img.At(75, 480), Color::Blue()));
    EXPECT_EQ(WhitePixels(img), 0);
}

}  // namespace
}  // namespace Engine::UI::Test
