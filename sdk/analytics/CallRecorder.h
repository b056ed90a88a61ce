#pragma once
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sdk::Analytics {

// One call a stand-in service received: the operation, the event (or other) name and the parameters in
// the order they were given. Never holds a developer key.
struct RecordedCall {
    std::uint64_t sequence = 0;        // 1 for the first call the recorder saw
    std::uint64_t globalSequence = 0;  // order among the calls of every recorder of the process
    std::string call;                  // "SendEvent", "LogEvent", "NewDesignEvent", "InitSDK", ...
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

// The record of one stand-in service: every call in memory (the latest `memoryLimit` of them; tests
// read them) and, when an output folder is known, one JSON object per line in
// <folder>/<service>.jsonl. Nothing leaves the machine. The folder is the one set with SetOutputFolder,
// else <persistent data folder of the current world>/analytics, else none (memory only). A file that
// cannot be opened is reported once as a warning; recording goes on in memory. Thread-safe.
class CallRecorder {
  public:
    explicit CallRecorder(std::string service, std::size_t memoryLimit = 4096);

    void Record(std::string call, std::string name,
                std::vector<std::pair<std::string, std::string>> parameters);

    std::vector<RecordedCall> calls() const;
    // Calls whose operation is `call` (all when empty), oldest first.
    std::vector<RecordedCall> Calls(const std::string& call) const;
    std::size_t Count(const std::string& call) const;
    std::uint64_t totalCalls() const;
    const std::string& service() const { return service_; }

    // An explicit output folder ("" goes back to the world's data folder); the file is reopened.
    void SetOutputFolder(std::string folder);
    // Memory only (no file at all), e.g. for benchmarks; false goes back to the folder rules above.
    void SetFileOutput(bool enabled);
    // The file the next call is written to ("" when none).
    std::string CurrentFilePath() const;
    void SetMemoryLimit(std::size_t limit);
    // Called (under the recorder's lock, on the recording thread) with each new record; tests use it
    // to look at the caller's state at the moment of the call. Empty removes it.
    using Observer = std::function<void(const RecordedCall&)>;
    void SetObserver(Observer observer);
    // Forgets every record and the open file; keeps the service name and the memory limit.
    void Clear();

    // One record as a JSON line (no trailing newline).
    static std::string ToJsonLine(const std::string& service, const RecordedCall& call);

  private:
    std::string ResolvePathLocked() const;
    void WriteLocked(const RecordedCall& call);

    mutable std::mutex mutex_;
    std::string service_;
    std::size_t memoryLimit_;
    std::deque<RecordedCall> calls_;
    std::uint64_t total_ = 0;
    std::string explicitFolder_;
    bool fileOutput_ = true;
    std::string openPath_;
    std::ofstream file_;
    bool warned_ = false;
    Observer observer_;
};

}  // namespace Sdk::Analytics
