/*
 * Checks how rectangles are derived from anchors, pivot, anchored position and size delta, and how
 * canvases and their scalers set the root rectangle from the screen or a camera. The plain math
 * tests create a Harness first and then build objects in its world, while the fixture tests use a
 * ready canvas on a 1080 x 1920 screen. Many checks read a rectangle straight after a setter,
 * without a step, so those values have to be current at once. Steps are used where a scaler or a
 * changed screen is involved.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine::UI::Test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

// Size is the parent's size times (anchorMax - anchorMin) plus sizeDelta, and the rect starts at
// minus pivot times size. The local position is the anchor point, taken between the anchors by the
// pivot, plus the anchored position. For the top band: width 200 - 40 = 160, height 0 + 50 = 50,
// rect from (-80, -50), local position (0, 50) on the parent's top edge.
struct RectCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;          // in a 200 x 100 parent centred on its pivot
    glm::vec2 local;    // local position in that parent
    Rect rectInLarger;  // after the parent grows to 400 x 200
    glm::vec2 localInLarger;
};

const RectCase kCases[] = {
    {"centre point",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {50, 40},
     {-25, -20, 50, 40},
     {10, 20},
     {-25, -20, 50, 40},
     {10, 20}},
    {"full stretch inset",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {-90, -45, 180, 90},
     {0, 0},
     {-190, -95, 380, 190},
     {0, 0}},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {5, -5},
     {30, 30},
     {0, -30, 30, 30},
     {-95, 45},
     {0, -30, 30, 30},
     {-195, 95}},
    {"bottom-right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {-5, 5},
     {40, 20},
     {-40, 0, 40, 20},
     {95, -45},
     {-40, 0, 40, 20},
     {195, -95}},
    {"horizontal stretch",
     {0, 0.5f},
     {1, 0.5f},
     {0.5f, 0.5f},
     {0, 10},
     {0, 30},
     {-100, -15, 200, 30},
     {0, 10},
     {-200, -15, 400, 30},
     {0, 10}},
    {"stretch with corner pivot",
     {0, 0},
     {1, 1},
     {0, 0},
     {0, 0},
     {0, 0},
     {0, 0, 200, 100},
     {-100, -50},
     {0, 0, 400, 200},
     {-200, -100}},
    {"top band stretch",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 0},
     {-40, 50},
     {-80, -50, 160, 50},
     {0, 50},
     {-180, -50, 360, 50},
     {0, 100}},
};

TEST(RectTransformMath, PlacesRectanglesFromAnchorsPivotAndSizeAndFollowsTheParent) {
    Testing::Harness h;
    for (const RectCase& c : kCases) {
        SCOPED_TRACE(c.what);
        GameObject& parentGo = CreateUiObject("parent");
        RectTransform& parent = RectOf(parentGo);
        parent.SetSizeDelta({200, 100});
        GameObject& childGo = CreateUiObject("child", &parent);
        RectTransform& child = RectOf(childGo);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        ExpectRect(child.rect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        EXPECT_FLOAT_EQ(child.localPosition().x, c.local.x);
        EXPECT_FLOAT_EQ(child.localPosition().y, c.local.y);

        // Only the parent is written here. The child's rectangle and local position must follow,
        // while its stored anchored position and size delta stay as they were set.
        parent.SetSizeDelta({400, 200});
        const Rect& r = c.rectInLarger;
        ExpectRect(child.rect(), r.x, r.y, r.width, r.height);
        EXPECT_FLOAT_EQ(child.localPosition().x, c.localInLarger.x);
        EXPECT_FLOAT_EQ(child.localPosition().y, c.localInLarger.y);
        EXPECT_EQ(child.anchoredPosition(), c.anchored);
        EXPECT_EQ(child.sizeDelta(), c.sizeDelta);
        Object::DestroyImmediate(&parentGo);
    }
}

TEST(RectTransformMath, LocalPositionWritesMoveTheAnchoredPositionAndAnchorWritesKeepIt) {
    Testing::Harness h;
    RectTransform& parent = RectOf(CreateUiObject("parent"));
    parent.SetSizeDelta({200, 100});
    RectTransform& child = RectOf(CreateUiObject("child", &parent));
    child.SetAnchors({0, 1}, {0, 1});
    child.SetAnchoredPosition({10, -10});
    // The top-left anchor of a 200 x 100 parent lies at (-100, 50), and adding (10, -10) gives
    // (-90, 40).
    EXPECT_EQ(child.localPosition(), glm::vec3(-90, 40, 0));

    // The write is turned back into an anchored position by subtracting the anchor point: (-80 +
    // 100, 30 - 50) = (20, -20). The z value passes through unchanged.
    child.SetLocalPosition({-80, 30, 7});
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(20, -20));
    EXPECT_FLOAT_EQ(child.anchoredPosition3D().z, 7.0f);

    child.SetSizeDelta({30, 40});
    child.SetAnchors({1, 0}, {1, 0});  // the anchored values stay; the rectangle moves with the anchor
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(20, -20));
    EXPECT_EQ(child.sizeDelta(), glm::vec2(30, 40));
    // The anchor is now the bottom-right corner at (100, -50), so the same anchored (20, -20)
    // lands at (120, -70).
    EXPECT_EQ(glm::vec2(child.localPosition()), glm::vec2(120, -70));

    child.SetOffsetMin({-40, 10});
    child.SetOffsetMax({-10, 60});
    // With both anchors on one point, the size delta is offsetMax - offsetMin. Reading both
    // offsets back shows that setting the second corner left the first in place.
    EXPECT_EQ(child.sizeDelta(), glm::vec2(30, 50));
    EXPECT_EQ(child.offsetMin(), glm::vec2(-40, 10));
    EXPECT_EQ(child.offsetMax(), glm::vec2(-10, 60));
}

TEST(RectTransformMath, ReparentingKeepsAnchoredValuesOrTheWorldPlacementAsAsked) {
    Testing::Harness h;
    RectTransform& a = RectOf(CreateUiObject("a"));
    a.SetSizeDelta({200, 100});
    RectTransform& b = RectOf(CreateUiObject("b"));
    b.SetSizeDelta({400, 400});
    b.SetLocalPosition({1000, 0, 0});
    RectTransform& child = RectOf(CreateUiObject("child", &a));
    child.SetAnchors({0, 1}, {0, 1});
    child.SetAnchoredPosition({5, -5});

    // With false the anchored values are kept and measured from the new parent: the top-left
    // corner of b is (-200, 200), so the child sits at (-195, 195) in it.
    child.SetParent(&b, false);
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(5, -5));
    EXPECT_EQ(glm::vec2(child.localPosition()), glm::vec2(-195, 195));

    const glm::vec3 world = child.position();
    child.SetParent(&a, true);
    EXPECT_NEAR(child.position().x, world.x, 1e-3f);
    EXPECT_NEAR(child.position().y, world.y, 1e-3f);
    // With true the world position is kept and the anchored value is worked out again. The child
    // is at world x 1000 - 195 = 805, and the left edge of a is at -100, so the anchored x becomes
    // 905.
    EXPECT_NEAR(child.anchoredPosition().x, world.x - (-100.0f), 1e-3f);
}

TEST(RectTransformMath, ReplacingAPlainTransformKeepsItsPlacement) {
    Testing::Harness h;
    GameObject& go = h.CreateObject("plain");
    go.transform().SetLocalPosition({3, 4, 5});
    RectTransform& rt = go.ReplaceTransform<RectTransform>();
    EXPECT_EQ(rt.localPosition(), glm::vec3(3, 4, 5));
    // Without a parent rectangle there is no anchor offset, so the anchored position equals the
    // local x and y.
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(3, 4));
}

struct UiCanvas : UiFixture {};

TEST_F(UiCanvas, RootRectIsTheScreenOverTheScaleFromTheStartAndFollowsScreenChanges) {
    RectTransform& root = canvas->rectTransformRef();
    // Read before any step, so the root rectangle must be right from the moment the canvas exists.
    EXPECT_EQ(root.rect().size(), glm::vec2(1080, 1920));
    EXPECT_EQ(glm::vec2(root.position()), glm::vec2(540, 960));

    auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    h.world().screen().SetSize(540, 960);
    RectTransform& panel = RectOf(Element("panel", {0, 0}, {0, 0}));
    panel.SetAnchors({0, 0}, {1, 1});
    h.Step();
    // Both ratios agree, 540 / 1080 and 960 / 1920, so the factor is 0.5. Dividing the screen by
    // it gives back the reference size of 1080 x 1920 for the root and the stretched panel.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(root.rect().size(), glm::vec2(1080, 1920));
    EXPECT_EQ(panel.rect().size(), glm::vec2(1080, 1920));
    glm::vec3 corners[4];
    panel.GetWorldCorners(corners);  // world space is screen pixels
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(0, 0));
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(540, 960));

    // The width ratio is 1 and the height ratio 1.25. A factor of 1 shows that an unset match
    // value follows the width, which leaves the extra height to the canvas.
    h.world().screen().SetSize(1080, 2400);
    h.Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(panel.rect().size(), glm::vec2(1080, 2400));
}

TEST(CanvasScalerMath, ScaleFactorsByMatchMode) {
    struct Case {
        glm::vec2 screen;
        CanvasScaler::ScreenMatchMode mode;
        float match, scale;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // Match 0 takes the width ratio and 1 the height ratio. In between they are blended on a
    // logarithmic scale: for 540 x 3840 the ratios 0.5 and 2 meet at 1, where a plain average
    // would give 1.25. Expand takes the smaller ratio and Shrink the larger.
    const Case cases[] = {
        {{1080, 2400}, M::MatchWidthOrHeight, 0.0f, 1.0f},
        {{1080, 2400}, M::MatchWidthOrHeight, 1.0f, 1.25f},
        {{2160, 3840}, M::MatchWidthOrHeight, 0.5f, 2.0f},
        {{540, 3840}, M::MatchWidthOrHeight, 0.5f, 1.0f},
        {{1080, 2400}, M::Expand, 0.0f, 1.0f},
        {{1080, 2400}, M::Shrink, 0.0f, 1.25f},
    };
    Testing::Harness h;
    auto& scaler = CreateUiObject("c").AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    for (const Case& c : cases) {
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(c.screen), c.scale);
    }
}

}  // namespace
}  // namespace Engine::UI::Test

namespace Engine::UI::Test {
namespace {

struct CameraCanvas : UiFixture {};

TEST_F(CameraCanvas, ACameraCanvasCoversTheCamerasViewport) {
    GameObject& camGo = GameObject::Create("ui camera");
    Camera& cam = camGo.AddComponent<Camera>();
    cam.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&cam);
    RectTransform& root = canvas->rectTransformRef();
    // Half of 1080 is 540, and the centre of the right half is x 540 + 270 = 810. Switching the
    // mode or camera takes effect without a step.
    EXPECT_EQ(root.rect().size(), glm::vec2(540, 1920));
    EXPECT_EQ(glm::vec2(root.position()), glm::vec2(810, 960));
    EXPECT_EQ(canvas->eventCamera(), &cam);
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(root.rect().size(), glm::vec2(1080, 1920));
    EXPECT_EQ(canvas->eventCamera(), nullptr);
}

TEST_F(CameraCanvas, SettingAGraphicsColourMarksItDirtyOnlyWhenItChanges) {
    Image& img = ImageAt("img", {0, 0}, {10, 10});
    const auto v = img.dirtyVersion();
    // The image is already white, so this write must leave the version alone. Code comparing
    // versions would otherwise redo work for nothing.
    img.SetColor(Color::White());
    EXPECT_EQ(img.dirtyVersion(), v);
    img.SetColor(Color::Red());
    EXPECT_GT(img.dirtyVersion(), v);
}

}  // namespace
}  // namespace Engine::UI::Test

namespace Engine::UI::Test {
namespace {

TEST(CanvasOnAPlainObject, GetsARectTransformCoveringTheScreen) {
    Testing::Harness h;
    h.world().screen().SetSize(800, 600);
    GameObject& go = h.CreateObject("canvas");
    go.transform().SetLocalPosition({1, 2, 3});
    Canvas& canvas = go.AddComponent<Canvas>();
    RectTransform& rt = canvas.rectTransformRef();
    // The transform is asked for again because adding the Canvas gives the object a RectTransform.
    // The old local position (1, 2, 3) gives way to the screen centre at (400, 300).
    EXPECT_EQ(&rt, &go.transform());
    EXPECT_EQ(rt.rect().size(), glm::vec2(800, 600));
    EXPECT_EQ(glm::vec2(rt.position()), glm::vec2(400, 300));
    h.Step();
    EXPECT_EQ(UiSystem::Of(h.world()).RootCanvases().size(), 1u);
}

}  // namespace
}  // namespace Engine::UI::Test
