#pragma once
// The engine's log: Debug::Log / LogWarning / LogError over spdlog. Tests attach a capture to read
// the lines back; the host sets the level from --log-level.
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    template <typename... A>
    static void Logf(fmt::format_string<A...> f, A&&... a) { Log(fmt::format(f, std::forward<A>(a)...)); }
    template <typename... A>
    static void LogWarningf(fmt::format_string<A...> f, A&&... a) {
        LogWarning(fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void LogErrorf(fmt::format_string<A...> f, A&&... a) {
        LogError(fmt::format(f, std::forward<A>(a)...));
    }

    // Console output threshold (captures always see every line).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "info", "warning", "error", "off"; false when unknown.
    static bool ParseLevel(std::string_view name, LogLevel& out);

    using Listener = std::function<void(const LogLine&)>;
    // Returns an id for RemoveListener. Listeners run on the logging thread.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Errors() const;
    // True when some line of at least `level` contains `needle`.
    bool Contains(std::string_view needle, LogLevel level = LogLevel::Info) const;
    size_t Count(std::string_view needle) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int id_;
};

}  // namespace engine
