/*
 * Moves a tween to a point in time: Goto starts it if needed, turns seconds into a loop and a
 * position in that loop, then calls OnLoopChange, Render and the callbacks in that order. Some of
 * these steps can kill the tween, so `killed` is checked between them and the rest is dropped.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

#include "engine/core/World.h"

namespace Engine::detail {

bool TweenCore::Fire(const std::function<void()>& callback, const char* what) {
    if (callback) World::Dispatch(what, Context(), callback);
    return !killed;
}

void TweenCore::Goto(float t, bool callbacks, bool forceEnd) {
    if (killed) return;
    if (!started) {
        // Set before Startup and OnStart, so a Complete() called from OnStart does not start the
        // tween again.
        started = true;
        Startup();
        if (callbacks && !Fire(onStart, "tween OnStart")) return;
    }
    if (!(t > 0.0f)) t = 0.0f;
    bool finished = false;
    int loop = 0;
    float position = 0.0f;
    if (loops == 1 && duration > 0.0f && !forceEnd) {
        // The common case: one pass.
        finished = t >= duration;
        position = finished ? duration : t;
    } else if (duration <= 0.0f) {
        // A zero-length loop lands on its end at once; an endless one stays there without completing.
        finished = loops >= 0 || forceEnd;
        loop = loops > 0 ? loops - 1 : loopIndex;
        position = 0.0f;
    } else if (forceEnd || (loops >= 0 && t >= Span())) {
        finished = true;
        loop = loops >= 0 ? loops - 1 : loopIndex;
        position = duration;
    } else {
        // Usually still in the loop of the previous update: no division needed.
        const float begin = static_cast<float>(loopIndex) * duration;
        if (t >= begin && t < begin + duration) {
            loop = loopIndex;
            position = t - begin;
        } else {
            // With duration 2 and t 6.5, loop is 3 and position 0.5; on a yoyo that leg runs back,
            // so Render gets 1.5.
            loop = static_cast<int>(std::floor(t / duration));
            position = t - static_cast<float>(loop) * duration;
        }
    }
    const bool forward = LegForward(loop);
    if (!forward) position = duration - position;
    if (loop != loopIndex) {
        // Has to come before Render: a sequence finishes the old leg here and clears its items'
        // flags for a new forward one.
        OnLoopChange(loopIndex, loop, callbacks);
        loopIndex = loop;
        if (killed) return;
    }
    Render(position, forward, callbacks);
    if (killed) return;
    if (callbacks && !Fire(onUpdate, "tween OnUpdate")) return;
    if (finished && !completed) {
        // Set first, so a Complete() called from OnComplete does not fire it twice.
        completed = true;
        if (callbacks) Fire(onComplete, "tween OnComplete");
    }
}

}  // namespace Engine::detail
