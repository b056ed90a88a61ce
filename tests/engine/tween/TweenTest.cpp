/*
 * Checks the life of a single tween through its handle: when it reads its start value, how time
 * moves it, and how it ends by completing, being killed, losing its target or throwing. The tests
 * create tweens, step the harness and compare the written value and the recorded callbacks. Most
 * use the fixture's float and its call list, which the helper's tween shares with the test body.
 * The order of creating, changing the value and stepping matters, because the start is captured at
 * the first update after any delay and not at creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {
namespace {

using Testing::Harness;

// Frames of 1/8 s keep every sum of frame times exact.
Harness::Options Eighths() {
    Harness::Options o;
    o.frameTime = 0.125f;
    return o;
}

struct TweenFixture : ::testing::Test {
    Harness h{Eighths()};
    float value = 0.0f;
    std::vector<std::string> calls;

    // The start and complete entries go into calls, so a test sees both how often and in which
    // order they ran. The getter reads value only when the tween asks for it, which lets a test
    // change it after creation.
    Tween FloatTween(float end, float duration) {
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnStart([this] { calls.push_back("start"); })
            .OnComplete([this] { calls.push_back("complete"); });
    }
};

TEST_F(TweenFixture, RunsItsDurationFromTheFirstUpdateAndCapturesTheStartThere) {
    Tween t = FloatTween(10.0f, 1.0f);
    value = 2.0f;  // changed after creation: the start is read at the first update
    h.Step();
    // From 2 to 10 is a distance of 8, so one frame of a 1 s tween gives 3 and seven frames give
    // 9. The eighth frame ends it.
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * 0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    h.Step(6);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * 0.875f);
    h.Step();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(t.IsActive());  // killed after completion
    h.Step(3);
    EXPECT_EQ(calls.size(), 2u);
}

// Runs a function assigned by the test inside the frame's update, to create a tween in the middle
// of a frame. An empty function is skipped.
struct Counter : Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

TEST_F(TweenFixture, CreatedDuringUpdateLastsExactlyItsDurationFromThatFrame) {
    auto& c = h.CreateObject().AddComponent<Counter>();
    Tween t;
    c.onUpdate = [&] {
        t = FloatTween(1.0f, 0.5f);
        // Clearing the function makes it run once. It comes last because it drops the lambda that
        // is being run, together with its captures.
        c.onUpdate = nullptr;
    };
    h.Step();  // created and started in the same frame, not advanced
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // 0.5 s are four frames counted from the creating frame, which itself adds no time: three
    // leave the tween active and the fourth ends it. A tween made between frames, by contrast,
    // advances in its first step.
    h.Step(3);
    EXPECT_TRUE(t.IsActive());
    h.Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, ZeroDurationLandsOnTheEndAtTheFirstUpdate) {
    value = 5.0f;
    FloatTween(-1.0f, 0.0f);
    // The value goes from 5 straight to -1 in one frame, with start and complete both run in it.
    h.Step();
    EXPECT_FLOAT_EQ(value, -1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenFixture, RealTimeByDefaultGameTimeWhenAsked) {
    float game = 0.0f;
    Tween::To<float>([&] { return game; }, [&](float v) { game = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenClock::Game);
    FloatTween(1.0f, 0.5f);
    h.time().SetTimeScale(0.0f);
    // With game time stopped, two real frames still bring the default tween to 0.25 of 0.5 s,
    // while the other stays at its start.
    h.Step(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(game, 0.0f);
    h.time().SetTimeScale(2.0f);
    // At double scale one frame gives the game tween 0.25 s, half its duration. The real-time
    // tween gets only 1/8 s more and reaches 0.75.
    h.Step();
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FLOAT_EQ(game, 0.5f);
}

TEST_F(TweenFixture, DelayHoldsTheStartUntilItHasPassed) {
    Tween t = FloatTween(1.0f, 0.25f).SetDelay(0.25f);
    h.Step();
    EXPECT_TRUE(calls.empty());
    // Written while the delay still runs, so the tween has to go from 0.5 to 1 and not from 0.
    value = 0.5f;
    h.Step();  // delay over: start captured now
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The frame that ended the delay added no time to the tween, so its whole 0.25 s, two frames,
    // is still to come.
    h.Step(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after each frame of 1/8 s, a 1/4 s tween from 0 to 1, 3 loops
    };
    // A loop is two frames long. A Restart boundary shows 0, the start of the next loop, and a
    // Yoyo boundary shows the turning point. Three is an odd count, so the last Yoyo pass runs
    // forward and both types end at 1.
    const Case cases[] = {
        {LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
        {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}},
    };
    for (const auto& c : cases) {
        Harness local(Eighths());
        float v = 0.0f;
        int completes = 0;
        Tween t = Tween::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnComplete([&] { ++completes; });
        std::vector<float> seen;
        for (int i = 0; i < 6; ++i) {
            local.Step();
            seen.push_back(v);
        }
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.type);
        // OnComplete belongs to the whole tween and not to a loop, so three loops give one call.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenFixture, SnappingWritesWholeNumbers) {
    glm::vec2 v{0.0f};
    Tween::To<glm::vec2>([&] { return v; }, [&](glm::vec2 x) { v = x; }, glm::vec2(10.0f, -10.0f), 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping();
    // Cutting off the fraction would give 3 and -3, so the expected 4 and -4 show that the values
    // are rounded to the nearest whole number.
    h.Step(3);  // 3.75 and -3.75
    EXPECT_EQ(v, glm::vec2(4.0f, -4.0f));
}

TEST_F(TweenFixture, OnUpdateFollowsEveryWriteAndCallbacksRunInOrder) {
    FloatTween(1.0f, 0.25f).OnUpdate([this] { calls.push_back("update " + std::to_string(value)); });
    // The tween ends in the second frame; the third shows that no update follows the completion.
    // The last write is reported by OnUpdate before OnComplete runs.
    h.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update 0.500000", "update 1.000000", "complete"}));
}

TEST_F(TweenFixture, DestroyedTargetKillsWithoutCallbacksInactiveTargetKeepsRunning) {
    GameObject& a = h.CreateObject("a");
    GameObject& b = h.CreateObject("b");
    int aCalls = 0;
    // Both callbacks count into aCalls, so a late update and a late completion would each show up.
    Tween ta = Tweens::LocalMoveX(a.transform(), 4.0f, 1.0f).OnUpdate([&] { ++aCalls; }).OnComplete([&] {
        ++aCalls;
    });
    Tween tb = Tweens::LocalMoveX(b.transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    b.SetActive(false);
    h.Step();
    EXPECT_EQ(aCalls, 1);
    Object::Destroy(&a);
    h.Step();  // the destroy lands at the end of this frame's update work
    // The count is taken after the destroying frame because the tween may still have been updated
    // in it.
    const int afterDestroy = aCalls;
    h.Step(10);
    EXPECT_EQ(aCalls, afterDestroy);
    EXPECT_FALSE(ta.IsActive());
    // b is inactive the whole time, yet its 1 s tween has finished within the twelve frames.
    EXPECT_FLOAT_EQ(b.transform().localPosition().x, 4.0f);
    EXPECT_FALSE(tb.IsActive());
}

TEST_F(TweenFixture, ATargetDestroyedByItsOwnTweensCallbackIsNotWritten) {
    GameObject& go = h.CreateObject("doomed");
    int updates = 0;
    // OnStart runs before the first write, so the target is already gone when the tween would
    // write to it. The tween has to notice this after the callback and die without an update. From
    // then on go must not be used.
    Tween t = Tweens::LocalMoveX(go.transform(), 1.0f, 1.0f)
                  .OnStart([&go] { Object::DestroyImmediate(&go); })
                  .OnUpdate([&] { ++updates; });
    h.Step(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(updates, 0);
}

TEST_F(TweenFixture, KilledAndFinishedHandlesDoNothing) {
    Tween t = FloatTween(1.0f, 1.0f);
    h.Step();
    t.Kill();
    const float frozen = value;
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // From here the handle is dead, and each call on it must have no effect, including the chained
    // setters: neither the jump to the end nor the "late" callback may happen.
    t.Kill(true);
    t.Complete();
    t.Pause();
    t.Play();
    t.SetDelay(3.0f).OnComplete([this] { calls.push_back("late"); });
    h.Step(10);
    EXPECT_FLOAT_EQ(value, frozen);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    // The freed slot is reused by a new tween; the old handle must not reach it.
    Tween fresh = FloatTween(5.0f, 1.0f);
    t.Kill();
    EXPECT_TRUE(fresh.IsActive());
    // A default-made handle refers to no tween and accepts calls in the same way.
    Tween empty;
    empty.Complete();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenFixture, KillWithCompleteAndCompleteJumpToTheEnd) {
    Tween a = FloatTween(3.0f, 1.0f).SetDelay(5.0f);
    // The tween is still waiting in its 5 s delay. Kill(true) skips the rest of it, but still runs
    // start before complete.
    a.Kill(true);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(a.IsActive());
    calls.clear();
    Tween b = FloatTween(-3.0f, 1.0f);
    h.Step();
    // Start was logged by the step, so Complete adds only the completion and does not repeat the
    // start.
    b.Complete();
    EXPECT_FLOAT_EQ(value, -3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    Tween t = FloatTween(1.0f, 0.5f);
    h.Step();
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Five frames are longer than the whole tween, so the value can stay at 0.25 only if paused
    // time is not counted.
    h.Step(5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    // One of four frames ran before the pause. Two more leave the tween active and the next one
    // ends it.
    h.Step(2);
    EXPECT_TRUE(t.IsActive());
    h.Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, AFailingSetterKillsOnlyThatTweenAndIsLogged) {
    Tween bad = Tween::To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); },
                                 1.0f, 1.0f);
    Tween good = FloatTween(1.0f, 0.25f);
    // The setter throws at its first write. The exception must stop neither the step nor the other
    // tween, which needs both frames to reach its end.
    h.Step(2);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(h.log().Contains("setter broke"));
}

TEST_F(TweenFixture, ACallbackMayKillItsTweenOrStartTheNextOne) {
    // The pulse pattern: out to 1.5, and back to 1 once that completes.
    GameObject& tank = h.CreateObject("tank");
    Transform& tr = tank.transform();
    // The second tween is created inside the first one's completion. It starts from the 1.5 just
    // written and advances from the next frame on, so it passes 1.25 after three frames in total.
    Tweens::ScaleZ(tr, 1.5f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::ScaleZ(tr, 1.0f, 0.25f).SetEase(Ease::Linear);
    });
    h.Step(2);
    EXPECT_FLOAT_EQ(tr.localScale().z, 1.5f);
    h.Step();
    EXPECT_FLOAT_EQ(tr.localScale().z, 1.25f);
    h.Step();
    EXPECT_FLOAT_EQ(tr.localScale().z, 1.0f);
    EXPECT_EQ(tr.localScale().x, 1.0f);

    Tween self;
    // self is captured by reference because the handle is assigned only after the callback has
    // been attached. The first update kills the tween from within its own callback, so it never
    // completes.
    self = FloatTween(1.0f, 1.0f).OnUpdate([&] { self.Kill(); });
    h.Step(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 0);
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), 0);
}

TEST_F(TweenFixture, TransformShortcutsReachTheirEnds) {
    GameObject& parent = h.CreateObject("p");
    parent.transform().SetLocalPosition({10, 0, 0});
    GameObject& go = h.CreateObject("c", &parent.transform());
    Transform& t = go.transform();
    // Move works in world space: under a parent at x = 10 it has to bring the local x to -9 for
    // the world x to be 1.
    Tweens::Move(t, {1, 2, 3}, 0.25f);
    Tweens::LocalMoveY(t, 7.0f, 0.5f);  // later tween on the same property writes last
    Tweens::Scale(t, {2, 2, 2}, 0.25f);
    const glm::quat q = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    Tweens::LocalRotate(t, q, 0.25f);
    // Four frames cover the longest tween, 0.5 s. The y tween outlasts Move's 0.25 s, so 7 stands
    // and not Move's 2.
    h.Step(4);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().y, 7.0f, 1e-5f);
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    // q and -q are the same rotation, hence the absolute value of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), q)), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine
