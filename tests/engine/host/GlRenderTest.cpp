// Rendering through the gl back-end in a hidden window. Skipped when no display can be opened; CI runs
// these under xvfb-run (Mesa llvmpipe).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

// Mesa, fontconfig and X keep process-lifetime allocations that LeakSanitizer would report.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this hook by name and leaves out leaks whose stack matches an entry. The
    // adjacent literals join into one string, with one entry per line.
    return "leak:libGLX\nleak:libGL\nleak:libgallium\nleak:libLLVM\nleak:dri\nleak:libX11\nleak:libxcb\n"
           "leak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libglapi\nleak:libEGL\n";
}

using namespace Engine;

namespace {

// Gives each test its own world, a hidden window and a camera with a blue background, so a blue
// pixel means that nothing was drawn there. Tests place objects and call Frame(), which renders
// without stepping the world.
struct GlScene : ::testing::Test {
    std::unique_ptr<Testing::Harness> h;
    // This pointer and the two below don't own what they point to; they refer to things that
    // belong to the harness's world and stay null when SetUp skips.
    Host* host = nullptr;
    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;

    // GTEST_SKIP returns from here at once, and the test body is then not run, so no test meets
    // the null pointers.
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            GTEST_SKIP() << "no display (run under xvfb-run)";
        // One display connection for the whole run: the GL driver then stays loaded, and what it keeps
        // for the process is reported under its own name (suppressed above).
        if (!Host::KeepVideoOpen()) GTEST_SKIP() << "no display can be opened";
        h = std::make_unique<Testing::Harness>();
        HostOptions o;
        o.headless = false;
        o.hidden = true;
        o.dataDir = h->dataPath().string();
        try {
            // A display may open and still offer no usable GL context; the exception then becomes
            // a skip, not a failure.
            host = &Host::Create(h->world(), o);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL window: " << e.what();
        }
        rs = &RenderSystem::Of(h->world());
        // Left at the origin with its default rotation, it looks along +z, which is why the tests
        // put their objects at positive z.
        auto& cam = h->CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 1, 1);
    }
    Image Frame() {
        rs->RenderFrame(h->world());
        Image img;
        // Doesn't stop the test on failure: the image is returned as it stands, after the failure
        // is recorded.
        EXPECT_TRUE(rs->backend().ReadPixels(img));
        return img;
    }
    // Gives the pixel a world point falls on, cut to whole numbers, so tests needn't repeat the
    // camera's projection. Its y grows upwards, as do the rows of the image.
    glm::ivec2 ScreenOf(glm::vec3 world) {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
};

// Compares colour only and ignores alpha. The limit is strict and applies to each channel by
// itself; 0.05 is about 13 steps of 255.
bool Near(Color a, Color b, float eps = 0.05f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps;
}

}  // namespace

TEST_F(GlScene, ColouredBoxInFrontOfTheCameraLandsInTheCentrePixel) {
    auto& box = h->CreateObject("box");
    box.transform().SetPosition({0, 0, 5});
    box.AddComponent<MeshFilter>(MeshFactory::Box());
    box.AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Unlit, Color::Red()));
    Image img = Frame();
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    // The picture is 540 by 960, so (270, 480) is its centre, on the camera's axis.
    EXPECT_TRUE(Near(img.At(270, 480), Color::Red())) << img.At(270, 480).r << " " << img.At(270, 480).b;
    EXPECT_TRUE(Near(img.At(5, 5), Color::Blue()));
    // A box to the right of the axis appears on the right half of the picture.
    box.transform().SetPosition({1.5f, 0, 5});
    img = Frame();
    EXPECT_TRUE(Near(img.At(ScreenOf({1.5f, 0, 5}).x, 480), Color::Red()));
    // The centre column is 270, so this asks for a clear shift to the right and not just a
    // rounding difference.
    EXPECT_GT(ScreenOf({1.5f, 0, 5}).x, 300);
    // The box has left the axis, so the background shows again; a picture left over from the first
    // frame would still be red.
    EXPECT_TRUE(Near(img.At(270, 480), Color::Blue()));
    auto* gl = dynamic_cast<GlBackend*>(&rs->backend());
    ASSERT_NE(gl, nullptr);
    // The one box was drawn, and drawn once, in the last frame.
    EXPECT_EQ(gl->lastStats().instances, 1);
}

