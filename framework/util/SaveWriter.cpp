/*
 * Passes snapshots to one worker thread or writes them on the caller's thread. mutex_ covers the
 * waiting slot and the flags, fileMutex_ covers the file and written_; the two are never held
 * together, so queuing does not wait for disk work. Generation numbers decide which bytes may
 * reach the file.
 */
#include "framework/util/SaveWriter.h"

#include "engine/core/Log.h"
#include "framework/util/SaveFile.h"

namespace OrvaneKit::Fw {

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        // The worker returns only when nothing waits, so a snapshot queued earlier is still
        // written before the join ends.
        stop_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SaveWriter::WriteInBackground(Snapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        // With generation 7 waiting, 6 is ignored, while 7 or 8 takes the slot.
        if (!waiting_ || waiting_->generation <= snapshot.generation) waiting_ = std::move(snapshot);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    changed_.notify_all();
}

void SaveWriter::WriteNow(const Snapshot& snapshot) {
    {
        std::lock_guard lock(mutex_);
        if (waiting_ && waiting_->generation <= snapshot.generation) waiting_.reset();
    }
    // Wakes WaitIdle, which may have been blocked only by the snapshot just dropped.
    changed_.notify_all();
    std::lock_guard file(fileMutex_);
    WriteLocked(snapshot, true);
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !running_ && !waiting_; });
}

void SaveWriter::MarkCurrent(std::uint64_t generation) {
    std::lock_guard file(fileMutex_);
    if (generation > written_) written_ = generation;
}

void SaveWriter::SetBeforeBackgroundWrite(Hook hook) {
    std::lock_guard lock(mutex_);
    beforeWrite_ = std::move(hook);
}

void SaveWriter::WriteLocked(const Snapshot& snapshot, bool force) {
    // A synchronous write of the newest generation is written even when the file already holds it;
    // a background one only when it brings something newer.
    if (snapshot.generation < written_ || (!force && snapshot.generation == written_)) return;
    SaveFile::WriteAtomically(snapshot.path, snapshot.bytes);
    // Not reached when the write throws, so the same generation can be tried again.
    written_ = snapshot.generation;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stop_ || waiting_; });
        if (!waiting_) return;  // stopping with nothing left to write
        Snapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        running_ = true;
        Hook hook = beforeWrite_;
        // Unlocked for the hook and the write so that callers can queue meanwhile; running_ keeps
        // WaitIdle blocked.
        lock.unlock();
        if (hook) hook(snapshot.generation);
        try {
            std::lock_guard file(fileMutex_);
            WriteLocked(snapshot, false);
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("The save file could not be written in the background: ") +
                               e.what());
        }
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

}  // namespace OrvaneKit::Fw
