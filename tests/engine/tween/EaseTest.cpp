/*
 * Samples the easing curves and checks the properties they share: exact end points, clamped input,
 * bounded values and mirror symmetry between the In and Out forms. A table lists the curves with a
 * flag that selects a strict rising check or a looser range check. SCOPED_TRACE adds the curve's
 * name to a failure, since the loops run the same assertions for many curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace Engine {
namespace {

struct EaseCase {
    Ease ease;
    bool monotonic;  // Back, Elastic and Bounce overshoot or bounce on purpose
};

// Written out by hand, so a new curve is covered by the loops below only once it is added here
// with the right flag.
const EaseCase kEases[] = {
    {Ease::Linear, true},        {Ease::InSine, true},     {Ease::OutSine, true},
    {Ease::InOutSine, true},     {Ease::InQuad, true},     {Ease::OutQuad, true},
    {Ease::InOutQuad, true},     {Ease::InCubic, true},    {Ease::OutCubic, true},
    {Ease::InOutCubic, true},    {Ease::InQuart, true},    {Ease::OutQuart, true},
    {Ease::InOutQuart, true},    {Ease::InQuint, true},    {Ease::OutQuint, true},
    {Ease::InOutQuint, true},    {Ease::InExpo, true},     {Ease::OutExpo, true},
    {Ease::InOutExpo, true},     {Ease::InCirc, true},     {Ease::OutCirc, true},
    {Ease::InOutCirc, true},     {Ease::InBack, false},    {Ease::OutBack, false},
    {Ease::InOutBack, false},    {Ease::InElastic, false}, {Ease::OutElastic, false},
    {Ease::InOutElastic, false}, {Ease::InBounce, false},  {Ease::OutBounce, false},
    {Ease::InOutBounce, false},
};

TEST(Ease, EveryCurveMeetsItsEndPointsAndStaysContinuousThere) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(EaseName(c.ease));
        // Compared exactly, not nearly, so that a finished curve lands on its end value without a
        // remainder.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        // No jump right next to the ends (a wrong constant shows up here).
        EXPECT_NEAR(Evaluate(c.ease, 1e-6f), 0.0f, 0.01f);
        // The tolerance leaves room for steep curves: InCirc, 1 - sqrt(1 - t * t), is still only
        // about 0.9986 here.
        EXPECT_NEAR(Evaluate(c.ease, 1.0f - 1e-6f), 1.0f, 0.01f);
        // Out of range inputs are clamped.
        EXPECT_EQ(Evaluate(c.ease, -3.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 7.0f), 1.0f);
    }
}

TEST(Ease, PlainCurvesRiseMonotonicallyAndOthersStayNearTheRange) {
    for (const auto& c : kEases) {
        SCOPED_TRACE(EaseName(c.ease));
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float v = Evaluate(c.ease, static_cast<float>(i) / 1000.0f);
            if (c.monotonic) {
                // Compared with the previous sample; the small slack absorbs float rounding on
                // flat stretches.
                EXPECT_GE(v, previous - 1e-6f) << "at " << i;
                EXPECT_LE(v, 1.0f + 1e-6f);
            } else {
                EXPECT_GT(v, -0.45f);
                EXPECT_LT(v, 1.45f);
            }
            previous = v;
        }
    }
}

TEST(Ease, InAndOutMirrorEachOtherAndInOutIsHalfAtTheMiddle) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(EaseName(f[0]));
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(Evaluate(f[1], t), 1.0f - Evaluate(f[0], 1.0f - t), 1e-4f);
        EXPECT_NEAR(Evaluate(f[2], 0.5f), 0.5f, 1e-4f);
    }
}

TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // 1 - 0.5 * 0.5 = 0.75, which tells OutQuad from Linear (0.5) and InQuad (0.25).
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

}  // namespace
}  // namespace Engine
