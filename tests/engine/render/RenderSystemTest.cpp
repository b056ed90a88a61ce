/*
 * Builds small scenes in a headless harness, renders them with RenderFrame and inspects the
 * recorded draw list instead of pixels. The fixture supplies a main camera at the origin looking
 * along +z, a helper that makes boxes, and shortcuts to the null back-end and to the passes of the
 * latest frame. Tests cover culling, draw order, camera callbacks, lighting, materials, blend
 * shapes, overlays, screenshots and sprites. Scene changes show up in the draw list only after
 * another RenderFrame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

struct Scene3D : ::testing::Test {
    Testing::Harness h;
    // Must stay declared after h: members are initialised in declaration order, and this reference
    // is taken from the harness's world.
    RenderSystem& rs = RenderSystem::Of(h.world());
    Camera* camera = nullptr;

    void SetUp() override {
        h.world().screen().SetSize(540, 960);
        auto& cam = h.CreateObject("Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    }
    // Without a material the renderer is given a null one, which is enough for tests that only
    // look at visibility. The returned reference belongs to the new object and is gone once that
    // object is destroyed.
    MeshRenderer& Box(const std::string& name, glm::vec3 pos, std::shared_ptr<Material> mat = nullptr) {
        auto& go = h.CreateObject(name);
        go.transform().SetPosition(pos);
        go.AddComponent<MeshFilter>(MeshFactory::Box());
        return go.AddComponent<MeshRenderer>(std::move(mat));
    }
    // The cast is unchecked, so it holds only while the harness world renders through a
    // NullBackend.
    NullBackend& null() { return static_cast<NullBackend&>(rs.backend()); }
    // Reads the draw list of the last RenderFrame; an index without a pass throws instead of
    // reading past the end.
    const CameraPass& Pass(int i = 0) { return rs.lastDrawList().passes.at(i); }
};

}  // namespace

TEST_F(Scene3D, VisibleBoxIsDrawnAndBoxesOutsideTheViewAreCulled) {
    auto& front = Box("front", {0, 0, 5});
    auto& behind = Box("behind", {0, 0, -5});
    // Straight ahead on the view axis, so only its distance can cull it, whereas the box at z = -5
    // is behind the camera.
    auto& far = Box("far", {0, 0, 5000});
    rs.RenderFrame(h.world());
    ASSERT_EQ(rs.lastDrawList().passes.size(), 1u);
    ASSERT_EQ(Pass().opaque.size(), 1u);
    EXPECT_EQ(Pass().opaque[0].rendererId, front.GetInstanceID());
    EXPECT_EQ(Pass().culled, 2);
    EXPECT_TRUE(front.isVisible());
    EXPECT_FALSE(behind.isVisible());
    EXPECT_FALSE(far.isVisible());
    EXPECT_EQ(null().framesSubmitted(), 1);
    EXPECT_EQ(Pass().clearColor, camera->backgroundColor);
}

TEST_F(Scene3D, DisabledInactiveAndMaskedRenderersAreSkipped) {
    auto& a = Box("a", {0, 0, 5});
    auto& b = Box("b", {1, 0, 5});
    auto& c = Box("c", {-1, 0, 5});
    auto& d = Box("d", {0, 1, 5});
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    c.gameObject().SetLayer(5);
    // One bit per layer: clearing bit 5 hides layer 5, where c was moved, and keeps the other
    // layers visible.
    camera->cullingMask = ~(1u << 5);
    rs.RenderFrame(h.world());
    ASSERT_EQ(Pass().opaque.size(), 1u);
    EXPECT_EQ(Pass().opaque[0].rendererId, d.GetInstanceID());
    a.SetEnabled(true);
    rs.RenderFrame(h.world());
    // Now a and d are drawn; b is still inactive and c still masked out.
    EXPECT_EQ(Pass().opaque.size(), 2u);
    Object::DestroyImmediate(&d.gameObject());
    rs.RenderFrame(h.world());
    EXPECT_EQ(Pass().opaque.size(), 1u);
}

TEST_F(Scene3D, TransparentItemsDrawFarToNearAfterSortingOrder) {
    auto glass = std::make_shared<Material>(ShaderKind::Unlit, Color(1, 1, 1, 0.5f));
    glass->SetBlendMode(BlendMode::Transparent);
    auto& nearBox = Box("near", {0, 0, 3}, glass);
    auto& farBox = Box("far", {0, 0, 9}, glass);
    auto& top = Box("top", {0, 0, 2}, glass);
    // The nearest box gets the lowest sorting order. By distance alone it would be drawn last, so
    // its first place shows that sorting order outranks depth.
    top.sortingOrder = -1;
    rs.RenderFrame(h.world());
    const auto& p = Pass();
    ASSERT_EQ(p.transparent.size(), 3u);
    EXPECT_TRUE(p.opaque.empty());
    // The sorted list holds indices into transparentMeshes, so the draw order has to be resolved
    // through it to reach a renderer id.
    auto idOf = [&](int i) { return p.transparentMeshes[p.transparent[i].index].rendererId; };
    EXPECT_EQ(idOf(0), top.GetInstanceID());  // lower sorting order first
    EXPECT_EQ(idOf(1), farBox.GetInstanceID());
    EXPECT_EQ(idOf(2), nearBox.GetInstanceID());
}

TEST_F(Scene3D, CamerasRenderInDepthOrderWithCallbacksAroundEach) {
    auto& second = h.CreateObject("UICamera").AddComponent<Camera>();
    second.depth = 10;
    second.clearFlags = CameraClearFlags::Depth;
    // The camera made second has the higher depth, so it renders second and its pass has index 1.
    camera->depth = -1;
    std::vector<std::string> calls;
    rs.AddBeginCameraRendering([&](Camera& c) { calls.push_back("begin " + c.name()); });
    auto endId = rs.AddEndCameraRendering([&](Camera& c) { calls.push_back("end " + c.name()); });
    rs.RenderFrame(h.world());
    ASSERT_EQ(rs.lastDrawList().passes.size(), 2u);
    EXPECT_EQ(Pass(0).cameraId, camera->GetInstanceID());
    EXPECT_EQ(Pass(1).clearFlags, CameraClearFlags::Depth);
    // Every begin callback runs before the first end callback; begin and end are not nested per
    // camera.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"begin Camera", "begin UICamera", "end Camera", "end UICamera"}));
    rs.RemoveCameraCallback(endId);
    calls.clear();
    rs.RenderFrame(h.world());
    // Only the begin callback is left, called once for each of the two cameras.
    EXPECT_EQ(calls.size(), 2u);
    // The fixture camera carries the MainCamera tag; the second camera does not.
    EXPECT_EQ(Camera::main(), camera);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(Scene3D, LightAmbientAndFogReachTheEnvironment) {
    auto& sun = h.CreateObject("Sun").AddComponent<Light>();
    // Turning 90 degrees about x swings the forward axis from +z to -y, hence the light direction
    // of y = -1 below.
    sun.transform().SetEulerAngles({90, 0, 0});  // pointing down
    sun.color = Color(1, 0.5f, 0.25f);
    sun.intensity = 2.0f;
    rs.settings().fog = true;
    rs.settings().fogEndDistance = 50.0f;
    rs.RenderFrame(h.world());
    const Environment& env = rs.lastDrawList().environment;
    EXPECT_TRUE(env.hasLight);
    EXPECT_NEAR(env.lightDirection.y, -1.0f, 1e-4f);
    // Intensity multiplies all four channels: (1, 0.5, 0.25, 1) * 2 gives (2, 1, 0.5, 2), alpha
    // included.
    EXPECT_EQ(env.lightColor, Color(2, 1, 0.5f, 2));
    EXPECT_TRUE(env.fog);
    EXPECT_EQ(env.fogEnd, 50.0f);
    int before = RenderSettings::Current().environmentUpdateCount();
    RenderSettings::Current().UpdateEnvironment();
    // Updating through Current() raises the counter read through rs.settings(), so both reach the
    // same settings.
    EXPECT_EQ(rs.settings().environmentUpdateCount(), before + 1);
}

TEST_F(Scene3D, RendererMaterialIsItsOwnCopy) {
    auto shared = std::make_shared<Material>(ShaderKind::Lit, Color::White());
    auto& a = Box("a", {0, 0, 5}, shared);
    auto& b = Box("b", {1, 0, 5}, shared);
    // The first material() call gives the renderer a private copy and installs it as its
    // sharedMaterial(). Later calls return that same copy, so edits here leave b and the original
    // untouched.
    a.material().SetColor("_Color", Color::Red());
    a.material().SetColor("_FadeColor", Color(1, 1, 1, 0.25f));
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_NE(a.sharedMaterial(), shared);
    EXPECT_EQ(&a.material(), a.sharedMaterial().get());  // made once
    EXPECT_EQ(a.material().GetColor("_FadeColor").a, 0.25f);
    // A colour name that was never set reads as white rather than failing.
    EXPECT_EQ(a.material().GetColor("_Unknown"), Color::White());
    rs.RenderFrame(h.world());
    bool sawRed = false;
    // Looks through all opaque items, so the test does not depend on the order in which the two
    // boxes are drawn.
    for (const auto& d : Pass().opaque) sawRed |= d.color == glm::vec4(1, 0, 0, 1);
    EXPECT_TRUE(sawRed);
}

TEST_F(Scene3D, SkinnedRendererDrawsTheBlendedMeshLazily) {
    auto mound = MeshFactory::SnowMound(1.0f, 0.8f);
    auto& go = h.CreateObject("pile");
    go.transform().SetPosition({0, 0, 6});
    auto& smr = go.AddComponent<SkinnedMeshRenderer>(mound);
    EXPECT_EQ(smr.blendShapeCount(), 1);
    EXPECT_EQ(smr.currentMesh(), mound.get());  // no weight: the shared mesh itself
    smr.SetBlendShapeWeight(0, 100.0f);
    EXPECT_EQ(smr.GetBlendShapeWeight(0), 100.0f);
    const Mesh* baked = smr.currentMesh();
    ASSERT_NE(baked, mound.get());
    // At full weight the shape flattens the mound to under 0.1 high.
    EXPECT_LT(baked->bounds().max().y, 0.1f);
    const auto version = baked->version();
    smr.currentMesh();
    EXPECT_EQ(baked->version(), version);  // unchanged weights: no rebuild
    smr.SetBlendShapeWeight(0, 150.0f);    // unclamped
    EXPECT_EQ(smr.GetBlendShapeWeight(0), 150.0f);
    EXPECT_LT(smr.currentMesh()->bounds().max().y, baked->bounds().max().y + 1e-6f);
    // The mesh has a single blend shape, so 0 is the only valid index, for reading as well as
    // writing.
    EXPECT_THROW(smr.SetBlendShapeWeight(1, 10.0f), std::out_of_range);
    EXPECT_THROW(smr.GetBlendShapeWeight(-1), std::out_of_range);
    rs.RenderFrame(h.world());
    // Up to four shapes blend in the back-end: the draw is the shared mesh with the weights / 100.
    ASSERT_EQ(Pass().opaque.size(), 1u);
    EXPECT_EQ(Pass().opaque[0].meshId, mound->GetInstanceID());
    EXPECT_EQ(Pass().opaque[0].blendWeights, glm::vec4(1.5f, 0, 0, 0));
    // Culling bounds cover the blended shape.
    Bounds b;
    ASSERT_TRUE(smr.GetWorldBounds(b));
    // The mesh corner is moved to the object's position at z = 6; the factor 0.99 pulls it
    // slightly inward so rounding cannot put it outside the bounds.
    EXPECT_TRUE(b.Contains(glm::vec3(0, 0, 6) + smr.currentMesh()->bounds().max() * 0.99f));
}

TEST_F(Scene3D, OverlaysPaintInOrderAndAThrowingPainterIsContained) {
    std::vector<int> order;
    rs.AddOverlay(5, [&](UiPainter& p) {
        order.push_back(5);
        p.DrawRect({0, 0, 10, 10}, Color::Red());
    });
    // Added second but with the lower order, so it paints first. Its exception is logged and must
    // not stop the overlay at order 5, whose single rectangle is still counted.
    auto id = rs.AddOverlay(1, [&](UiPainter&) {
        order.push_back(1);
        throw std::runtime_error("painter failed");
    });
    rs.RenderFrame(h.world());
    EXPECT_EQ(order, (std::vector<int>{1, 5}));
    EXPECT_EQ(null().lastUiQuadCount(), 1);
    EXPECT_GE(h.log().Count(LogLevel::Error, "painter failed"), 1);
    rs.RemoveOverlay(id);
    order.clear();
    rs.RenderFrame(h.world());
    EXPECT_EQ(order, std::vector<int>{5});
}

TEST_F(Scene3D, HeadlessFramesSkipRenderingUnlessAsked) {
    Box("a", {0, 0, 5});
    h.Step(3);
    // Stepping the world simulates without submitting frames until SetRendering(true); after that
    // each step submits one. The other tests call RenderFrame themselves and do not need the
    // switch.
    EXPECT_EQ(null().framesSubmitted(), 0);
    h.world().SetRendering(true);
    h.Step(2);
    EXPECT_EQ(null().framesSubmitted(), 2);
}

TEST_F(Scene3D, ScreenshotWithoutPixelsFailsClearly) {
    // result starts as true so that a false value can only have come from the callback.
    bool called = false, result = true;
    rs.onScreenshot = [&](bool ok, const std::string&) { called = true, result = ok; };
    rs.RequestScreenshot((h.dataPath() / "shot.png").string(), 0);
    rs.RenderFrame(h.world());
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
    EXPECT_GE(h.log().Count(LogLevel::Error, "null"), 1);
    // The request is used up by the frame even when it fails, so it is not tried again on later
    // frames.
    EXPECT_FALSE(rs.screenshotPending());
}

TEST_F(Scene3D, SpriteRendererDrawsSimpleAtSpriteSizeAndSlicedAtItsSize) {
    auto tex = std::make_shared<Texture>(540, 960);
    auto sprite = Sprite::Create(tex, PixelRect{0, 0, 540, 960}, {0.5f, 0.5f}, 100.0f, glm::vec4(20));
    auto& go = h.CreateObject("bg");
    go.transform().SetPosition({0, 0, 10});
    auto& sr = go.AddComponent<SpriteRenderer>(sprite);
    sr.color = Color(1, 1, 1, 0.5f);
    // Pixels divided by the 100 pixels per unit: 540 / 100 = 5.4 and 960 / 100 = 9.6.
    EXPECT_EQ(sr.size, glm::vec2(5.4f, 9.6f));
    Bounds b;
    ASSERT_TRUE(sr.GetWorldBounds(b));
    EXPECT_NEAR(b.size().x, 5.4f, 1e-4f);
    rs.RenderFrame(h.world());
    ASSERT_EQ(Pass().quadBatches.size(), 1u);
    EXPECT_EQ(Pass().quadBatches[0].vertexCount, 4u);
    EXPECT_EQ(rs.lastDrawList().worldVertices[0].color.a, 0.5f);
    sr.drawMode = SpriteDrawMode::Sliced;
    sr.size = {10.8f, 19.2f};
    rs.RenderFrame(h.world());
    // Slicing makes a 3 by 3 grid: nine quads of four vertices, against one quad in simple mode.
    // The size field now sets the bounds as well.
    EXPECT_EQ(Pass().quadBatches[0].vertexCount, 36u);
    ASSERT_TRUE(sr.GetWorldBounds(b));
    EXPECT_NEAR(b.size().y, 19.2f, 1e-4f);
}
