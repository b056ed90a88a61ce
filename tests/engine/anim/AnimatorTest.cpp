/*
 * Drives the animator frame by frame with controllers and clips built in code, then compares
 * states, animated values, fired events and logged warnings. Most tests share a fixture with a
 * fixed frame time of an eighth of a second, so expected times are counted in whole frames. They
 * fill the controller first, hand it to the animator, and only then step the harness. The last two
 * tests need no harness: they check curve evaluation and the refusal of unknown state names
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

namespace Engine {
namespace {

using Testing::Harness;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// An eighth is exact in binary floating point, so summed frame times hit 0.25, 0.5 or 1.0 without
// rounding, and events or exit times at those points fall on a known frame.
Harness::Options Eighths() {
    Harness::Options o;
    o.frameTime = 0.125f;
    return o;
}

// The clip has no curves to take a length from, so the length is set by hand.
std::shared_ptr<AnimationClip> ClipOfLength(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(length);
    return clip;
}

// Records the events it receives (the receiver pattern).
struct Recorder : Component, AnimationEventReceiver {
    std::vector<std::string> calls;
    Recorder() {
        RegisterAnimationEvent("Mark", [this](const AnimationEvent& e) {
            // Each entry joins the event's text and the frame it arrived in, such as "half@4", so
            // one comparison checks order, timing and number of calls.
            calls.push_back(e.stringParameter + "@" + std::to_string(Time::Get().frameCount()));
        });
    }
};

// Member order matters: the harness is built first and destroyed last, because the object and the
// animator are references to things created through it.
struct AnimatorFixture : ::testing::Test {
    Harness h{Eighths()};
    GameObject& go = h.CreateObject("animated");
    Animator& animator = go.AddComponent<Animator>();
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
};

TEST_F(AnimatorFixture, ParametersByNameWithOneWarningPerUnknownName) {
    controller->AddParameter("Run", Type::Bool);
    controller->AddParameter("Speed", Type::Float);
    controller->AddParameter("Count", Type::Int);
    controller->AddParameter("Jump", Type::Trigger);
    controller->AddState("Idle", nullptr);
    animator.SetController(controller);
    animator.SetBool("Run", true);
    animator.SetFloat("Speed", 0.75f);
    animator.SetInteger("Count", 3);
    animator.SetTrigger("Jump");
    EXPECT_TRUE(animator.GetBool("Run"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.75f);
    EXPECT_EQ(animator.GetInteger("Count"), 3);
    // A trigger is read through GetBool too, and stays set until it is reset or a transition
    // consumes it.
    EXPECT_TRUE(animator.GetBool("Jump"));
    animator.ResetTrigger("Jump");
    EXPECT_FALSE(animator.GetBool("Jump"));

    // Warnings are counted per name: five sets of "Missing" leave one line, and "Other" still gets
    // its own.
    for (int i = 0; i < 5; ++i) animator.SetFloat("Missing", 1.0f);  // set every frame by a caller
    animator.SetBool("Other", true);
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "'Missing'"), 1);
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "'Other'"), 1);
    // The type mismatch is refused, not converted: the float keeps 0.75 and one warning names the
    // parameter.
    animator.SetBool("Speed", true);  // a number set as a flag
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.75f);
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "'Speed'"), 1);
}

TEST_F(AnimatorFixture, TriggerAndBoolTransitionsWithExitTimes) {
    controller->AddParameter("Jump", Type::Trigger);
    controller->AddParameter("Run", Type::Bool);
    controller->AddState("Idle", ClipOfLength("idle", 1.0f), 1.0f, true);
    controller->AddState("Jump", ClipOfLength("jump", 0.5f));
    controller->AddState("Run", ClipOfLength("run", 1.0f), 1.0f, true);
    // Without an exit time this change may happen at any point of the idle clip, on the first
    // frame that sees the trigger.
    controller->AddTransition("Idle", "Jump").AddCondition(Mode::If, 0, "Jump");
    controller->AddTransition("Jump", "Idle").WithExitTime(1.0f);  // back when the jump has played
    // Needs both the flag and the crossing of half a pass; either one alone leaves the state as it
    // is.
    controller->AddTransition("Idle", "Run").AddCondition(Mode::If, 0, "Run").WithExitTime(0.5f);
    animator.SetController(controller);

    // No default state was set, so the first one added, Idle, is entered.
    h.Step();
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.SetTrigger("Jump");
    h.Step();
    EXPECT_EQ(animator.GetCurrentStateName(), "Jump");
    EXPECT_FALSE(animator.GetBool("Jump"));  // consumed
    // The jump starts at 0 on the frame of its transition. Three more frames bring it to 0.375 s,
    // short of the 0.5 s that make up its normalized time 1.0.
    h.Step(3);
    EXPECT_EQ(animator.GetCurrentStateName(), "Jump");
    h.Step();  // 0.5 s: the clip's end
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");

    // The bool is set after the exit time of this pass: the change waits for the next pass's 0.5.
    h.Step(5);  // idle at 0.625
    animator.SetBool("Run", true);
    h.Step(6);  // 1.375
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    h.Step();  // 1.5
    EXPECT_EQ(animator.GetCurrentStateName(), "Run");
    EXPECT_TRUE(animator.GetBool("Run"));  // bools are not consumed
}

TEST_F(AnimatorFixture, AnyStateTransitionsNeverReenterTheirOwnState) {
    controller->AddParameter("Hit", Type::Trigger);
    controller->AddParameter("Level", Type::Int);
    controller->AddState("Idle", ClipOfLength("idle", 1.0f), 1.0f, true);
    controller->AddState("Hit", ClipOfLength("hit", 1.0f), 1.0f, true);
    controller->AddState("High", nullptr);
    controller->AddAnyStateTransition("Hit").AddCondition(Mode::If, 0, "Hit");
    controller->AddTransition("Idle", "High").AddCondition(Mode::Greater, 2, "Level");
    animator.SetController(controller);
    animator.SetTrigger("Hit");
    h.Step();
    EXPECT_EQ(animator.GetCurrentStateName(), "Hit");
    animator.SetTrigger("Hit");
    // The trigger is set again while Hit is already playing, which tempts the any-state transition
    // to restart it.
    h.Step(2);
    EXPECT_EQ(animator.GetCurrentStateName(), "Hit");
    EXPECT_TRUE(animator.GetBool("Hit"));  // not taken, so not consumed
    // Two frames of 0.125 s on a 1 s clip give 0.25; a restart on the way would have left a
    // smaller value.
    EXPECT_NEAR(animator.GetCurrentStateNormalizedTime(), 0.25f, 1e-6f);

    // The trigger is still pending; left set, it would pull the animator from Idle straight back
    // to Hit.
    animator.ResetTrigger("Hit");
    animator.Play("Idle");
    // Greater is strict: with the threshold 2, a level of 2 stays in Idle and 3 moves to High.
    animator.SetInteger("Level", 2);
    h.Step();
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    animator.SetInteger("Level", 3);
    h.Step();
    EXPECT_EQ(animator.GetCurrentStateName(), "High");
}

TEST_F(AnimatorFixture, ClipsAnimateTransformsFlagsAndBoundProperties) {
    GameObject& child = h.CreateObject("Arm", &go.transform());
    GameObject& effect = h.CreateObject("Effect", &go.transform());
    // Starts outside the curve's range of 0 to 100, so a setter that was not called would show.
    float weight = -1.0f;
    glm::vec4 colour{0.0f};
    auto clip = std::make_shared<AnimationClip>("wave");
    // Paths are relative to the animator's object: "Arm" is its child, and an empty path is the
    // object itself.
    clip->SetCurve("Arm", AnimatedProperty::LocalPositionX,
                   AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 4.0f}}));
    clip->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear({{0.0f, 1.0f}, {1.0f, 3.0f}}));
    clip->SetCurve("", AnimatedProperty::LocalEulerY, AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 90.0f}}));
    // A stepped flag: 0 keeps the object inactive until 0.5 s, where the value jumps to 1.
    clip->SetCurve("Effect", AnimatedProperty::Active, AnimationCurve::Steps({{0.0f, 0.0f}, {0.5f, 1.0f}}));
    // No child has this name; the curve must be passed over without disturbing the others.
    clip->SetCurve("Nowhere", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0.0f, 1.0f, 9.0f));
    // The binder receives the target object and returns the setter that takes each sampled value.
    // The setter refers to a local of this test, so no frame may run after the test body ends.
    clip->SetCurve(
        "Arm", [&](GameObject&) { return std::function<void(float)>([&](float v) { weight = v; }); },
        AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 100.0f}}));
    // One curve per channel in the order red, green, blue, alpha; only green moves, so it alone
    // shows the time.
    clip->SetColorCurves(
        "",
        [&](GameObject&) {
            return std::function<void(const glm::vec4&)>([&](const glm::vec4& c) { colour = c; });
        },
        {AnimationCurve::Constant(0, 1, 1), AnimationCurve::Linear({{0, 0}, {1, 1}}),
         AnimationCurve::Constant(0, 1, 0), AnimationCurve::Constant(0, 1, 1)});
    controller->AddState("Wave", clip);
    animator.SetController(controller);

    h.Step(2);  // 0.25 s
    // A quarter of the way along each line: 0.25 * 4 = 1 for x, 1 + 0.25 * 2 = 1.5 for the scale,
    // 0.25 * 90 = 22.5 degrees.
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(go.transform().localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1.0f);  // channels without a curve keep their value
    EXPECT_NEAR(go.transform().localEulerAngles().y, 22.5f, 1e-3f);
    EXPECT_FALSE(effect.activeSelf());
    EXPECT_FLOAT_EQ(weight, 25.0f);
    EXPECT_FLOAT_EQ(colour.g, 0.25f);
    // A channel without a curve keeps what someone else wrote meanwhile.
    go.transform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
    // Now at 0.5 s: the step curve has reached its second key and the y angle is 45, while the x
    // angle written above survives.
    h.Step(2);
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_NEAR(go.transform().localEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(go.transform().localEulerAngles().y, 45.0f, 1e-3f);
    h.Step(10);  // past the end of a held clip: its last frame
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(weight, 100.0f);
}

TEST_F(AnimatorFixture, SpeedScalesPlaybackAndADisabledAnimatorHolds) {
    auto clip = std::make_shared<AnimationClip>("slide");
    clip->SetCurve("", AnimatedProperty::LocalPositionX,
                   AnimationCurve::Linear({{0.0f, 0.0f}, {2.0f, 2.0f}}));
    // The state's speed multiplies the animator's: 2 * 0.25 = 0.5, so four frames (0.5 s) advance
    // the clip by 0.25 s. The curve's value equals its time, so x shows the clip time directly.
    controller->AddState("Slide", clip, 2.0f);  // the state's own speed
    animator.SetController(controller);
    animator.SetSpeed(0.25f);
    h.Step(4);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.25f);
    animator.SetEnabled(false);
    h.Step(4);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.25f);
    animator.SetEnabled(true);
    animator.SetSpeed(1.0f);
    // Playback resumes from the held 0.25 s, not from the start, and without catching up on the
    // disabled frames: one frame at speed 2 * 1 adds 0.25 s, giving 0.5.
    h.Step();
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.5f);
}

TEST_F(AnimatorFixture, ClipEventFiresOncePerPassAtItsTime) {
    Recorder& rec = go.AddComponent<Recorder>();
    auto clip = ClipOfLength("loop", 1.0f);
    // Added out of time order on purpose of the expectation below, which follows clip time and not
    // the order of adding.
    clip->AddEvent({0.5f, "Mark", 0, 0, "half"});
    clip->AddEvent({0.0f, "Mark", 0, 0, "start"});
    controller->AddState("Loop", clip, 1.0f, true);
    animator.SetController(controller);
    // Frame 24 lands exactly on 3.0 s, the boundary that opens a fourth pass, so there are four
    // starts but three halves.
    h.Step(24);  // three passes of 8 frames; the animator begins in frame 1 at 0.125 s
    // start at entry (frame 1), then at each pass boundary (1.0 s, 2.0 s); half at 0.5, 1.5, 2.5 s.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"start@1", "half@4", "start@8", "half@12", "start@16",
                                                   "half@20", "start@24"}));
}

TEST_F(AnimatorFixture, HeldClipEventAtTheEndFiresOnceAndUnreceivedEventsWarnOnce) {
    Recorder& rec = go.AddComponent<Recorder>();
    auto clip = ClipOfLength("once", 0.5f);
    clip->AddEvent({0.5f, "Mark", 0, 0, "end"});
    // No receiver registers this name, so reaching it logs a warning and playback goes on.
    clip->AddEvent({0.25f, "Nobody", 0, 0, ""});
    auto looping = ClipOfLength("loop", 0.25f);
    looping->AddEvent({0.125f, "Nobody", 0, 0, ""});
    controller->AddState("Once", clip);
    animator.SetController(controller);
    // The end is reached in frame 4 (4 * 0.125 = 0.5 s). The clip is then held there for eight
    // more frames, which must not fire the event again.
    h.Step(12);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"end@4"}));
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "'Nobody'"), 1);
}

// The freed-figure flow: a bool starts a clip whose end event hides the object through a receiver.
struct HideOnRunComplete : Component, AnimationEventReceiver {
    // Registered in the constructor, so the handler is in place as soon as the component is added.
    // It switches off the object whose animator is still in the middle of delivering the event.
    HideOnRunComplete() {
        RegisterAnimationEvent("OnRunComplete",
                               [this](const AnimationEvent&) { gameObject().SetActive(false); });
    }
};

TEST_F(AnimatorFixture, AnEventMayDeactivateTheAnimatorsObject) {
    go.AddComponent<HideOnRunComplete>();
    auto run = ClipOfLength("run", 0.5f);
    run->AddEvent({0.5f, "OnRunComplete", 0, 0, ""});
    controller->AddParameter("Freed", Type::Bool);
    controller->AddState("Frozen", nullptr);
    controller->AddState("Run", run);
    controller->AddTransition("Frozen", "Run").AddCondition(Mode::If, 0, "Freed");
    animator.SetController(controller);
    // Frozen has no clip and its only way out is the flag, so time alone does not move the
    // animator.
    h.Step(3);
    EXPECT_EQ(animator.GetCurrentStateName(), "Frozen");
    animator.SetBool("Freed", true);
    h.Step();
    EXPECT_EQ(animator.GetCurrentStateName(), "Run");
    // Run was entered at 0, so three frames reach 0.375 s and the object is still active; the
    // fourth reaches 0.5 s and fires the event.
    h.Step(3);
    EXPECT_TRUE(go.activeSelf());
    h.Step();
    EXPECT_FALSE(go.activeSelf());
    // Further frames over the now inactive object must not log an error.
    h.Step(5);
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST(AnimationCurve, HermiteSegmentsStepsAndHeldEnds) {
    // Between keys the value is interpolated: at 2.0, halfway from 2 to 6, it is 4, and at 3.5,
    // halfway from 6 to 0, it is 3. Outside the keys the nearest end is held, 2 before and 0
    // after.
    const AnimationCurve linear = AnimationCurve::Linear({{1.0f, 2.0f}, {3.0f, 6.0f}, {4.0f, 0.0f}});
    const struct {
        float t, expected;
    } cases[] = {{0.0f, 2.0f}, {1.0f, 2.0f}, {2.0f, 4.0f}, {3.0f, 6.0f},
                 {3.5f, 3.0f}, {9.0f, 0.0f}, {2.5f, 5.0f}};
    // The last query goes back to 2.5 after 9.0, so a result must depend on the time alone and not
    // on the previous lookup.
    for (const auto& c : cases) EXPECT_NEAR(linear.Evaluate(c.t), c.expected, 1e-5f) << c.t;
    const AnimationCurve steps = AnimationCurve::Steps({{0.0f, 0.0f}, {1.0f, 1.0f}});
    // A step holds the earlier key right up to the next one, whose value counts from its exact
    // time.
    EXPECT_EQ(steps.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(steps.Evaluate(1.0f), 1.0f);
    // With zero tangents at both ends the segment is 3t² - 2t³: 0.5 at the middle but only 0.028
    // at 0.1.
    const AnimationCurve smooth{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);  // eases in
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
}

// Names are checked while the controller is being built, so a misspelt state fails at the call
// that names it and not later during playback.
TEST(AnimatorController, UnknownStatesInTransitionsAreRefusedByName) {
    AnimatorController c;
    c.AddState("A", nullptr);
    EXPECT_THROW(c.AddTransition("A", "B"), KeyNotFoundError);
    EXPECT_THROW(c.SetDefaultState("B"), KeyNotFoundError);
}

}  // namespace
}  // namespace Engine
