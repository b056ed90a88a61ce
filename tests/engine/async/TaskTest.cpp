/*
 * Pins down how coroutine tasks are scheduled: they start at once, run on without suspending when
 * the awaited task is already finished, and otherwise resume from a completion source or from the
 * harness's frame update. The timing tests count frames to show when delays, yields and conditions
 * resume. Others cover cancellation, detached tasks, WhenAll and awaiting temporaries. Where a
 * lambda coroutine captures by reference, its closure is held in a local variable that must
 * outlive the suspended frame.
 */
#include <gtest/gtest.h>

#include "engine/async/Awaiters.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {
Task<int> Immediate(int v) {
    co_return v;
}

Task<int> AddOneLater(Task<int> t) {
    int v = co_await t;
    co_return v + 1;
}
}  // namespace

TEST(Tasks, StartEagerlyAndContinueSynchronouslyWhenFinished) {
    Testing::Harness h;
    bool ran = false;
    auto body = [&]() -> Task<void> {
        ran = true;
        co_return;
    };
    Task<void> t = body();
    EXPECT_TRUE(ran) << "eager start";
    EXPECT_TRUE(t.IsCompleted());
    // Immediate(41) has finished before it is passed on, so AddOneLater runs straight through to
    // 42 without a step.
    Task<int> chained = AddOneLater(Immediate(41));
    ASSERT_TRUE(chained.IsCompleted()) << "awaiting a finished task does not suspend";
    EXPECT_EQ(chained.Result(), 42);
}

TEST(Tasks, ManyAwaitersResumeInOrderWhenSourceFinishes) {
    Testing::Harness h;
    TaskCompletionSource<int> source;
    std::vector<std::string> order;
    // The name is taken by value so that it is copied into the coroutine frame; a reference to the
    // temporary string would dangle after the first suspension.
    auto awaiter = [&](std::string name) -> Task<void> {
        int v = co_await source.GetTask();
        order.push_back(name + std::to_string(v));
    };
    auto a = awaiter("a");
    auto b = awaiter("b");
    EXPECT_TRUE(order.empty());
    // Both awaiters resume inside this call, in the order in which they began to wait. A source
    // completes once, so the later TrySetResult returns false.
    source.TrySetResult(7);
    EXPECT_EQ(order, (std::vector<std::string>{"a7", "b7"}));
    EXPECT_FALSE(source.TrySetResult(8));
}

TEST(Tasks, DelayOfZeroTakesOneFrameAndDelaysUseTheirClock) {
    Testing::Harness h;
    std::int64_t resumedAt = -1;
    auto zero = [&]() -> Task<void> {
        co_await Delay(0);
        resumedAt = Time::Get().frameCount();
    };
    // This step moves the frame count to 1. The zero delay begins there and resumes in the next
    // step, at 2, so even a delay of 0 never completes inline.
    h.Step();
    auto t = zero();
    EXPECT_FALSE(t.IsCompleted());
    h.Step();
    EXPECT_EQ(resumedAt, 2);

    // With the scale at 0, scaled time adds nothing however many frames pass, so the 100 ms wait
    // on the default clock stays pending. The one on the unscaled clock ends within the ten steps.
    h.time().SetTimeScale(0.0f);
    bool scaledDone = false, unscaledDone = false;
    auto scaledBody = [&]() -> Task<void> {
        co_await Delay(100);
        scaledDone = true;
    };
    auto scaled = scaledBody();
    auto unscaledBody = [&]() -> Task<void> {
        co_await Delay(100, Clock::Unscaled);
        unscaledDone = true;
    };
    auto unscaled = unscaledBody();
    h.Step(10);
    EXPECT_FALSE(scaledDone) << "scaled time stands still at time scale 0";
    EXPECT_TRUE(unscaledDone);
}

TEST(Tasks, ConditionIsTestedFirstAtTheNextUpdatePoint) {
    Testing::Harness h;
    int tests = 0;
    bool done = false;
    auto tBody = [&]() -> Task<void> {
        co_await WaitUntil([&] {
            ++tests;
            return true;
        });
        done = true;
    };
    auto t = tBody();
    // The condition would return true at once, yet it is not called when the wait starts. It runs
    // once, at the next step, and that result resumes the routine in the same step.
    EXPECT_EQ(tests, 0);
    EXPECT_FALSE(done);
    h.Step();
    EXPECT_EQ(tests, 1);
    EXPECT_TRUE(done);
}

