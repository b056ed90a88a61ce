#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

namespace detail {
class TweenPool;
}

// Handle to a tween (or a sequence) of the current world's TweenSystem. A tween animates a value from
// the start read at its first update to an end value over `duration` seconds, on real (unscaled) time
// unless told otherwise, with the default ease OutQuad. It is updated once per frame at the animation
// point of the frame loop; a tween created before that point in a frame first updates in the same pass
// without advancing, so it lasts exactly its duration from there. It keeps running on an inactive
// target, dies silently with a destroyed target, and is killed once it completes.
//
// Handles are generation-checked: once the tween is finished or killed, every operation on its handle
// does nothing and the queries read false. Options return the handle for chaining.
class Tween {
  public:
    Tween() = default;

    // A tween of a value reached through `getter` and `setter`; T is float, glm::vec2, glm::vec3,
    // glm::vec4 (colours) or glm::quat (rotations, by the shortest arc).
    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> end,
                    float duration);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` passes in all (-1: forever); Yoyo runs every second pass backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Rounds every written component to a whole number.
    Tween& SetSnapping(bool snap = true);
    Tween& SetUpdate(TweenClock clock);
    // Links the tween to `target`: when the target is destroyed, the tween is killed without callbacks.
    Tween& SetTarget(const Object& target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with `complete`, first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (of the current loop for endless tweens), fires the callbacks due, then kills.
    void Complete();
    void Pause();
    void Play();
    bool IsActive() const;
    bool IsPlaying() const;
    // Seconds of one loop.
    float Duration() const;

    // Registers a tween kind of this engine's own (a shortcut's specialised core) with the world's system.
    static Tween Adopt(std::unique_ptr<detail::TweenCore> core) { return Register(std::move(core)); }

    // Members of a sequence are driven by it: Kill marks them skipped, the other controls do nothing.
    bool IsInSequence() const;

  protected:
    friend class Sequence;
    Tween(std::weak_ptr<detail::TweenPool> pool, std::uint32_t index, std::uint32_t generation)
        : pool_(std::move(pool)), index_(index), generation_(generation) {}
    detail::TweenCore* Core() const;
    detail::TweenCore* TopLevel() const;  // the core unless it sits in a sequence
    static Tween Register(std::unique_ptr<detail::TweenCore> core);
    template <class T>
    static Tween MakeValue(std::function<T()> getter, std::function<void(T)> setter, const T& end,
                           float duration);

    std::weak_ptr<detail::TweenPool> pool_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
Tween Tween::To(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> end,
                float duration) {
    return MakeValue<T>(std::move(getter), std::move(setter), end, duration);
}

extern template Tween Tween::MakeValue<float>(std::function<float()>, std::function<void(float)>,
                                              const float&, float);
extern template Tween Tween::MakeValue<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>,
                                                  const glm::vec2&, float);
extern template Tween Tween::MakeValue<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>,
                                                  const glm::vec3&, float);
extern template Tween Tween::MakeValue<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>,
                                                  const glm::vec4&, float);
extern template Tween Tween::MakeValue<glm::quat>(std::function<glm::quat()>, std::function<void(glm::quat)>,
                                                  const glm::quat&, float);

}  // namespace Engine
