#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

class Object;

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the context object, empty when none
};

// The engine log, on spdlog. Thread-safe. Messages with a context object carry its name.
// Tests capture entries with Log::Capture (see LogCapture).
class Log {
  public:
    static void Debug(const std::string& message, const Object* context = nullptr);
    static void Info(const std::string& message, const Object* context = nullptr);
    static void Warning(const std::string& message, const Object* context = nullptr);
    static void Error(const std::string& message, const Object* context = nullptr);
    static void Write(LogLevel level, const std::string& message, const Object* context = nullptr);
    // Logs the current exception (inside a catch block) as an error, with `what` as its lead.
    static void Exception(const std::string& what, const Object* context = nullptr);

    static void SetLevel(LogLevel level);                 // console level; captures see everything
    static LogLevel ParseLevel(const std::string& text);  // "debug", "info", "warning", "error"

    using Sink = std::function<void(const LogEntry&)>;
    static std::uint64_t AddSink(Sink sink);
    static void RemoveSink(std::uint64_t id);
};

// Records every log entry while alive (RAII); for tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    std::vector<LogEntry> Of(LogLevel level) const;
    int Count(LogLevel level) const;
    // Entries at `level` whose message contains `text`.
    int Count(LogLevel level, const std::string& text) const;
    bool Contains(const std::string& text) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    std::uint64_t id_;
};

}  // namespace Engine
