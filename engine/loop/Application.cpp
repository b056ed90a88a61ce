/*
 * Runs frames until the world quits, the limit is reached or the callback returns false, then
 * sends the quit notification.
 */
#include "engine/loop/Application.h"

#include <chrono>
#include <thread>

#include "engine/core/World.h"

namespace Engine {

std::int64_t Application::Run(const Options& options) {
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    auto last = Clock::now();
    while (!world_.quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        const auto frameStart = Clock::now();
        float dt;
        if (options.fixedFrameTime > 0.0) {
            dt = static_cast<float>(options.fixedFrameTime);
        } else {
            // Measured from frame start to frame start, so the pacing sleep below counts towards
            // the next delta.
            dt = std::chrono::duration<float>(frameStart - last).count();
            last = frameStart;
        }
        world_.RunFrame(dt);
        ++frames;
        if (onFrame_ && !onFrame_(frames)) break;
        const int fps = world_.time().targetFrameRate();
        if (options.fixedFrameTime <= 0.0 && fps > 0) {
            // At 50 fps the budget is 20 ms from the frame's start: a 12 ms frame sleeps about 8
            // ms, a 25 ms one not at all.
            const auto budget = std::chrono::duration<double>(1.0 / fps);
            const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(budget);
            if (next > Clock::now()) std::this_thread::sleep_until(next);
        }
    }
    world_.NotifyQuit();
    return frames;
}

}  // namespace Engine
