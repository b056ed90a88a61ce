#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/core/Object.h"

namespace Engine {

enum class Clock { Scaled, Unscaled, Realtime };
enum class Timing { Update, EndOfFrame };

// One suspended routine and what it waits for. Exactly one suspension owns a suspended coroutine
// frame: if the suspension is dropped without resuming (the world is torn down, or what it waits for
// is gone), the frame is destroyed, so abandoned routines unwind instead of leaking.
struct Suspension {
    enum class Kind { External, Frame, Delay, Condition };

    std::coroutine_handle<> handle;
    std::shared_ptr<LifetimeBlock> owner;      // the component a member routine is bound to, if any
    std::shared_ptr<LifetimeBlock> alsoOwner;  // an object the wait itself is bound to (EndOfFrame)
    CancellationToken token;
    Kind kind = Kind::External;
    Timing timing = Timing::Update;
    std::int64_t frame = 0;  // Frame: resume at the update point of a frame >= this
    double until = 0.0;      // Delay: resume once the clock reads >= this
    Clock clock = Clock::Scaled;
    std::function<bool()> ready;  // Condition: resume once it returns true

    // Outcome handed to the awaiter's await_resume.
    bool done = false;
    bool cancelled = false;
    std::exception_ptr error;

    Suspension() = default;
    Suspension(const Suspension&) = delete;
    Suspension& operator=(const Suspension&) = delete;
    ~Suspension();

    bool OwnerDead() const { return (owner && !owner->alive) || (alsoOwner && !alsoOwner->alive); }
    // Resumes the routine once; a dead owner turns the resume into a cancellation.
    void Resume();
    void ResumeCanceled();
    void ResumeWithError(std::exception_ptr e);
    // Called by await_resume: throws the outcome if it is not a plain resume.
    void Rethrow() const;
};

namespace detail {
// Lambda coroutines receive their own (still incomplete) closure first: test completeness before asking
// about bases.
template <class T>
concept CompleteType = requires {
    sizeof(T);
};
template <class T>
concept EngineObject =
    CompleteType<std::remove_cvref_t<T>> && std::is_base_of_v<Object, std::remove_cvref_t<T>>;
}  // namespace detail

// Base of every routine promise: the owner the routine is bound to.
struct PromiseBase {
    std::shared_ptr<LifetimeBlock> owner;

    PromiseBase() = default;
    // A member coroutine of an engine object receives the object first: bind to its lifetime.
    template <class Self, class... Args>
    requires detail::EngineObject<Self>
    explicit PromiseBase(Self& self, Args&...) : owner(self.lifetime()) {}
    template <class First, class... Args>
    requires(!detail::EngineObject<First>) explicit PromiseBase(First&, Args&...) {}
};

template <class P>
std::shared_ptr<LifetimeBlock> OwnerOf(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
        return h.promise().owner;
    } else {
        return nullptr;
    }
}

}  // namespace Engine
