/*
 * Numbers each call, appends it to a JSON-lines file when a path is known, shows it to the
 * observer and then keeps it in a bounded deque. The path is worked out afresh for each write, so
 * the file follows a change of world or folder. One mutex covers the recorder's changing state,
 * and the helpers ending in Locked expect it to be held already.
 */
#include "sdk/analytics/CallRecorder.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Sdk::Analytics {

namespace {
// Gives calls of different recorders a common order. Clear does not reset it, so after a Clear
// sequence restarts at 1 while globalSequence goes on.
std::atomic<std::uint64_t> globalCalls{0};
}  // namespace

// A limit of 0 is raised to 1 because Record makes room before it adds; with 0 it would pop from
// an empty deque.
CallRecorder::CallRecorder(std::string service, std::size_t memoryLimit)
    : service_(std::move(service)), memoryLimit_(memoryLimit == 0 ? 1 : memoryLimit) {}

void CallRecorder::Record(std::string call, std::string name,
                          std::vector<std::pair<std::string, std::string>> parameters) {
    std::lock_guard lock(mutex_);
    RecordedCall record{++total_, globalCalls.fetch_add(1, std::memory_order_relaxed) + 1, std::move(call),
                        std::move(name), std::move(parameters)};
    if (fileOutput_) WriteLocked(record);
    // The observer runs after the file write but before the call is in calls_. The mutex is not
    // recursive, so an observer must not call back into this recorder's locking methods.
    if (observer_) observer_(record);
    // With a limit of 3 and calls 1, 2, 3 stored, call 4 first drops 1 and leaves 2, 3, 4.
    if (calls_.size() >= memoryLimit_) calls_.pop_front();
    calls_.push_back(std::move(record));
}

std::vector<RecordedCall> CallRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

std::vector<RecordedCall> CallRecorder::Calls(const std::string& call) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedCall> out;
    for (const auto& c : calls_)
        if (call.empty() || c.call == call) out.push_back(c);
    return out;
}

std::size_t CallRecorder::Count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& c : calls_)
        if (call.empty() || c.call == call) ++n;
    return n;
}

// Includes calls already dropped from memory: after 5000 calls with a limit of 4096 this gives
// 5000, while Count with an empty name gives 4096.
std::uint64_t CallRecorder::totalCalls() const {
    std::lock_guard lock(mutex_);
    return total_;
}

void CallRecorder::SetOutputFolder(std::string folder) {
    std::lock_guard lock(mutex_);
    explicitFolder_ = std::move(folder);
    file_.close();
    // Forgetting the open path makes the next write open its file again even if the path comes out
    // the same, and resetting warned_ lets the new folder have its own warning.
    openPath_.clear();
    warned_ = false;
}

void CallRecorder::SetFileOutput(bool enabled) {
    std::lock_guard lock(mutex_);
    fileOutput_ = enabled;
    if (!enabled) {
        file_.close();
        openPath_.clear();
    }
}

std::string CallRecorder::CurrentFilePath() const {
    std::lock_guard lock(mutex_);
    return fileOutput_ ? ResolvePathLocked() : std::string();
}

void CallRecorder::SetMemoryLimit(std::size_t limit) {
    std::lock_guard lock(mutex_);
    memoryLimit_ = limit == 0 ? 1 : limit;
    while (calls_.size() > memoryLimit_) calls_.pop_front();
}

void CallRecorder::SetObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void CallRecorder::Clear() {
    std::lock_guard lock(mutex_);
    observer_ = nullptr;
    calls_.clear();
    total_ = 0;
    file_.close();
    openPath_.clear();
    explicitFolder_.clear();
    fileOutput_ = true;
    warned_ = false;
}

std::string CallRecorder::ResolvePathLocked() const {
    std::string folder = explicitFolder_;
    if (folder.empty()) {
        Engine::World* world = Engine::World::TryCurrent();
        if (!world || world->persistentDataPath().empty()) return {};
        folder = world->persistentDataPath() + "/analytics";
    }
    return folder + "/" + service_ + ".jsonl";
}

void CallRecorder::WriteLocked(const RecordedCall& call) {
    const std::string path = ResolvePathLocked();
    if (path.empty()) return;
    if (path != openPath_) {
        file_.close();
        // Remembered before the open is tried, so a file that cannot be opened is not tried again
        // on each call, only after the path changes or is forgotten.
        openPath_ = path;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        file_.open(path, std::ios::app);
        if (!file_ && !warned_) {
            warned_ = true;
            Engine::Log::Warning("The " + service_ + " stand-in cannot write its record file " + path +
                                 "; calls are kept in memory only");
        }
    }
    if (!file_) return;
    file_ << ToJsonLine(service_, call) << '\n';
    // Flushed per line so that records already written survive a crash of the process.
    file_.flush();
}

std::string CallRecorder::ToJsonLine(const std::string& service, const RecordedCall& call) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["seq"] = call.sequence;
    line["call"] = call.call;
    line["name"] = call.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated key keeps only its last value here, while the record in memory keeps each pair.
    for (const auto& [key, value] : call.parameters) params[key] = value;
    line["params"] = std::move(params);
    // Invalid UTF-8 in a caller's text is replaced rather than failing the record.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Sdk::Analytics
