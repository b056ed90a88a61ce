/*
 * Plays one clip on an Animator at the root of a small hierarchy and checks that its curves reach
 * renderer components on the named child objects. Each curve is bound by a child path plus a
 * property binding. The harness advances 0.25 s per step, so two steps sample the one-second
 * curves at their midpoint, and one pass covers a blend shape weight, a sprite colour and a
 * material colour.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/RenderBindings.h"
#include "engine/render/MeshFactory.h"
#include "engine/testing/Harness.h"

namespace Engine {
namespace {

using Testing::Harness;

TEST(RenderBindings, ClipsDriveBlendShapesAndColoursOfRenderersAtTheirPaths) {
    Harness::Options o;
    o.frameTime = 0.25f;
    Harness h(o);
    GameObject& root = h.CreateObject("figure");
    GameObject& body = h.CreateObject("Body", &root.transform());
    GameObject& badge = h.CreateObject("Badge", &root.transform());
    auto mesh = MeshFactory::Box();
    // The shape needs one delta per vertex, hence the vector sized from vertexCount(). It is the
    // first shape added to the box, and the test reads it as index 0.
    mesh->AddBlendShape("melt", std::vector<glm::vec3>(mesh->vertexCount(), glm::vec3(0, -1, 0)));
    auto& skinned = body.AddComponent<SkinnedMeshRenderer>(mesh);
    auto& sprite = badge.AddComponent<SpriteRenderer>();

    auto clip = std::make_shared<AnimationClip>("melt");
    clip->SetCurve("Body", AnimationBindings::BlendShapeWeight(0),
                   AnimationCurve::Linear({{0, 0}, {1, 100}}));
    clip->SetCurve("Body", AnimationBindings::BlendShapeWeight(5),
                   AnimationCurve::Linear({{0, 0}, {1, 100}}));
    clip->SetColorCurves("Badge", AnimationBindings::SpriteColor(),
                         {AnimationCurve::Constant(0, 1, 1), AnimationCurve::Constant(0, 1, 1),
                          AnimationCurve::Constant(0, 1, 1), AnimationCurve::Linear({{0, 1}, {1, 0}})});
    clip->SetColorCurves("Body", AnimationBindings::MaterialColor(),
                         {AnimationCurve::Linear({{0, 1}, {1, 0}}), AnimationCurve::Constant(0, 1, 1),
                          AnimationCurve::Constant(0, 1, 1), AnimationCurve::Constant(0, 1, 1)});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Melt", clip);
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(controller);

    // Two steps of 0.25 s reach t = 0.5: the weight running 0 to 100 reads 50, and the alpha and
    // red channels running 1 to 0 read 0.5.
    h.Step(2);
    EXPECT_FLOAT_EQ(skinned.GetBlendShapeWeight(0), 50.0f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_FLOAT_EQ(skinned.material().color().r, 0.5f);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);  // the missing shape 5 is skipped, not an error each frame
}

}  // namespace
}  // namespace Engine
