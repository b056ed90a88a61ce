#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Sdk::Analytics {

// The task scheduler of the stand-in services: one worker thread, started on first use, that runs
// posted jobs after their delay, in due order (equal due times in post order). A held job waits until
// ReleaseHeld. The destructor stops the thread and drops jobs not yet started, so no job runs during
// or after process teardown.
class BackgroundWorker {
  public:
    using Job = std::function<void()>;

    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // The process-wide worker of the stand-ins.
    static BackgroundWorker& Shared();

    void Post(Job job, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // A job that runs only after ReleaseHeld (then after `delay` more).
    void PostHeld(Job job, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Makes every held job due.
    void ReleaseHeld();
    // Blocks until no released job is waiting or running; false when that takes longer than `timeout`.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Drops every job not yet started (held ones too) and waits for the running one.
    void DropPending();
    std::size_t heldCount() const;
    // True on the worker thread.
    bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  private:
    struct Item {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        std::chrono::milliseconds delay;
        Job job;
    };
    void EnsureStartedLocked();
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Item> queue_, held_;
    std::thread thread_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;  // a job is executing
    bool stop_ = false;
};

}  // namespace Sdk::Analytics
