#pragma once
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace OrvaneKit::Fw {

// Awaits `task` with `token`: ends with OperationCanceledError as soon as the token fires (or at once
// when it already has), otherwise with the task's own outcome. The task itself goes on; only this
// await is given up.
template <class T>
Engine::Task<T> AttachCancellation(Engine::Task<T> task, Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!token.CanBeCanceled() || task.IsCompleted()) co_return co_await task;

    Engine::TaskCompletionSource<T> race;
    task.OnCompleted([race, task]() mutable {
        if (task.Status() != Engine::TaskStatus::Succeeded) {
            race.TrySetException(task.Error());
        } else if constexpr (std::is_void_v<T>) {
            race.TrySetResult();
        } else {
            race.TrySetResult(task.Result());
        }
    });
    auto registration = token.Register([race]() mutable { race.TrySetCanceled(); });
    co_return co_await race.GetTask();
}

}  // namespace OrvaneKit::Fw
