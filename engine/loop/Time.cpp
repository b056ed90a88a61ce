/*
 * Advances one world's clocks. BeginFrame turns the raw frame delta into scaled time,
 * TakeFixedSteps converts that scaled delta into a whole number of fixed steps, and BeginFixedStep
 * and EndFixedStep bracket a step so that deltaTime() reports the fixed length inside it.
 * TakeFixedSteps adds the delta BeginFrame stored, so it belongs after BeginFrame and once per
 * frame.
 */
#include "engine/loop/Time.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"

namespace Engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Time& Time::Get() {
    return World::Current().time();
}

void Time::SetTimeScale(float scale) {
    // The negated comparison also rejects NaN, which a plain "scale < 0" would let through.
    if (!(scale >= 0.0f)) throw std::invalid_argument("Time scale must be zero or positive");
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float value) {
    if (!(value > 0.0f)) throw std::invalid_argument("Fixed delta time must be positive");
    fixedDeltaTime_ = value;
}

double Time::realtimeSinceStartup() const {
    if (realClock_) return realClock_() - realOrigin_;
    static const double processStart = SteadySeconds();
    return SteadySeconds() - processStart;
}

void Time::SetRealClock(RealClock clock) {
    realClock_ = std::move(clock);
    // Time restarts from zero at the moment a clock is installed, whatever that clock's own
    // origin.
    realOrigin_ = realClock_ ? realClock_() : 0.0;
}

void Time::BeginFrame(float unscaledDelta) {
    // A negative or NaN delta counts as zero, so the clocks never run backwards; the frame is
    // still counted.
    if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // The cap applies after scaling: a 0.5 s frame at scale 1 advances time_ by a third of a
    // second, but unscaledTime_ by the full 0.5.
    deltaTime_ = std::min(unscaledDelta * timeScale_, maximumDeltaTime_);
    time_ += deltaTime_;
}

int Time::TakeFixedSteps() {
    if (timeScale_ <= 0.0f) return 0;
    // The remainder carries over: 0.01 left plus a delta of 0.035 gives 0.045, hence two steps of
    // 0.02 and 0.005 kept.
    accumulator_ += deltaTime_;
    // A small tolerance keeps 3 x 0.02 from reading as 0.0599999 and losing a step to rounding.
    const double steps = std::floor((accumulator_ + 1e-7) / fixedDeltaTime_);
    const int n = steps > 0 ? static_cast<int>(steps) : 0;
    accumulator_ -= n * static_cast<double>(fixedDeltaTime_);
    // The tolerance can grant a step slightly early and leave a tiny negative remainder, which is
    // dropped here.
    if (accumulator_ < 0) accumulator_ = 0;
    return n;
}

void Time::BeginFixedStep() {
    fixedTime_ += fixedDeltaTime_;
    fixedUnscaledTime_ = unscaledTime_;
    inFixedStep_ = true;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
}

}  // namespace Engine
