/*
 * Checks the tween shortcuts for UI properties: colours, alphas, anchors, position, size and fill.
 * A test makes UI objects, starts the shortcuts and steps the harness, then reads the properties
 * back from the components. Halfway values are checked only where the ease is set to linear;
 * elsewhere only the end state is compared. The last test joins two shortcuts into a sequence and
 * completes one sequence before starting the next.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UITweens.h"
#include "engine/ui/UiFactory.h"

namespace Engine {
namespace {

using Testing::Harness;

struct UITweens : ::testing::Test {
    static Harness::Options Eighths() {
        Harness::Options o;
        o.frameTime = 0.125f;
        return o;
    }
    Harness h{Eighths()};
};

TEST_F(UITweens, GraphicColourAndAlphaAndCanvasGroupAlpha) {
    GameObject& go = UI::CreateUiObject("image");
    auto& image = go.AddComponent<UI::Image>();
    image.SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    auto& group = go.AddComponent<UI::CanvasGroup>();
    Tweens::Fade(image, 0.25f, 0.25f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.0f, 0.25f).SetEase(Ease::Linear);
    h.Step();
    // Halfway from 1 to 0.25 is 0.625. The group goes from 1 to 0 and is at 0.5.
    EXPECT_FLOAT_EQ(image.color().a, 0.625f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    h.Step();
    // Fade may change only the alpha, so red, green and blue are still those set above.
    EXPECT_EQ(image.color(), Color(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    Tweens::ColorTo(image, Color(0.2f, 0.84f, 0.3f, 1.0f), 0.0f);
    // With a duration of 0 a single step is enough to land on the new colour.
    h.Step();
    EXPECT_EQ(image.color(), Color(0.2f, 0.84f, 0.3f, 1.0f));
}

TEST_F(UITweens, AnchorsPositionSizeAndFill) {
    GameObject& parent = UI::CreateUiObject("parent");
    GameObject& go = UI::CreateUiObject("panel", &parent.transform());
    UI::RectTransform& rect = UI::RectOf(go);
    rect.SetAnchors({1.1f, 0.0f}, {2.1f, 1.0f});
    rect.SetAnchoredPosition({-30.0f, 4.0f});
    Tweens::AnchorMin(rect, {0.0f, 0.0f}, 0.25f);
    Tweens::AnchorMax(rect, {1.0f, 1.0f}, 0.25f);
    // This tween lasts a single frame and moves only x. The y of 4 set above has to survive, as
    // checked after the first step.
    Tweens::AnchorPosX(rect, 30.0f, 0.125f);
    Tweens::SizeDelta(rect, {10.0f, 20.0f}, 0.25f);
    auto& image = go.AddComponent<UI::Image>();
    image.SetFillAmount(0.0f);
    Tweens::FillAmount(image, 1.0f, 0.25f).SetEase(Ease::Linear);
    h.Step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    // The two frames make up the 0.25 s of the remaining tweens, so anchors, size and fill are at
    // their ends together.
    h.Step();
    EXPECT_FLOAT_EQ(rect.anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax().x, 1.0f);
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(UITweens, ASwitchSequenceOfColourAndHandleCompletesBeforeTheNext) {
    GameObject& bg = UI::CreateUiObject("background");
    auto& image = bg.AddComponent<UI::Image>();
    GameObject& handle = UI::CreateUiObject("handle", &bg.transform());
    UI::RectTransform& rect = UI::RectOf(handle);
    rect.SetAnchoredPosition({-30.0f, 0.0f});
    const Color on(0.2f, 0.84f, 0.3f, 1.0f), off(0.92f, 0.92f, 0.92f, 1.0f);
    // Both members act on the same image and rect in each call, so a sequence still running would
    // go on writing against the next one. The handle's move takes half of the colour's time.
    auto build = [&](const Color& c, float x, float d) {
        Sequence s = Sequence::Create();
        s.Append(Tweens::ColorTo(image, c, d)).Join(Tweens::AnchorPosX(rect, x, d * 0.5f));
        return s;
    };
    Sequence first = build(on, 30.0f, 0.36f);
    h.Step();
    // After one frame of 1/8 s neither member is done, the handle needing 0.18 s and the colour
    // 0.36 s. Complete brings both to their ends at once.
    first.Complete();
    EXPECT_EQ(image.color(), on);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 30.0f);
    // The returned handle is dropped here, and the sequence runs on without it. After 0.25 s the
    // handle has arrived, and after 0.375 s the colour has too.
    build(off, -30.0f, 0.36f);
    h.Step(2);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -30.0f);
    h.Step();
    EXPECT_EQ(image.color(), off);
}

}  // namespace
}  // namespace Engine
