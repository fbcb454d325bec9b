/*
 * Sends each log line to the console when it reaches the threshold, then to the registered
 * listeners whatever its level. Both go through one shared state, created at first use, whose
 * mutex guards the listener table. LogCapture is such a listener: it stores lines under its own
 * mutex, so one thread can read them while another logs.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Debug::Listener> listeners;
    int nextId = 1;
    // Atomic because Emit reads it before taking the mutex.
    std::atomic<LogLevel> level{LogLevel::Warning};
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("fuseclash");
        logger->set_pattern("[%l] %v");
        // The logger lets everything through, so `level` alone decides what is printed.
        logger->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Emit(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Off (3) is above Error (2), so it silences the console entirely.
    if (level >= s.level.load()) {
        switch (level) {
            case LogLevel::Info: s.logger->info("{}", text); break;
            case LogLevel::Warning: s.logger->warn("{}", text); break;
            default: s.logger->error("{}", text); break;
        }
    }
    // Listeners run with this mutex held, so one must not log or add or remove listeners: the
    // mutex is not recursive.
    std::lock_guard lock(s.mutex);
    if (s.listeners.empty()) return;
    LogLine line{level, std::string(text)};
    for (auto& [id, fn] : s.listeners) fn(line);
}

}  // namespace

void Debug::Log(std::string_view text) { Emit(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Emit(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Emit(LogLevel::Error, text); }

void Debug::SetLevel(LogLevel level) { State().level = level; }
LogLevel Debug::Level() { return State().level; }

// Case-sensitive; `out` is untouched when the name is unknown.
bool Debug::ParseLevel(std::string_view name, LogLevel& out) {
    if (name == "info" || name == "debug" || name == "trace") out = LogLevel::Info;
    else if (name == "warning" || name == "warn") out = LogLevel::Warning;
    else if (name == "error") out = LogLevel::Error;
    else if (name == "off") out = LogLevel::Off;
    else return false;
    return true;
}

int Debug::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

// Waits for a line being delivered, so the listener is no longer running on another thread once
// this returns. LogCapture's destructor relies on that.
void Debug::RemoveListener(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture() {
    id_ = Debug::AddListener([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { Debug::RemoveListener(id_); }

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view needle, LogLevel level) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level >= level && l.text.find(needle) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences, at every level.
size_t LogCapture::Count(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