TEST_F(GlScene, BackFacesAreCulledSoTheInsideOfABoxIsEmpty) {
    auto& box = h->CreateObject("room");
    // With sides of 10 around the origin, the walls stand 5 away from the camera, which sees only
    // their back faces.
    box.AddComponent<MeshFilter>(MeshFactory::Box({10, 10, 10}));
    box.AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Unlit, Color::Red()));
    EXPECT_TRUE(Near(Frame().At(270, 480), Color::Blue()));  // the camera sits inside
    // The near wall is now at 20 - 5 = 15 and turns its front to the camera, so the same mesh and
    // material become visible.
    box.transform().SetPosition({0, 0, 20});
    EXPECT_TRUE(Near(Frame().At(270, 480), Color::Red()));
}

TEST_F(GlScene, LitMaterialsAreShadedByTheDirectionalLight) {
    auto& sun = h->CreateObject("sun").AddComponent<Light>();
    sun.transform().SetEulerAngles({0, 0, 0});  // shining along +z, into the box's front face
    // With the sun off this is all the light left: white times 0.2 gives the 0.2 expected of the
    // dark frame.
    rs->settings().ambientLight = Color(0.2f, 0.2f, 0.2f);
    auto& box = h->CreateObject("box");
    box.transform().SetPosition({0, 0, 5});
    box.AddComponent<MeshFilter>(MeshFactory::Box());
    box.AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Lit, Color::White()));
    Color lit = Frame().At(270, 480);
    // Changes only the light between the two frames, so any difference in the pixel comes from it.
    sun.SetEnabled(false);
    Color dark = Frame().At(270, 480);
    EXPECT_GT(lit.r, 0.9f);
    EXPECT_NEAR(dark.r, 0.2f, 0.03f);
}

TEST_F(GlScene, LinearFogBlendsByDistanceInPerspectiveAndOrthographic) {
    auto& box = h->CreateObject("box");
    box.transform().SetPosition({0, 0, 5.5f});  // front face at distance 5
    box.AddComponent<MeshFilter>(MeshFactory::Box());
    box.AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Unlit, Color::Red()));
    rs->settings().fog = true;
    rs->settings().fogColor = Color::Green();
    rs->settings().fogStartDistance = 0.0f;
    // Fog runs from 0 to 10, so a face at distance 5 is half fogged: half red and half green.
    rs->settings().fogEndDistance = 10.0f;
    Color c = Frame().At(270, 480);
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    EXPECT_NEAR(c.g, 0.5f, 0.03f);
    camera->orthographic = true;
    // A near plane away from zero catches fog measured from that plane instead of from the camera:
    // (5 - 1) / 10 = 0.4 would leave red at 0.6, outside the tolerance.
    camera->nearClipPlane = 1.0f;
    camera->farClipPlane = 21.0f;
    c = Frame().At(270, 480);
    EXPECT_NEAR(c.r, 0.5f, 0.03f);
    EXPECT_NEAR(c.g, 0.5f, 0.03f);
}

