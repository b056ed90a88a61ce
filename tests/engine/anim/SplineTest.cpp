/*
 * Checks Spline evaluation by distance, the world-space view given by SplineContainer, and the
 * playback of SplineAnimate along it. The first tests use bare Spline values without a harness.
 * The rest share a fixture whose path is moved and rotated, so a result left in local space
 * differs from the expected world position. Frames there last an eighth of a second, which makes
 * the normalised times in the assertions exact fractions.
 */
#include <gtest/gtest.h>

#include "engine/anim/SplineAnimate.h"
#include "engine/anim/SplineContainer.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace Engine {
namespace {

using Testing::Harness;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Spline, EvaluatesByNormalisedDistanceNotByKnot) {
    // Knots unevenly spaced on a line: half the distance is at x = 2, not at the middle knot.
    for (SplineType type : {SplineType::CatmullRom, SplineType::Bezier}) {
        // Each knot is a position followed by its incoming and outgoing tangents. The knots lie at
        // x = 0, 1 and 4, so evaluating by knot index would return x = 1 at one half, whereas
        // evaluating by distance gives 4 * 0.5 = 2.
        Spline s({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{4, 0, 0}, {}, {}}}, false, type);
        EXPECT_NEAR(s.GetLength(), 4.0f, 1e-3f);
        ExpectNear(s.EvaluatePosition(0.0f), {0, 0, 0});
        ExpectNear(s.EvaluatePosition(0.5f), {2, 0, 0}, 0.02f);
        ExpectNear(s.EvaluatePosition(1.0f), {4, 0, 0});
        ExpectNear(s.EvaluatePosition(7.0f), {4, 0, 0});  // clamped
        const glm::vec3 tangent = s.EvaluateTangent(0.3f);
        EXPECT_GT(tangent.x, 0.0f);
        EXPECT_NEAR(tangent.y, 0.0f, 1e-5f);
    }
}

TEST(Spline, CatmullRomPassesThroughEveryKnotAndClosesTheLoop) {
    Spline s({{{0, 0, 0}, {}, {}}, {{2, 0, 0}, {}, {}}, {{2, 0, 2}, {}, {}}, {{0, 0, 2}, {}, {}}}, true);
    const float length = s.GetLength();
    // The square through the knots has a perimeter of 4 * 2 = 8. A curve through the same corners
    // must be longer, and the upper bound catches one that bulges too far.
    EXPECT_GT(length, 8.0f);  // rounder than the square through the knots
    EXPECT_LT(length, 10.0f);
    ExpectNear(s.EvaluatePosition(1.0f), {0, 0, 0});  // back at the first knot
    // By symmetry each side is a quarter of the way.
    ExpectNear(s.EvaluatePosition(0.25f), {2, 0, 0}, 0.01f);
    ExpectNear(s.EvaluatePosition(0.5f), {2, 0, 2}, 0.01f);
    // Opening the loop drops the side from the last knot back to the first, so 1.0 now means the
    // last knot. The length changes as well, so a cached length or distance table must not outlive
    // this call.
    s.SetClosed(false);
    ExpectNear(s.EvaluatePosition(1.0f), {0, 0, 2});
}

TEST(Spline, BezierUsesTheKnotTangentsAndDegenerateSplinesAreSafe) {
    // Tangents are offsets from their knot: the second knot's incoming (0,1,0) puts its control
    // point at (2,1). At the middle, y = (0 + 3*1 + 3*1 + 0) / 8 = 0.75 and x = (0 + 0 + 3*2 + 2)
    // / 8 = 1.
    Spline s({{{0, 0, 0}, {}, {0, 1, 0}}, {{2, 0, 0}, {0, 1, 0}, {}}}, false, SplineType::Bezier);
    // Controls (0,0) (0,1) (2,1) (2,0): the middle of the symmetric arch is at (1, 0.75).
    ExpectNear(s.EvaluatePosition(0.5f), {1, 0.75f, 0}, 0.01f);
    ExpectNear(glm::normalize(s.EvaluateTangent(0.0f)), {0, 1, 0});
    // A single knot, no knots and two coincident knots all have zero length, so mapping distance
    // to the curve must not divide by it. A NaN result would fail these comparisons.
    Spline one({{{3, 4, 5}, {}, {}}});
    ExpectNear(one.EvaluatePosition(0.5f), {3, 4, 5});
    ExpectNear(one.EvaluateTangent(0.5f), {0, 0, 0});
    ExpectNear(Spline().EvaluatePosition(0.5f), {0, 0, 0});
    Spline same({{{1, 1, 1}, {}, {}}, {{1, 1, 1}, {}, {}}});
    ExpectNear(same.EvaluatePosition(0.5f), {1, 1, 1});
}

// Holds a straight path of length 4 placed at (10,0,0) and turned a quarter about +Y, which sends
// local +X to world -Z. The far end (4,0,0) therefore sits at (10,0,-4) in the world. Members are
// initialised in declaration order, so the harness must stay ahead of the objects created through
// it, and path ahead of container.
struct SplineFixture : ::testing::Test {
    static Harness::Options Eighths() {
        Harness::Options o;
        o.frameTime = 0.125f;
        return o;
    }
    Harness h{Eighths()};
    GameObject& path = h.CreateObject("path");
    SplineContainer& container = path.AddComponent<SplineContainer>();
    GameObject& mover = h.CreateObject("mover");

