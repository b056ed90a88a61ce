#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace OrvaneKit::Fw {

// The save store's one file writer. Snapshots (encoded bytes, made on the main thread) are numbered by
// the store's change count; a snapshot older than the newest one written is never written, so an
// older snapshot never overwrites a newer file. Background writes run on one worker thread, started
// on first use; at most one snapshot waits, and a newer one replaces it. A synchronous write waits for
// a running background write and then writes on the calling thread.
class SaveWriter {
  public:
    struct Snapshot {
        std::uint64_t generation = 0;
        std::filesystem::path path;
        std::string bytes;
    };

    SaveWriter() = default;
    // Finishes a running and a waiting write, then stops the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues a background write; failures are logged as errors by the worker.
    void WriteInBackground(Snapshot snapshot);
    // Writes now, after a running background write; drops a waiting older one. Throws SaveFileError.
    void WriteNow(const Snapshot& snapshot);
    // Returns once no write is running or waiting.
    void WaitIdle();
    // The file at `generation`'s path already holds that generation (it was just read).
    void MarkCurrent(std::uint64_t generation);

    // Test hook: runs on the worker after it takes a snapshot and before it writes it.
    using Hook = std::function<void(std::uint64_t generation)>;
    void SetBeforeBackgroundWrite(Hook hook);

  private:
    void Run();
    // With fileMutex_ held: writes unless a newer generation is already in the file.
    void WriteLocked(const Snapshot& snapshot, bool force);

    std::mutex mutex_;  // guards the fields below up to fileMutex_
    std::condition_variable changed_;
    std::optional<Snapshot> waiting_;
    bool running_ = false;
    bool stop_ = false;
    Hook beforeWrite_;
    std::thread worker_;

    std::mutex fileMutex_;       // one write of the file at a time
    std::uint64_t written_ = 0;  // newest generation in the file
};

}  // namespace OrvaneKit::Fw
