/*
 * Ends a task's shared state in one of two ways: Finish resumes the awaiters and runs the
 * callbacks, while Abandon destroys the awaiting frames without resuming them. The helpers sort
 * cancellations from real errors, so that only the latter are logged for detached tasks.
 */
#include "engine/async/Task.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine::detail {

// An exception_ptr does not reveal its type, so the error is rethrown and caught to find out.
bool IsCancellation(std::exception_ptr error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

void LogDetachedError(std::exception_ptr error) {
    if (!error || IsCancellation(error)) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Unhandled error in a detached routine: ") + e.what());
    } catch (...) {
        Log::Error("Unhandled error in a detached routine: unknown error");
    }
}

// The status must be set before this call, because a resumed awaiter reads the result at once and
// gets a logic_error while it is still Pending.
void TaskStateBase::Finish() {
    auto waiting = std::move(continuations);
    continuations.clear();
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& s : waiting) s->Resume();
    for (auto& cb : pending) World::Dispatch("task continuation", nullptr, cb);
    if (forgotten && status == TaskStatus::Faulted) LogDetachedError(error);
}

void TaskStateBase::Abandon() {
    status = TaskStatus::Canceled;
    error = std::make_exception_ptr(OperationCanceledError("The routine was abandoned before it finished."));
    auto waiting = std::move(continuations);
    continuations.clear();
    callbacks.clear();
    waiting.clear();  // destroys the awaiting frames that nothing else will resume
}

}  // namespace Engine::detail
