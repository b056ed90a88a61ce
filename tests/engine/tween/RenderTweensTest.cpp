/*
 * Drives tweens on sprite colours, materials and blend shape weights by stepping a harness, then
 * reads the values back from the components. Frames last an eighth of a second, so a 0.25 s tween
 * takes two steps and is halfway after one.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "engine/testing/Harness.h"
#include "engine/tween/RenderTweens.h"

namespace Engine {
namespace {

using Testing::Harness;

struct RenderTweens : ::testing::Test {
    static Harness::Options Eighths() {
        Harness::Options o;
        // 0.125 is exact in binary, so two frames add up to exactly 0.25 and no rounding error
        // delays the end of a tween.
        o.frameTime = 0.125f;
        return o;
    }
    Harness h{Eighths()};
};

TEST_F(RenderTweens, SpriteColourAndAlpha) {
    auto& sprite = h.CreateObject("sprite").AddComponent<SpriteRenderer>();
    sprite.color = Color(1.0f, 0.5f, 0.0f, 1.0f);
    Tweens::Fade(sprite, 0.25f, 0.25f).SetEase(Ease::Linear);
    h.Step(2);
    EXPECT_EQ(sprite.color, Color(1.0f, 0.5f, 0.0f, 0.25f));
    Tweens::ColorTo(sprite, Color::Black(), 0.25f).SetEase(Ease::Linear);
    h.Step();
    EXPECT_FLOAT_EQ(sprite.color.r, 0.5f);
    // Black is opaque, so alpha also moves: halfway from 0.25 to 1 is 0.625.
    EXPECT_FLOAT_EQ(sprite.color.a, 0.625f);
    h.Step();
    EXPECT_EQ(sprite.color, Color::Black());
}

TEST_F(RenderTweens, MaterialColourTouchesOnlyTheRenderersOwnMaterial) {
    auto shared = std::make_shared<Material>(ShaderKind::Unlit, Color::White());
    auto& a = h.CreateObject("a").AddComponent<SpriteRenderer>();
    auto& b = h.CreateObject("b").AddComponent<SpriteRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    Tweens::MaterialFade(a, 0.0f, 0.25f);
    // The two tweens change different colour properties of the same material, so they can run side
    // by side.
    Tweens::MaterialColorTo(a, Color::Red(), 0.25f, "_Tint");
    h.Step(2);
    EXPECT_FLOAT_EQ(a.material().color().a, 0.0f);
    EXPECT_EQ(a.material().GetColor("_Tint"), Color::Red());
    EXPECT_FLOAT_EQ(shared->color().a, 1.0f);
    EXPECT_EQ(b.sharedMaterial(), shared);
}

TEST_F(RenderTweens, BlendShapeWeightAndABadIndexEndsItsTweenOnly) {
    auto mesh = MeshFactory::Box();
    // One offset per vertex is supplied; this is shape 0 and the only one, which makes index 3
    // below invalid.
    mesh->AddBlendShape("grow", std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(0, 1, 0)));
    GameObject& go = h.CreateObject("tank");
    auto& renderer = go.AddComponent<SkinnedMeshRenderer>(mesh);
    Tween good = Tweens::BlendShapeWeight(renderer, 0, 100.0f, 0.25f).SetEase(Ease::Linear);
    Tween bad = Tweens::BlendShapeWeight(renderer, 3, 100.0f, 0.25f);
    h.Step();
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 50.0f);
    EXPECT_FALSE(bad.IsActive());
    // The bad index is logged once and ends that tween, while the good one has reached 50 in the
    // same step.
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
    Object::Destroy(&go);
    h.Step(3);
    EXPECT_FALSE(good.IsActive());
}

}  // namespace
}  // namespace Engine
