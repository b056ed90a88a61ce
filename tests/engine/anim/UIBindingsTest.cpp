/*
 * Plays a clip on a UI panel and checks that it drives the alpha of the panel's own CanvasGroup
 * and the colour of an Image on a child. A curve for a child that does not exist is included to
 * show that the others still apply. Samples are taken at 0.25 s and again after the one-second
 * clip has ended.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/UIBindings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace Engine {
namespace {

TEST(UIBindings, ClipsDriveGraphicColoursAndCanvasGroupAlpha) {
    Testing::Harness::Options o;
    o.frameTime = 0.25f;
    Testing::Harness h(o);
    GameObject& panel = UI::CreateUiObject("panel");
    auto& group = panel.AddComponent<UI::CanvasGroup>();
    GameObject& icon = UI::CreateUiObject("Icon", &panel.transform());
    auto& image = icon.AddComponent<UI::Image>();
    auto clip = std::make_shared<AnimationClip>("blink");
    clip->SetCurve("", AnimationBindings::CanvasGroupAlpha(), AnimationCurve::Linear({{0, 1}, {1, 0}}));
    clip->SetCurve("Missing", AnimationBindings::CanvasGroupAlpha(),
                   AnimationCurve::Linear({{0, 1}, {1, 0}}));
    clip->SetColorCurves("Icon", AnimationBindings::GraphicColor(),
                         {AnimationCurve::Linear({{0, 0}, {1, 1}}), AnimationCurve::Constant(0, 1, 0),
                          AnimationCurve::Constant(0, 1, 0), AnimationCurve::Constant(0, 1, 1)});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Blink", clip);
    auto& animator = panel.AddComponent<Animator>();
    animator.SetController(controller);
    // One step samples t = 0.25: alpha falls from 1 to 0.75 while red rises from 0 to 0.25.
    h.Step();
    EXPECT_FLOAT_EQ(group.alpha(), 0.75f);
    EXPECT_EQ(image.color(), Color(0.25f, 0.0f, 0.0f, 1.0f));
    // Five more steps bring the time to 1.5 s, past the last keys at 1 s. The end values must
    // hold: wrapping around would give 0.5 for both alpha and red.
    h.Step(5);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace Engine
