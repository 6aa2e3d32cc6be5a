#include "engine/log/Log.h"

#include "engine/log/Text.h"

#include <cstdio>

namespace engine {
namespace {

struct Registered {
    uint64_t id;
    Log::Listener listener;
};

struct LogState {
    std::vector<Registered> listeners;
    uint64_t nextId = 1;
    bool stderrEnabled = true;
    bool debugToStderr = false;
};

LogState& State() {
    // Built on first use, so logging also works from static initializers in other files.
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Debug:
        return "debug";
    }
    return "info";
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Debug(std::string_view message) {
    Write(LogLevel::Debug, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    // Values quoted from files can be huge or not text at all: a line stays short and readable.
    std::string fitted;
    if (message.size() > kMaxLogLineBytes || !IsValidUtf8(message)) {
        fitted = ValidUtf8(CutText(message, kMaxLogLineBytes));
        message = fitted;
    }
    LogState& state = State();
    if (state.stderrEnabled && (level != LogLevel::Debug || state.debugToStderr)) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (state.listeners.empty()) {
        return;
    }
    LogEntry entry{level, std::string(message)};
    // Copy ids first: a listener may remove itself while we iterate.
    std::vector<uint64_t> ids;
    ids.reserve(state.listeners.size());
    for (const auto& r : state.listeners) {
        ids.push_back(r.id);
    }
    for (uint64_t id : ids) {
        for (const auto& r : state.listeners) {
            if (r.id == id) {
                Listener copy = r.listener;
                copy(entry);
                break;
            }
        }
    }
}

LogListenerToken Log::AddListener(Listener listener) {
    LogState& state = State();
    uint64_t id = state.nextId++;
    state.listeners.push_back({id, std::move(listener)});
    return LogListenerToken(id);
}

void Log::RemoveListener(uint64_t id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const Registered& r) { return r.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}
bool Log::StderrEnabled() {
    return State().stderrEnabled;
}
void Log::SetDebugToStderr(bool enabled) {
    State().debugToStderr = enabled;
}

LogListenerToken& LogListenerToken::operator=(LogListenerToken&& o) noexcept {
    if (this != &o) {
        // Removes the listener held so far; the other token's id is then taken over and zeroed, so
        // only one token removes it.
        Reset();
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

LogListenerToken::~LogListenerToken() {
    Reset();
}

void LogListenerToken::Reset() {
    if (id_ != 0) {
        Log::RemoveListener(id_);
        id_ = 0;
    }
}

LogCapture::LogCapture() : previousStderr_(Log::StderrEnabled()) {
    Log::SetStderrEnabled(false);
    // The lambda holds this, so the capture must stay at its address while registered.
    token_ = Log::AddListener([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    token_.Reset();
    // Puts back the saved setting rather than true, so ending a nested capture leaves the outer
    // one silent.
    Log::SetStderrEnabled(previousStderr_);
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& e : entries_) {
        if (e.level == level && e.message.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
