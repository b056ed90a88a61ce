#pragma once
#include "engine/anim/SplineContainer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

// Moves its object along a container's spline: every animation pass of the frame it advances on the
// scaled game clock and sets the object's world position at the normalised time. Once: stops at the
// end (isPlaying turns false, the object stays on the last point); Loop: starts again from the start;
// PingPong: runs back and forth. With playOnAwake it plays from the start whenever it is enabled.
class SplineAnimate : public Component {
  public:
    enum class Method { Time, Speed };  // a pass takes `duration` seconds, or length / `maxSpeed`
    enum class LoopMode { Once, Loop, PingPong };

    SplineContainer* container() const { return container_.Get(); }
    void SetContainer(SplineContainer* container) {
        container_ = Ref<SplineContainer>(container);
        length_ = -1.0f;
    }

    Method method = Method::Time;
    float duration = 1.0f;   // seconds per pass (Method::Time)
    float maxSpeed = 10.0f;  // world units per second (Method::Speed)
    LoopMode loopMode = LoopMode::Loop;
    bool playOnAwake = true;

    void Play();
    void Pause();
    // Back to the start (and placed there); plays when `autoplay`.
    void Restart(bool autoplay);
    bool isPlaying() const { return playing_; }
    // 0..1 within the current pass (a ping-pong's way back counts as a second pass: 0..2 in all).
    float normalizedTime() const { return normalizedTime_; }
    void SetNormalizedTime(float value);
    float elapsedTime() const { return elapsed_; }

    // One pass of the frame loop: `deltaTime` seconds of game time.
    void Animate(float deltaTime);

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    float PassDuration();
    void Place();

    Ref<SplineContainer> container_;
    // World length of the container's spline for Method::Speed, measured when play (re)starts or the
    // container changes, not every frame; negative: to be measured.
    float length_ = -1.0f;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float normalizedTime_ = 0.0f;
};

}  // namespace Engine
