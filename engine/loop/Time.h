#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

// The clocks of one world. Game (scaled) time advances by deltaTime = min(unscaled dt * timeScale, max);
// unscaled time by the raw frame delta; realtimeSinceStartup reads the real clock (it moves within a
// frame), which tests replace by a manual one.
class Time {
  public:
    using RealClock = std::function<double()>;  // seconds since an arbitrary origin

    static Time& Get();  // the current world's clocks; throws when no world exists

    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    // Inside a fixed step this is the fixed step, as callers of FixedUpdate expect.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);  // negative scales throw std::invalid_argument
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float value);
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float value) { maximumDeltaTime_ = value; }
    double fixedTime() const { return fixedTime_; }
    // Unscaled time at the latest physics step.
    double fixedUnscaledTime() const { return fixedUnscaledTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inFixedTimeStep() const { return inFixedStep_; }

    double realtimeSinceStartup() const;
    void SetRealClock(RealClock clock);

    // Frame loop side.
    void BeginFrame(float unscaledDelta);
    int TakeFixedSteps();  // how many fixed steps this frame's accumulator allows
    void BeginFixedStep();
    void EndFixedStep();

  private:
    double time_ = 0.0, unscaledTime_ = 0.0, fixedTime_ = 0.0, fixedUnscaledTime_ = 0.0;
    double accumulator_ = 0.0;
    float deltaTime_ = 0.0f, unscaledDeltaTime_ = 0.0f, timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
    RealClock realClock_;
    double realOrigin_ = 0.0;
};

}  // namespace Engine
