#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/Suspension.h"
#include "engine/core/Errors.h"

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {

void LogDetachedError(std::exception_ptr error);
bool IsCancellation(std::exception_ptr error);

// Shared result of a task: status, error, and the awaiters to continue when it finishes.
struct TaskStateBase {
    TaskStatus status = TaskStatus::Pending;
    std::exception_ptr error;
    std::vector<std::shared_ptr<Suspension>> continuations;
    std::vector<std::function<void()>> callbacks;
    bool forgotten = false;

    bool IsCompleted() const { return status != TaskStatus::Pending; }
    void SetError(std::exception_ptr e) {
        error = std::move(e);
        status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
    }
    // Continues every awaiter synchronously, in the order they started awaiting, then the callbacks.
    void Finish();
    // The routine behind this state was destroyed before it finished (world teardown): the state ends
    // canceled and its waiting awaiters are destroyed with it, without running.
    void Abandon();
    void ThrowIfFailed() const {
        if (status == TaskStatus::Pending) throw std::logic_error("The task has not finished");
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromiseCommon : PromiseBase {
    using PromiseBase::PromiseBase;
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    ~TaskPromiseCommon() {
        if (!state->IsCompleted()) state->Abandon();
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto s = h.promise().state;  // keep the result alive past the frame
            h.destroy();
            s->Finish();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->SetError(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseCommon<T> {
    using TaskPromiseCommon<T>::TaskPromiseCommon;
    template <class U>
    void return_value(U&& v) {
        this->state->value.emplace(std::forward<U>(v));
        this->state->status = TaskStatus::Succeeded;
    }
};
template <>
struct TaskPromise<void> : TaskPromiseCommon<void> {
    using TaskPromiseCommon<void>::TaskPromiseCommon;
    void return_void() { state->status = TaskStatus::Succeeded; }
};

}  // namespace detail

// A routine on the frame loop. Starts eagerly (runs to its first real wait), can be awaited any number
// of times, and continues an awaiter synchronously when already finished. Finishes with a value, an
// error or a cancellation (an OperationCanceledError). A member coroutine of a component is bound to it:
// once the component is destroyed, the routine's next resume becomes a cancellation instead.
template <class T>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::TaskPromise<T>;
    using State = detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->IsCompleted(); }
    TaskStatus Status() const { return state_ ? state_->status : TaskStatus::Pending; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

    // The value of a finished task; rethrows its error; throws std::logic_error while pending.
    decltype(auto) Result() const {
        Check();
        state_->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }

    // Detaches the task: an error is logged when it finishes (or now), a cancellation is quiet.
    void Forget() const {
        if (!state_) return;
        if (state_->IsCompleted()) {
            if (state_->status == TaskStatus::Faulted) detail::LogDetachedError(state_->error);
        } else {
            state_->forgotten = true;
        }
    }

    // Runs `callback` once the task finishes (at once when it already has).
    void OnCompleted(std::function<void()> callback) const {
        Check();
        if (state_->IsCompleted()) {
            callback();
        } else {
            state_->callbacks.push_back(std::move(callback));
        }
    }

    // The awaited state owns the suspension (and through it the awaiting frame); the awaiter keeps a
    // plain pointer that is valid while the state resumes it.
    struct Awaiter {
        std::shared_ptr<State> state;
        Suspension* suspension = nullptr;
        bool await_ready() const noexcept { return state->IsCompleted(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            auto s = std::make_shared<Suspension>();
            s->handle = h;
            s->owner = OwnerOf(h);
            suspension = s.get();
            state->continuations.push_back(std::move(s));
        }
        decltype(auto) await_resume() const {
            if (suspension) suspension->Rethrow();
            state->ThrowIfFailed();
            if constexpr (!std::is_void_v<T>) return T(*state->value);
        }
    };
    Awaiter operator co_await() const {
        Check();
        return Awaiter{state_};
    }

    const std::shared_ptr<State>& state() const { return state_; }

  private:
    void Check() const {
        if (!state_) throw std::logic_error("Empty task");
    }
    std::shared_ptr<State> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromiseCommon<T>::get_return_object() {
    return Task<T>(state);
}
}  // namespace detail

// The producer side of a task finished by hand (asset loads, service callbacks). Copies share one
// producer; when the last copy goes without finishing the task, nothing can finish it any more, so the
// task is abandoned and its waiting awaiters unwind instead of leaking.
template <class T = void>
class TaskCompletionSource {
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        ~Producer() {
            if (!state->IsCompleted()) state->Abandon();
        }
    };

  public:
    TaskCompletionSource() : producer_(std::make_shared<Producer>()) {}
    Task<T> GetTask() const { return Task<T>(producer_->state); }
    bool IsCompleted() const { return producer_->state->IsCompleted(); }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value) {
        // Held here: a continuation may replace this source (and its producer) while Finish runs.
        const auto state = producer_->state;
        auto& s = *state;
        if (s.IsCompleted()) return false;
        s.value.emplace(std::move(value));
        s.status = TaskStatus::Succeeded;
        s.Finish();
        return true;
    }
    template <class U = T>
    requires std::is_void_v<U>
    bool TrySetResult() {
        // Held here: a continuation may replace this source (and its producer) while Finish runs.
        const auto state = producer_->state;
        auto& s = *state;
        if (s.IsCompleted()) return false;
        s.status = TaskStatus::Succeeded;
        s.Finish();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        // Held here: a continuation may replace this source (and its producer) while Finish runs.
        const auto state = producer_->state;
        auto& s = *state;
        if (s.IsCompleted()) return false;
        s.SetError(std::move(error));
        s.Finish();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledError())); }
    // Ends the task canceled without resuming its awaiters: their frames are destroyed (teardown).
    void Abandon() {
        if (!producer_->state->IsCompleted()) producer_->state->Abandon();
    }

  private:
    std::shared_ptr<Producer> producer_;
};

namespace Tasks {
inline Task<void> CompletedTask() {
    TaskCompletionSource<void> s;
    s.TrySetResult();
    return s.GetTask();
}
template <class T>
Task<T> FromResult(T value) {
    TaskCompletionSource<T> s;
    s.TrySetResult(std::move(value));
    return s.GetTask();
}
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    TaskCompletionSource<T> s;
    s.TrySetException(std::move(error));
    return s.GetTask();
}
template <class T = void>
Task<T> FromCanceled() {
    TaskCompletionSource<T> s;
    s.TrySetCanceled();
    return s.GetTask();
}
}  // namespace Tasks

}  // namespace Engine
