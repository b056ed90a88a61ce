#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"

namespace Engine {

namespace detail {
Scheduler& CurrentScheduler();
std::int64_t CurrentFrame();

// Waits in the current world's scheduler; ends with OperationCanceledError when the token fires (also
// before waiting) or when the awaiting routine's owner is destroyed.
// Once suspended, the scheduler owns the suspension (and through it the frame); the awaiter keeps only
// a plain pointer, valid while the scheduler resumes it, so that no cycle keeps an abandoned frame alive.
struct SchedulerAwaiter {
    std::shared_ptr<Suspension> s;
    Suspension* suspended = nullptr;
    bool await_ready() const noexcept { return s->token.IsCancellationRequested(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        s->handle = h;
        s->owner = OwnerOf(h);
        suspended = s.get();
        CurrentScheduler().Add(std::move(s));
    }
    void await_resume() const {
        if (!suspended) {
            s->token.ThrowIfCancellationRequested();
            return;
        }
        suspended->Rethrow();
    }
};
}  // namespace detail

// Resumes at the update point of the next frame.
detail::SchedulerAwaiter NextFrame(CancellationToken token = {});
// Resumes at the next pass of the given timing (this frame's, when it has not run yet).
detail::SchedulerAwaiter Yield(Timing timing = Timing::Update, CancellationToken token = {});
// Resumes at the first update point, in a later frame, at which `milliseconds` have passed on `clock`.
// A delay of 0 takes one frame.
detail::SchedulerAwaiter Delay(double milliseconds, Clock clock = Clock::Scaled,
                               CancellationToken token = {});
inline detail::SchedulerAwaiter Delay(double milliseconds, CancellationToken token) {
    return Delay(milliseconds, Clock::Scaled, std::move(token));
}
// Tests the predicate first at the next update point, then at each one, until it holds.
detail::SchedulerAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
detail::SchedulerAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
// Resumes at the end of the frame; also cancelled when `owner` is destroyed first.
detail::SchedulerAwaiter EndOfFrame(const Object* owner = nullptr, CancellationToken token = {});

namespace detail {
template <class T>
Task<void> Discard(Task<T> task) {
    co_await task;
}
}  // namespace detail

// Finishes when every task has; rethrows the first error (in argument order) after all finished.
Task<void> WhenAll(std::vector<Task<void>> tasks);
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<void>> all;
    all.reserve(tasks.size());
    for (auto& t : tasks) all.push_back(detail::Discard(t));
    co_await WhenAll(std::move(all));
    std::vector<T> out;
    out.reserve(tasks.size());
    for (auto& t : tasks) out.push_back(t.Result());
    co_return out;
}
template <class... Ts>
Task<void> WhenAll(Task<Ts>... tasks) {
    std::vector<Task<void>> all;
    (all.push_back(detail::Discard(std::move(tasks))), ...);
    co_await WhenAll(std::move(all));
}

// Turns a cancellation into a flag: true when the task was canceled. Other errors pass through.
Task<bool> SuppressCancellationThrow(Task<void> task);
template <class T>
Task<std::pair<bool, T>> SuppressCancellationThrow(Task<T> task) {
    try {
        T value = co_await task;
        co_return std::pair<bool, T>(false, std::move(value));
    } catch (const OperationCanceledError&) {
        co_return std::pair<bool, T>(true, T{});
    }
}

}  // namespace Engine
