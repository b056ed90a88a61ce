/*
 * Builds the awaitable waits that coroutines use. Each wait fills a Suspension with its kind,
 * token and the frame, time or predicate to wait for, and the current world's scheduler supplies
 * the clock. The task helpers at the end combine or translate the outcomes of other tasks.
 */
#include "engine/async/Awaiters.h"

#include "engine/core/World.h"

namespace Engine {

namespace detail {
Scheduler& CurrentScheduler() {
    return World::Current().scheduler();
}
std::int64_t CurrentFrame() {
    return World::Current().time().frameCount();
}

static SchedulerAwaiter Make(Suspension::Kind kind, CancellationToken token) {
    auto s = std::make_shared<Suspension>();
    s->kind = kind;
    s->token = std::move(token);
    return SchedulerAwaiter{std::move(s)};
}
}  // namespace detail

detail::SchedulerAwaiter NextFrame(CancellationToken token) {
    auto a = detail::Make(Suspension::Kind::Frame, std::move(token));
    a.s->frame = detail::CurrentFrame() + 1;
    return a;
}

detail::SchedulerAwaiter Yield(Timing timing, CancellationToken token) {
    auto a = detail::Make(Suspension::Kind::Frame, std::move(token));
    a.s->timing = timing;
    // Records the current frame, where NextFrame records the one after: in frame 10 that is 10
    // against 11.
    a.s->frame = detail::CurrentFrame();
    return a;
}

detail::SchedulerAwaiter Delay(double milliseconds, Clock clock, CancellationToken token) {
    auto a = detail::Make(Suspension::Kind::Delay, std::move(token));
    a.s->clock = clock;
    a.s->frame = detail::CurrentFrame() + 1;
    // Milliseconds become seconds on the chosen clock, so 250 gives a deadline 0.25 after now.
    a.s->until = detail::CurrentScheduler().Now(clock) + milliseconds / 1000.0;
    return a;
}

detail::SchedulerAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    auto a = detail::Make(Suspension::Kind::Condition, std::move(token));
    a.s->ready = std::move(predicate);
    return a;
}

detail::SchedulerAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
}

detail::SchedulerAwaiter EndOfFrame(const Object* owner, CancellationToken token) {
    auto a = detail::Make(Suspension::Kind::Frame, std::move(token));
    a.s->timing = Timing::EndOfFrame;
    a.s->frame = detail::CurrentFrame();
    // The owner's lifetime is kept beside the caller's token, so both can apply to the wait.
    if (owner) a.s->alsoOwner = owner->lifetime();
    return a;
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            // Tasks are awaited in list order and a failure does not stop the loop. If the second
            // and third both throw, the second's exception is rethrown after the last task has
            // ended.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// Turns cancellation into the result true; other exceptions still reach the awaiting code.
Task<bool> SuppressCancellationThrow(Task<void> task) {
    try {
        co_await task;
        co_return false;
    } catch (const OperationCanceledError&) {
        co_return true;
    }
}

}  // namespace Engine