TEST_F(GlScene, BlendShapeWeightOfHundredChangesTheMoundsSilhouette) {
    auto& pile = h->CreateObject("pile");
    pile.transform().SetPosition({0, -0.5f, 4});
    auto& smr = pile.AddComponent<SkinnedMeshRenderer>(
        MeshFactory::SnowMound(1.0f, 0.8f), std::make_shared<Material>(ShaderKind::Unlit, Color::White()));
    const glm::ivec2 probe = ScreenOf({0, 0.1f, 4});  // inside the full mound, above the melted one
    Image before = Frame();
    EXPECT_TRUE(Near(before.At(probe.x, probe.y), Color::White()));
    // Weights are percentages, so 100 applies the shape in full.
    smr.SetBlendShapeWeight(0, 100.0f);
    Image after = Frame();
    EXPECT_TRUE(Near(after.At(probe.x, probe.y), Color::Blue()));
    // The top of the silhouette drops from the dome's summit to the flat disc.
    auto topRow = [](const Image& img) {
        // Starts at the highest row because y grows upwards, so the first white pixel found is the
        // top of the shape. Every second column is enough for a shape this wide.
        for (int y = 959; y >= 0; --y)
            for (int x = 0; x < 540; x += 2)
                if (Near(img.At(x, y), Color::White())) return y;
        // No white pixel in any row that was looked at.
        return -1;
    };
    // The base lies at -0.5 and the mound is 0.8 high, which puts the summit at 0.3; the melted
    // disc is expected about 0.05 above the base.
    const int summit = ScreenOf({0, 0.3f, 4}).y, flat = ScreenOf({0, -0.45f, 4}).y;
    EXPECT_NEAR(topRow(before), summit, 12);
    EXPECT_LT(topRow(after), flat + 40);
    // Asks for at least half of the expected drop, so the test doesn't hang on the exact outline
    // of either shape.
    EXPECT_GT(topRow(before) - topRow(after), (summit - flat) / 2);
}

TEST_F(GlScene, ManyShapesBlendOnTheCpuAndShapelessMeshesStayPut) {
    // Five shapes: more than the back-end blends, so the renderer bakes; only shape 4 moves (up by 2).
    auto mesh = MeshFactory::Box({1, 1, 1});
    // Shapes 0 to 3 have zero offsets, so a mix-up of indices would leave the box where it is.
    // Each shape needs one offset per vertex.
    for (int i = 0; i < 5; ++i)
        mesh->AddBlendShape(
            "s" + std::to_string(i),
            std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(0, i == 4 ? 2.0f : 0.0f, 0)));
    auto& a = h->CreateObject("a");
    a.transform().SetPosition({-1.0f, 0, 6});
    auto& smr = a.AddComponent<SkinnedMeshRenderer>(
        mesh, std::make_shared<Material>(ShaderKind::Unlit, Color::White()));
    auto& b = h->CreateObject("b");
    b.transform().SetPosition({1.0f, 0, 6});
    // A mesh of its own without shapes, drawn in the same frame as the blended one.
    b.AddComponent<MeshFilter>(MeshFactory::Box());
    b.AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Unlit, Color::Red()));
    // Both points lie on the plane of the box's front face, 6 - 0.5 = 5.5: low is its centre at
    // rest, high its centre after the move of 2.
    const glm::ivec2 low = ScreenOf({-1.0f, 0, 5.5f}), high = ScreenOf({-1.0f, 2.0f, 5.5f});
    const glm::ivec2 right = ScreenOf({1.0f, 0, 5.5f});
    Image img = Frame();
    EXPECT_TRUE(Near(img.At(low.x, low.y), Color::White()));
    EXPECT_TRUE(Near(img.At(high.x, high.y), Color::Blue()));
    // The box now spans y from 1.5 to 2.5, so low and high swap colours.
    smr.SetBlendShapeWeight(4, 100.0f);
    img = Frame();
    EXPECT_TRUE(Near(img.At(low.x, low.y), Color::Blue()));
    EXPECT_TRUE(Near(img.At(high.x, high.y), Color::White()));
    EXPECT_TRUE(Near(img.At(right.x, right.y), Color::Red()));  // no offsets leak into other meshes
}

