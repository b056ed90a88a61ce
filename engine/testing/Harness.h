#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {
class ScriptedInput;
}

namespace Engine::Testing {

// A headless application for tests: a fresh World with a manual real-time clock, fixed frame times,
// frame stepping, log capture and a temporary data folder removed on destruction.
class Harness {
  public:
    struct Options {
        float frameTime = 1.0f / 60.0f;  // unscaled seconds per stepped frame
        Settings settings = {};
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();

    World& world() { return *world_; }
    AssetStore& assets() { return world_->assets(); }
    LogCapture& log() { return log_; }
    Time& time() { return world_->time(); }
    const std::filesystem::path& dataPath() const { return dataPath_; }

    // One frame of `frameTime` (the manual real clock advances by the same amount).
    void Step(int frames = 1);
    // One frame with a given unscaled delta.
    void StepSeconds(float unscaledDelta);
    // Steps until `predicate` holds (tested before each frame); false if it still fails after maxFrames.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600);
    // Moves the manual real clock without running a frame.
    void AdvanceRealTime(double seconds) { realTime_ += seconds; }
    double realTime() const { return realTime_; }
    float frameTime() const { return options_.frameTime; }

    // The scripted input device of the world's input system (pointer, keys, stick, gamepads).
    ScriptedInput& input();

    GameObject& CreateObject(const std::string& name = "GameObject", Transform* parent = nullptr);

  private:
    Options options_;
    LogCapture log_;
    std::filesystem::path dataPath_;
    double realTime_ = 0.0;
    std::unique_ptr<World> world_;
};

}  // namespace Engine::Testing
