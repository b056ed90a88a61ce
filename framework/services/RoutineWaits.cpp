/*
 * Wraps each engine awaiter in a coroutine of its own, whose parameters live in its frame until
 * the wait ends.
 */
#include "framework/services/RoutineWaits.h"

namespace OrvaneKit::Fw {

Engine::Task<void> NextFrameAsync(Engine::CancellationToken token) {
    co_await Engine::NextFrame(token);
}

Engine::Task<void> DelayAsync(double milliseconds, Engine::Clock clock, Engine::CancellationToken token) {
    co_await Engine::Delay(milliseconds, clock, token);
}

Engine::Task<void> WaitUntilAsync(std::function<bool()> predicate, Engine::CancellationToken token) {
    // The predicate is passed from this frame, which outlives the wait.
    co_await Engine::WaitUntil(predicate, token);
}

}  // namespace OrvaneKit::Fw