TEST(Tasks, WaitsStartedDuringTheUpdatePassResumeNextFrame) {
    Testing::Harness h;
    std::vector<std::int64_t> frames;
    auto tBody = [&]() -> Task<void> {
        co_await Yield();
        frames.push_back(Time::Get().frameCount());
        // This wait starts while the update pass is already resuming routines. It must be left for
        // the following pass, giving frames 1 and 2; taking it in the same pass would record 1
        // twice.
        co_await Yield();
        frames.push_back(Time::Get().frameCount());
    };
    auto t = tBody();
    h.Step(2);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}

TEST(Tasks, CancellationEndsWaitsAndCanBeSuppressed) {
    Testing::Harness h;
    CancellationTokenSource cts;
    auto waitingBody = [&]() -> Task<void> { co_await Delay(10000, cts.Token()); };
    auto waiting = waitingBody();
    // The wrapper completes normally with true when the inner task was cancelled, so its awaiter
    // sees a flag instead of an exception. The inner task still reports itself as cancelled.
    auto flagged = SuppressCancellationThrow(waiting);
    cts.Cancel();
    h.Step();
    EXPECT_TRUE(waiting.IsCanceled());
    ASSERT_TRUE(flagged.IsCompleted());
    EXPECT_TRUE(flagged.Result());

    CancellationTokenSource already;
    already.Cancel();
    // The token has already fired, so the task is cancelled by the time the call returns and no
    // step is needed.
    auto earlyBody = [&]() -> Task<void> { co_await NextFrame(already.Token()); };
    auto early = earlyBody();
    EXPECT_TRUE(early.IsCanceled()) << "a fired token ends the wait before it starts";
}

TEST(Tasks, LinkedSourceCancelsWithAnyParent) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    EXPECT_FALSE(linked->IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked->IsCancellationRequested());
}

TEST(Tasks, ForgottenErrorsAreLoggedAndCancellationsAreQuiet) {
    Testing::Harness h;
    auto failing = []() -> Task<void> {
        co_await NextFrame();
        throw std::runtime_error("detached failure");
    };
    failing().Forget();
    CancellationTokenSource cts;
    auto quiet = [&]() -> Task<void> { co_await NextFrame(cts.Token()); };
    quiet().Forget();
    cts.Cancel();
    h.Step(2);
    EXPECT_EQ(h.log().Count(LogLevel::Error, "detached failure"), 1);
    // Exactly one error in total shows that the cancelled task logged none, while the exception
    // from the other was reported.
    EXPECT_EQ(h.log().Count(LogLevel::Error), 1);
}

TEST(Tasks, WhenAllWaitsForEveryTaskAndRethrowsTheFirstError) {
    Testing::Harness h;
    TaskCompletionSource<int> a, b;
    auto all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    // Completing b first shows that results follow the order of the input tasks and not the order
    // of completion: the vector is {1, 2}.
    b.TrySetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

    TaskCompletionSource<void> c, d;
    auto failing = WhenAll(std::vector<Task<void>>{c.GetTask(), d.GetTask()});
    c.TrySetException(std::make_exception_ptr(std::runtime_error("first")));
    // A failure does not end WhenAll early. It waits for d as well, then reports the exception
    // stored by c.
    EXPECT_FALSE(failing.IsCompleted());
    d.TrySetResult();
    EXPECT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

namespace {
Task<bool> LaterFalse() {
    co_await NextFrame();
    co_return false;
}
// Awaits temporaries inside conditions and through nested helper tasks: the forms GCC 12 miscompiled.
Task<void> ConditionLoop(int& n) {
    while (n < 5) {
        // Each pass awaits two tasks that take a frame each, and both conditions come out false:
        // the first is the task's result, the second the cancelled flag. Five passes need about
        // ten frames, within the twenty steps of the test.
        if (co_await LaterFalse()) co_return;
        if ((co_await SuppressCancellationThrow(LaterFalse())).first) co_return;
        ++n;
    }
}
}  // namespace

TEST(Tasks, AwaitingTemporariesInConditionsResumesCorrectly) {
    Testing::Harness h;
    int n = 0;
    auto t = ConditionLoop(n);
    h.Step(20);
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(t.IsCompleted());
}
