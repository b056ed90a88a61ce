#pragma once
#include <functional>

#include "engine/async/Awaiters.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace OrvaneKit::Fw {

// The engine's waits as tasks. The framework's routines await these as named tasks rather than
// putting awaiters (and the temporaries their arguments need) into co_await expressions of their own:
// GCC 12 at -O3 was seen to resume a looping member routine with a false cancellation, and to destroy
// co_await operand temporaries twice, in the direct forms. Each is its own small routine whose awaited
// expression involves only its parameters.
Engine::Task<void> NextFrameAsync(Engine::CancellationToken token = {});
Engine::Task<void> DelayAsync(double milliseconds, Engine::Clock clock, Engine::CancellationToken token = {});
Engine::Task<void> WaitUntilAsync(std::function<bool()> predicate, Engine::CancellationToken token = {});

}  // namespace OrvaneKit::Fw
