#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

// A timeline of tweens and callbacks, itself a tween (delay, loops, clock, target, callbacks, Kill,
// Complete, Pause, Play). Members must be fresh tweens (never updated, not in another sequence); they
// are taken out of the world's list and driven by the sequence, and their own delay shifts their place.
// Members are filled in before the sequence's first update; later additions are refused with a warning.
// Complete() jumps every member to its end in order of their start times and fires their callbacks.
class Sequence : public Tween {
  public:
    Sequence() = default;
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(Tween tween);
    // At the start of the latest appended, joined or inserted member (in parallel with it).
    Sequence& Join(Tween tween);
    // At `time` seconds from the start of the sequence.
    Sequence& Insert(float time, Tween tween);
    // Lengthens the sequence by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

  private:
    explicit Sequence(Tween handle) : Tween(std::move(handle)) {}
    enum class Place { End, WithLast, At };
    Sequence& Add(Place place, float time, Tween tween);
};

}  // namespace Engine
