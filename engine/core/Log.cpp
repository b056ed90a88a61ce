/*
 * Writes each entry to a console logger on stderr, then hands it to the registered sinks on the
 * calling thread. The sink list and id counter are shared by the whole process under one mutex.
 * LogCapture is a sink that registers itself for its lifetime and guards its entries with its own
 * mutex.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Object.h"

namespace Engine {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, Log::Sink>> sinks;
    std::uint64_t nextId = 1;
};

Sinks& TheSinks() {
    // Built on first use, so logging from another file's static initialiser finds a constructed
    // list.
    static Sinks s;
    return s;
}

std::shared_ptr<spdlog::logger> Console() {
    // The lambda runs once; spdlog throws if a logger name is registered twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("thawlark");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Debug messages reach the sinks but not the console until SetLevel lowers this.
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message, const Object* context) {
    // The test is on the block's object pointer, not on alive, so an object marked dead but not
    // yet destructed still gives its name.
    LogEntry entry{level, message, context && context->lifetime()->object ? context->name() : std::string()};
    if (entry.context.empty()) {
        // The message is passed as an argument, so braces inside it are printed and not parsed as
        // a format.
        Console()->log(ToSpd(level), "{}", message);
    } else {
        Console()->log(ToSpd(level), "{} ({})", message, entry.context);
    }
    // Sinks are called from a copy after the lock is released. The mutex is not recursive, so a
    // sink that calls AddSink or RemoveSink would otherwise deadlock.
    std::vector<Sink> copy;
    {
        auto& s = TheSinks();
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks) copy.push_back(sink);
    }
    for (auto& sink : copy) sink(entry);
}

void Log::Debug(const std::string& m, const Object* c) {
    Write(LogLevel::Debug, m, c);
}
void Log::Info(const std::string& m, const Object* c) {
    Write(LogLevel::Info, m, c);
}
void Log::Warning(const std::string& m, const Object* c) {
    Write(LogLevel::Warning, m, c);
}
void Log::Error(const std::string& m, const Object* c) {
    Write(LogLevel::Error, m, c);
}

void Log::Exception(const std::string& what, const Object* context) {
    try {
        // Rethrows the exception being handled to recover its type; with none active, this would
        // call std::terminate. A lead of "Load" and an exception text of "no file" log as "Load:
        // no file".
        throw;
    } catch (const std::exception& e) {
        Error(what + ": " + e.what(), context);
    } catch (...) {
        Error(what + ": unknown error", context);
    }
}

void Log::SetLevel(LogLevel level) {
    Console()->set_level(ToSpd(level));
}

// Matching is case-sensitive, so "Info" throws.
LogLevel Log::ParseLevel(const std::string& text) {
    if (text == "debug") return LogLevel::Debug;
    if (text == "info") return LogLevel::Info;
    if (text == "warning" || text == "warn") return LogLevel::Warning;
    if (text == "error") return LogLevel::Error;
    throw std::invalid_argument("Unknown log level '" + text + "' (expected debug, info, warning or error)");
}

std::uint64_t Log::AddSink(Sink sink) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1, so a removed sink's id is not given to a later one.
    auto id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(std::uint64_t id) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    // An unknown id removes nothing.
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at its address until the destructor removes
    // it.
    id_ = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so the caller gets a consistent snapshot.
    return entries_;
}

std::vector<LogEntry> LogCapture::Of(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    for (const auto& e : entries_)
        if (e.level == level) out.push_back(e);
    return out;
}

int LogCapture::Count(LogLevel level) const {
    // Of takes the mutex itself; locking here as well would deadlock.
    return static_cast<int>(Of(level).size());
}

int LogCapture::Count(LogLevel level, const std::string& text) const {
    int n = 0;
    for (const auto& e : Of(level))
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Engine