    SplineFixture() {
        container.SetSpline(Spline({{{0, 0, 0}, {}, {}}, {{4, 0, 0}, {}, {}}}));
        path.transform().SetLocalPosition({10, 0, 0});
        path.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    }

    // A spline animator set up before it is enabled, as a scene would.
    SplineAnimate& AddAnimator(SplineAnimate::LoopMode mode, float duration) {
        // Deactivating first means the component is not enabled until its container, mode and
        // duration are set. Reactivating then starts playback with those values; the tests expect
        // isPlaying() straight after this call.
        mover.SetActive(false);
        auto& a = mover.AddComponent<SplineAnimate>();
        a.SetContainer(&container);
        a.loopMode = mode;
        a.duration = duration;
        mover.SetActive(true);
        return a;
    }
};

TEST_F(SplineFixture, ContainerEvaluatesLocallyAndInTheWorld) {
    ExpectNear(container.EvaluateLocalPosition(0.5f), {2, 0, 0});
    ExpectNear(container.EvaluatePosition(0.5f), {10, 0, -2});  // turned a quarter about +Y
    ExpectNear(glm::normalize(container.EvaluateTangent(0.5f)), {0, 0, -1});
    // Scaling the path by 2 doubles the reported length from 4 to 8, so CalculateLength measures
    // in world space.
    path.transform().SetLocalScale(glm::vec3(2.0f));
    EXPECT_NEAR(container.CalculateLength(), 8.0f, 1e-3f);
}

TEST_F(SplineFixture, PlayedOnceEndsNotPlayingAtTheLastKnot) {
    SplineAnimate& a = AddAnimator(SplineAnimate::LoopMode::Once, 0.5f);
    EXPECT_TRUE(a.isPlaying());  // played on enable
    // Two eighths of a second out of a duration of 0.5 give 0.5, halfway along; two more reach 1.0
    // and end the playback. The later steps check that the mover stays at the end.
    h.Step(2);
    ExpectNear(mover.transform().position(), {10, 0, -2});
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    h.Step(2);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
    ExpectNear(mover.transform().position(), container.EvaluatePosition(1.0f));
    ExpectNear(mover.transform().position(), {10, 0, -4});
    h.Step(3);
    ExpectNear(mover.transform().position(), {10, 0, -4});
}

TEST_F(SplineFixture, LoopAndPingPongKeepGoing) {
    SplineAnimate& loop = AddAnimator(SplineAnimate::LoopMode::Loop, 0.5f);
    // Five steps are 0.625 s, or 1.25 durations. Loop mode reports just the fraction, 0.25.
    h.Step(5);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_FLOAT_EQ(loop.normalizedTime(), 0.25f);
    loop.loopMode = SplineAnimate::LoopMode::PingPong;
    // Restart(true) begins again from zero and keeps playing. Ping-pong time is not folded back:
    // 0.75 s / 0.5 s reads 1.5, while the position used is that of 0.5. After two more steps the
    // time is 2.0 and the mover is back at the start.
    loop.Restart(true);
    h.Step(6);  // 1.5: half way back
    EXPECT_FLOAT_EQ(loop.normalizedTime(), 1.5f);
    ExpectNear(mover.transform().position(), container.EvaluatePosition(0.5f));
    h.Step(2);
    ExpectNear(mover.transform().position(), container.EvaluatePosition(0.0f));
}

TEST_F(SplineFixture, PauseRestartAndSpeedMethod) {
    SplineAnimate& a = AddAnimator(SplineAnimate::LoopMode::Once, 1.0f);
    h.Step(2);
    a.Pause();
    h.Step(4);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    a.Play();
    h.Step();
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.375f);
    // Restart(false) puts the mover back at the start at once, without a step, and leaves it
    // stopped.
    a.Restart(false);
    EXPECT_FALSE(a.isPlaying());
    ExpectNear(mover.transform().position(), {10, 0, 0});
    // With the Speed method the travel time comes from length over speed, 4 / 16 = 0.25 s, in
    // place of the one-second duration. Two steps cover it.
    a.method = SplineAnimate::Method::Speed;
    a.maxSpeed = 16.0f;  // 4 units in 0.25 s
    a.Play();
    h.Step(2);
    EXPECT_NEAR(a.normalizedTime(), 1.0f, 1e-4f);
    h.Step();
    EXPECT_FALSE(a.isPlaying());
    // Without a container nothing plays.
    auto& lonely = h.CreateObject("lonely").AddComponent<SplineAnimate>();
    EXPECT_FALSE(lonely.isPlaying());
    lonely.Play();
    EXPECT_FALSE(lonely.isPlaying());
    // The total is one, although the component was both enabled and told to play without a
    // container.
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "no spline container"), 1);
}

}  // namespace
}  // namespace Engine
