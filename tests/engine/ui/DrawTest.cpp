/*
 * Checks what the UI paints by reading the draw list after a frame: how many quads there are, in
 * which order, where their corners lie and with what alpha. A test places images or text through
 * the UI fixture, steps the harness so that the list is built, then looks at the vertices.
 * Positions are screen pixels with y upwards, and the middle of the screen is at (540, 960). A
 * change to a component shows in the list only after another step.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Engine::UI::Test {
namespace {

struct Drawing : UiFixture {
    const DrawList& list() { return ui().drawList(); }
    // Each quad has four vertices in a row, so quad 1 begins at vertex 4. Corner 0 is the bottom
    // left and corner 2 the one opposite. An index beyond the list throws instead of reading past
    // it.
    glm::vec2 Corner(std::size_t quad, int i) {
        return glm::vec2(list().uiVertices.at(quad * 4 + static_cast<std::size_t>(i)).position);
    }
    float Alpha(std::size_t quad) { return list().uiVertices.at(quad * 4).color.a; }
};

TEST_F(Drawing, ImagesArePaintedInScreenPixelsInHierarchyOrderWithGroupAlpha) {
    Image& back = ImageAt("back", {0, 0}, {200, 100});
    back.SetColor(Color::Blue());
    GameObject& panel = Element("panel", {100, 0}, {300, 300});
    panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = Element("inner", {0, 0}, {300, 300}, &panel.transform());
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    ImageAt("front", {0, 0}, {50, 50}, &inner.transform()).SetColor(Color(1, 0, 0, 0.8f));
    h.Step();
    // Two quads of four vertices. ASSERT stops the test here if they are missing, before the
    // corners are read.
    ASSERT_EQ(list().uiVertices.size(), 8u);
    EXPECT_EQ(Corner(0, 0), glm::vec2(440, 910));  // back: centred 200 x 100
    EXPECT_EQ(Corner(0, 2), glm::vec2(640, 1010));
    // inner sits in the middle of panel, so 540 + 100 - 25 = 615 and 960 - 25 = 935.
    EXPECT_EQ(Corner(1, 0), glm::vec2(615, 935));  // front: 100 right of the centre, 50 x 50
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    // Nested groups multiply: 0.5 for inner times 0.5 for panel leaves a quarter of the image's
    // own 0.8.
    EXPECT_FLOAT_EQ(Alpha(1), 0.8f * 0.25f);

    // Disabled, inactive and fully transparent graphics are not painted.
    back.SetEnabled(false);
    h.Step();
    EXPECT_EQ(list().uiVertices.size(), 4u);
    // The outer group alone is set to 0, which makes the product 0 for the image two levels below.
    panel.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    h.Step();
    EXPECT_TRUE(list().uiVertices.empty());
}

TEST_F(Drawing, CanvasesPaintInSortingOrderAndRotationReachesTheCorners) {
    Canvas& second = CreateUiObject("second").AddComponent<Canvas>();
    second.SetSortingOrder(-1);
    ImageAt("mine", {0, 0}, {10, 10});
    Image& other = ImageAt("other", {0, 0}, {20, 20}, &second.transform());
    h.Step();
    ASSERT_EQ(list().uiVertices.size(), 8u);
    // The 20 x 20 image starts at 530, the 10 x 10 one would start at 535. So quad 0 comes from
    // the second canvas, although that image was created later.
    EXPECT_EQ(Corner(0, 0), glm::vec2(530, 950));  // the lower sorting order first
    RectOf(other.gameObject()).SetLocalEulerAngles({0, 0, 90});
    h.Step();
    // A quarter turn takes the corner at (-10, -10) from the centre to (10, -10), which is (550,
    // 950) on screen. The comparison has a tolerance because the rotation is computed in floating
    // point.
    EXPECT_NEAR(Corner(0, 0).x, 550.0f, 1e-3f);
    EXPECT_NEAR(Corner(0, 0).y, 950.0f, 1e-3f);
}

TEST_F(Drawing, FilledImagesAndTextAreDrawnAndButtonsTintTheirGraphic) {
    Image& bar = ImageAt("bar", {0, 0}, {400, 20});
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    h.Step();
    ASSERT_EQ(list().uiVertices.size(), 4u);
    // A quarter of the 400 pixel width is painted.
    EXPECT_FLOAT_EQ(Corner(0, 2).x - Corner(0, 0).x, 100.0f);
    // Fill amounts above 1 are limited to 1 as soon as they are set, without a step.
    bar.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);

    Text& label = Element("label", {0, -200}, {400, 100}).AddComponent<Text>();
    label.SetText("Hi");
    h.Step();
    EXPECT_EQ(list().uiVertices.size(), 4u + 8u);  // the bar, then two glyphs
    EXPECT_GE(list().uiBatches.size(), 2u);        // the glyph atlas is another texture

    Button& button = bar.gameObject().AddComponent<Button>();
    button.SetInteractable(false);
    h.Step();
    EXPECT_EQ(bar.tintColor(), button.colors.disabledColor);
    // The bar is still the first quad painted, so its vertices show the alpha of the disabled
    // tint.
    EXPECT_FLOAT_EQ(Alpha(0), 0.5f);
}

TEST_F(Drawing, TheRenderSystemOverlayCarriesThePaintedUi) {
    ImageAt("a", {0, 0}, {10, 10});
    RenderSystem& render = RenderSystem::Of(h.world());
    // The step paints the UI; RenderFrame then has to carry that quad over into the render
    // system's own draw list.
    h.Step();
    render.RenderFrame(h.world());
    EXPECT_EQ(render.lastDrawList().uiVertices.size(), 4u);
    EXPECT_EQ(glm::vec2(render.lastDrawList().uiVertices[0].position), glm::vec2(535, 955));
}

}  // namespace
}  // namespace Engine::UI::Test

namespace Engine::UI::Test {
namespace {

struct SlicedDrawing : UiFixture {};

TEST_F(SlicedDrawing, SlicedSpritesKeepTheirBordersAtTheSpritesDensity) {
    auto texture = Texture::CreateSolid(Color::White(), 32, 32);
    // The sprite covers the whole 32 x 32 texture with a border of 8 pixels on each side.
    auto sprite = Sprite::Create(texture, PixelRect{0, 0, 32, 32}, {0.5f, 0.5f}, 100.0f, glm::vec4(8.0f));
    Image& img = ImageAt("frame", {0, 0}, {200, 100});
    img.SetSprite(sprite);
    img.SetType(Image::Type::Sliced);
    h.Step();
    const auto& v = ui().drawList().uiVertices;
    // Borders cut the image into three columns and three rows, which makes nine quads.
    ASSERT_EQ(v.size(), 9u * 4u);
    EXPECT_EQ(glm::vec2(v[0].position), glm::vec2(440, 910));  // the bottom-left corner piece, 8 x 8
    EXPECT_EQ(glm::vec2(v[2].position), glm::vec2(448, 918));
    img.SetPixelsPerUnitMultiplier(2.0f);  // borders half as wide
    h.Step();
    // The border shrinks from 8 to 4 pixels, so the corner piece now ends at (444, 914). The
    // preferred size stays at the sprite's 32 x 32, whatever the multiplier.
    EXPECT_EQ(glm::vec2(ui().drawList().uiVertices[2].position), glm::vec2(444, 914));
    EXPECT_EQ(img.PreferredSize(), glm::vec2(32, 32));
}

}  // namespace
}  // namespace Engine::UI::Test
