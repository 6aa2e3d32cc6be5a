#pragma once
// The engine's log: plain text lines at three levels, and debug traces.
//
//   engine::Log::Info("...");  Log::Warning(...);  Log::Error(...);
//   engine::Log::Debug("Enter Game");   // a trace: listeners only, unless SetDebugToStderr(true)
//   auto token = engine::Log::AddListener([](const LogEntry& e) { ... });  // removed when token dies
//   engine::LogCapture capture;  // collects lines for a test, silences stderr while alive
//
// Lines go to every listener in registration order, and to stderr unless muted. Debug traces
// (the game's progress marks) reach the listeners (the on-screen log, tests) but stay off stderr
// by default, so a clean run prints nothing. A line past kMaxLogLineBytes is cut and bytes that
// are not UTF-8 are replaced (engine/log/Text.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : uint8_t { Info, Warning, Error, Debug };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

class LogListenerToken;

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Debug(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Registers a listener; it stays registered while the returned token lives.
    [[nodiscard]] static LogListenerToken AddListener(Listener listener);

    // Silences (or restores) the default stderr output; listeners still receive lines.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
    // Debug traces on stderr too (off by default).
    static void SetDebugToStderr(bool enabled);

private:
    friend class LogListenerToken;
    static void RemoveListener(uint64_t id);
};

class LogListenerToken {
public:
    LogListenerToken() = default;
    explicit LogListenerToken(uint64_t id) : id_(id) {}
    LogListenerToken(const LogListenerToken&) = delete;
    LogListenerToken& operator=(const LogListenerToken&) = delete;
    LogListenerToken(LogListenerToken&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    LogListenerToken& operator=(LogListenerToken&& o) noexcept;
    ~LogListenerToken();
    void Reset();

private:
    uint64_t id_ = 0;
};

// Collects every line logged while it lives; mutes stderr meanwhile (restored after).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // Number of lines at `level` whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    LogListenerToken token_;
    bool previousStderr_ = true;
};

} // namespace engine
