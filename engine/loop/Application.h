#pragma once
#include <cstdint>
#include <functional>

namespace Engine {

class World;

// Drives a world's frame loop. With a fixed frame time (headless runs, benchmarks, soak tests) every
// frame advances the clocks by exactly that much and nothing sleeps; otherwise frames advance by the
// measured real time and are paced to the target frame rate. The loop ends when the world asks to quit
// or the frame limit is reached; the world then gets its quit notification.
class Application {
public:
    struct Options {
        std::int64_t maxFrames = -1;  // -1: until quit
        double fixedFrameTime = 0.0;  // seconds; 0: real time
    };

    explicit Application(World& world) : world_(world) {}
    // Returns the number of frames run.
    std::int64_t Run(const Options& options);
    // Called after each frame (tools: screenshots, autoplay); return false to stop.
    void SetFrameCallback(std::function<bool(std::int64_t frame)> callback) { onFrame_ = std::move(callback); }

private:
    World& world_;
    std::function<bool(std::int64_t)> onFrame_;
};

}  // namespace Engine
