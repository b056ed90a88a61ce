#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// The clock a tween runs on: real (unscaled) time, the default, or the scaled game clock.
enum class TweenClock { Real, Game };

namespace detail {

class SequenceCore;

// What every tween and sequence shares: settings, play state and the walk to a point in time. Positions
// are seconds after the delay; a loop spans `duration` seconds.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Fields read by every animation pass come first, so that a pass touches one cache line per tween.
    // ---- state
    double elapsed = 0.0;  // seconds since the first update, delay included (top-level tweens only)
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    int loopIndex = 0;
    bool started = false;    // the start value was captured and OnStart ran
    bool completed = false;  // the last loop reached its end and OnComplete ran
    bool killed = false;     // no longer updated; its handle reads inactive
    bool playing = true;
    bool snapping = false;
    LoopType loopType = LoopType::Restart;
    TweenClock clock = TweenClock::Real;
    Ease ease = kDefaultEase;
    std::int64_t createdFrame = -1;  // frame whose animation pass must not advance it (created before it)
    SequenceCore* parent = nullptr;
    std::shared_ptr<LifetimeBlock> target;  // the linked object; empty when none
    // ---- callbacks
    std::function<void()> onUpdate, onStart, onComplete;

    virtual bool IsSequence() const { return false; }
    bool TargetDead() const { return target && !target->alive; }
    const Object* Context() const { return target && target->alive ? target->object : nullptr; }
    // Seconds from the end of the delay to the end of the last loop (infinity for endless loops).
    float Span() const {
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return duration * static_cast<float>(loops);
    }

    // Moves to `t` seconds after the delay: captures the start value on the first call, renders, and (when
    // `callbacks`) fires OnStart, OnUpdate and OnComplete. `forceEnd` jumps to the end of the last loop
    // (of the current loop for endless tweens) and completes.
    void Goto(float t, bool callbacks, bool forceEnd = false);
    // Marks this tween (and a sequence's members) killed; nothing more is called.
    virtual void MarkKilled() { killed = true; }

  protected:
    virtual void Startup() {}
    // Applies the state at `position` seconds into one loop; `forward` is false on a yoyo's way back.
    virtual void Render(float position, bool forward, bool callbacks) = 0;
    virtual void OnLoopChange(int /*from*/, int /*to*/, bool /*callbacks*/) {}
    bool Fire(const std::function<void()>& callback, const char* what);
    bool LegForward(int loop) const { return loopType == LoopType::Restart || loop % 2 == 0; }
};

}  // namespace detail
}  // namespace Engine
