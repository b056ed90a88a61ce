/*
 * Runs delayed jobs on one thread that shares two lists with its callers under a single mutex.
 * Post fills the queue, while PostHeld parks items in a second list until ReleaseHeld moves them
 * across. Run sleeps on wake_ while nothing is ready and signals idle_ for WaitIdle and
 * DropPending. Jobs execute with the mutex released, so a job may post further jobs.
 */
#include "sdk/analytics/BackgroundWorker.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Sdk::Analytics {

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
        held_.clear();
    }
    // Notifying and joining happen outside the lock because Run needs the mutex to see stop_; a
    // job already executing is finished first.
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

BackgroundWorker& BackgroundWorker::Shared() {
    static BackgroundWorker worker;
    return worker;
}

// Needs mutex_ held, so that two first posts cannot both start a thread.
void BackgroundWorker::EnsureStartedLocked() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void BackgroundWorker::Post(Job job, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        EnsureStartedLocked();
        queue_.push_back(Item{std::chrono::steady_clock::now() + delay, nextOrder_++, delay, std::move(job)});
    }
    wake_.notify_all();
}

void BackgroundWorker::PostHeld(Job job, std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    EnsureStartedLocked();
    held_.push_back(Item{{}, nextOrder_++, delay, std::move(job)});
}

void BackgroundWorker::ReleaseHeld() {
    {
        std::lock_guard lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        for (auto& item : held_) {
            // The delay counts from the release: a job held for 10 s with a 200 ms delay becomes
            // due 200 ms after this point.
            item.due = now + item.delay;
            queue_.push_back(std::move(item));
        }
        held_.clear();
    }
    wake_.notify_all();
}

bool BackgroundWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && !running_; });
}

void BackgroundWorker::DropPending() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    held_.clear();
    // Must not be reached from inside a job, since running_ stays true until that job returns.
    idle_.wait(lock, [this] { return !running_; });
}

std::size_t BackgroundWorker::heldCount() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

void BackgroundWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (queue_.empty()) {
            idle_.notify_all();
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            continue;
        }
        auto next = std::min_element(queue_.begin(), queue_.end(), [](const Item& a, const Item& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > std::chrono::steady_clock::now()) {
            wake_.wait_until(lock, next->due);
            continue;
        }
        // The job is moved out and erased before unlocking, because a post made while it runs may
        // reallocate queue_ and invalidate the iterator.
        Job job = std::move(next->job);
        queue_.erase(next);
        // Keeps WaitIdle from reporting idle while the job is in neither list but still executing.
        running_ = true;
        lock.unlock();
        try {
            job();
        } catch (...) {
            Engine::Log::Exception("A background job of the analytics stand-ins failed");
        }
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace Sdk::Analytics