TEST_F(GlScene, TextAndParticlesDrawPixels) {
    // Black keeps the red channel at zero where nothing is drawn, so r > 0.5 picks out the white
    // text.
    camera->backgroundColor = Color::Black();
    TextSettings s;
    s.rect = {20, 400, 500, 200};
    s.fontSize = 48;
    s.alignment = TextAnchor::MiddleCenter;
    TextLayoutResult layout = LayoutText("Thawlark", s, Color::White());
    // One glyph for each letter. The loop below goes through the glyphs, so a short layout must
    // stop the test here.
    ASSERT_EQ(layout.visibleGlyphCount(), 8);
    // The callback holds layout by reference and runs during the render, so layout has to outlive
    // the frames that draw it.
    rs->AddOverlay(0, [&](UiPainter& p) { p.DrawText(layout); });
    Image img = Frame();
    int lit = 0;
    for (int y = 400; y < 600; ++y)
        for (int x = 20; x < 520; ++x) lit += img.At(x, y).r > 0.5f;
    EXPECT_GT(lit, 400);
    // Every glyph box holds some of the drawn pixels.
    for (const auto& g : layout.glyphs) {
        int inBox = 0;
        for (int y = static_cast<int>(g.quad.y); y < g.quad.y + g.quad.height; ++y)
            for (int x = static_cast<int>(g.quad.x); x < g.quad.x + g.quad.width; ++x)
                inBox += img.At(x, y).r > 0.5f;
        // The total above could hide a missing letter behind its neighbours; this asks for pixels
        // from each one.
        EXPECT_GT(inBox, 5) << static_cast<char>(g.codepoint);
    }

    auto& fx = h->CreateObject("fx");
    fx.transform().SetPosition({0, 0, 6});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.main.startColor = Color(1, 0, 0, 1);
    // A point emitter with zero speed keeps all five particles at the object's position, on the
    // camera's axis, so they cover the centre pixel. The world isn't stepped before the frame, so
    // they don't age either.
    ps.shape.shape = ParticleShape::Point;
    ps.main.startSpeed = 0.0f;
    ps.Emit(5);
    img = Frame();
    EXPECT_GT(img.At(270, 480).r, 0.5f);
}

TEST_F(GlScene, ScreenshotIsAValidPngOfTheWindowSize) {
    const std::string path = (h->dataPath() / "shot.png").string();
    bool done = false;
    // Set from the reported result, so a capture that fails leaves done false just as one that
    // never ran.
    rs->onScreenshot = [&](bool ok, const std::string&) { done = ok; };
    // Asks for the current frame number, so the render on the next line is the one that takes the
    // picture.
    rs->RequestScreenshot(path, h->world().time().frameCount());
    rs->RenderFrame(h->world());
    ASSERT_TRUE(done);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk: length 4, type 4, data 13,
    // checksum 4. Having those 33 bytes keeps the fixed offsets below in range.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    // PNG stores numbers with the highest byte first: 540 is 00 00 02 1C, so 2 * 256 + 28.
    auto be32 = [&](int at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // The chunk type ends at byte 16; width and height follow as four bytes each.
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);
}

TEST(GlShownWindow, DrawsStraightToTheWindowAndCapturesTheRequestedFrame) {
    if (!std::getenv("DISPLAY") || !Host::KeepVideoOpen()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Testing::Harness h;
    HostOptions o;
    o.headless = false;
    o.width = 320, o.height = 480;
    o.dataDir = h.dataPath().string();
    o.screenshotPath = (h.dataPath() / "shown.png").string();
    // Steps 1 and 2 must come and go without a capture, and the third must take it and then ask to
    // quit.
    o.screenshotFrame = 3;
    o.quitAfterScreenshot = true;
    // The host is attached to the harness's world, so from here on each Step also renders; no test
    // code calls RenderFrame.
    try {
        Host::Create(h.world(), o);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL window: " << e.what();
    }
    auto& cam = h.CreateObject("Camera").AddComponent<Camera>();
    cam.backgroundColor = Color::Green();
    h.Step(2);
    Image img;
    EXPECT_FALSE(RenderSystem::Of(h.world()).backend().ReadPixels(img));  // presented frames keep nothing
    EXPECT_FALSE(h.world().quitRequested());
    h.Step(1);
    EXPECT_TRUE(h.world().quitRequested());
    // The captured frame can be read back, unlike the two before it, which is what lets the pixels
    // be checked.
    ASSERT_TRUE(RenderSystem::Of(h.world()).backend().ReadPixels(img));
    EXPECT_EQ(img.width, 320);
    // The centre of the 320 by 480 window; with an empty scene it shows the camera's background.
    EXPECT_TRUE(Near(img.At(160, 240), Color::Green()));
    EXPECT_TRUE(std::filesystem::exists(o.screenshotPath));
}
