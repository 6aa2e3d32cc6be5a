#include "game/ui/debug/LogsDisplay.h"

#include "engine/scene/GameObject.h"
#include "game/toolkit/storage/Preferences.h"

namespace horde {

const char* LogTypeName(LogsDisplay::LogType type) {
    switch (type) {
    case LogsDisplay::LogType::Error:
        return "Error";
    case LogsDisplay::LogType::Assert:
        return "Assert";
    case LogsDisplay::LogType::Warning:
        return "Warning";
    case LogsDisplay::LogType::Log:
        return "Log";
    case LogsDisplay::LogType::Exception:
        return "Exception";
    }
    return "Log";
}

namespace {
LogsDisplay::LogType FromEngine(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::Error:
        return LogsDisplay::LogType::Error;
    case engine::LogLevel::Warning:
        return LogsDisplay::LogType::Warning;
    case engine::LogLevel::Info:
    case engine::LogLevel::Debug:
        break;
    }
    return LogsDisplay::LogType::Log;
}
} // namespace

LogsDisplay::~LogsDisplay() = default;

void LogsDisplay::Setup(VARN::Toolkit::IPreferences* prefs) {
    if (engine::GameObject* panel = ui.get()) {
        panel->SetActive(false);
    }
    for (LogType t : {LogType::Error, LogType::Assert, LogType::Warning, LogType::Log, LogType::Exception}) {
        SetShowLogs(t, true);
    }
    if (auto* t = toggle.get()) {
        toggleSub_ = t->onValueChanged.Subscribe([this](bool on) {
            // Stops an echo: SetLogsEnabled updates the flag before it moves the toggle, so a
            // change reported back finds both equal.
            if (on != showDebugLogs_) {
                SetLogsEnabled(on);
            }
        });
    }
    prefs_ = prefs;
    // With no preferences or no saved value, logging starts off.
    SetLogsEnabled(prefs_ && prefs_->GetInt(showDebugLogsKey, 0) != 0);
}

void LogsDisplay::SetLogsEnabled(bool enabled) {
    showDebugLogs_ = enabled;
    if (prefs_) {
        prefs_->SetInt(showDebugLogsKey, enabled ? 1 : 0);
    }
    listener_.Reset();
    if (enabled) {
        listener_ = engine::Log::AddListener([this](const engine::LogEntry& e) {
            // A line logged while handling one (a full preference write failing) is not
            // captured again, so the viewer can never feed itself.
            if (!handling_) {
                handling_ = true;
                HandleLog(e.message, {}, FromEngine(e.level));
                handling_ = false;
            }
        });
    }
    engine::Log::Debug(std::string("Did set logging enabled to: ") + (enabled ? "True" : "False"));
    if (auto* t = toggle.get()) {
        t->SetIsOn(enabled, false);
    }
}

void LogsDisplay::SetShowLogs(LogType level, bool show) {
    showLogs_[level] = show;
    shouldRefresh_ = true;
}

void LogsDisplay::ToggleShowLogsError(bool v) {
    SetShowLogs(LogType::Error, v);
    SetShowLogs(LogType::Exception, v);
    SetShowLogs(LogType::Assert, v);
}

void LogsDisplay::HandleLog(const std::string& message, const std::string& stackTrace, LogType level) {
    logsQueue_.push_back({level, message, stackTrace});
    while (logsQueue_.size() > qsize) {
        logsQueue_.pop_front();
    }
    shouldRefresh_ = true;
}

void LogsDisplay::Update() {
    engine::GameObject* panel = ui.get();
    // The flag stays set while the panel is hidden, so opening it shows the lines gathered
    // meanwhile at the next Update.
    if (panel && panel->activeInHierarchy() && shouldRefresh_) {
        if (auto* label = debugLogs.get()) {
            label->text = LogsToString(true, false, true);
        }
        shouldRefresh_ = false;
    }
}

std::string LogsDisplay::LogsToString(bool color, bool fullstack, bool filtered) const {
    std::string out;
    for (const Log& l : logsQueue_) {
        if (filtered) {
            auto it = showLogs_.find(l.type);
            if (it == showLogs_.end() || !it->second) {
                continue;
            }
        }
        // Non-null also means a closing tag is owed after the line.
        const char* open = nullptr;
        if (color && l.type != LogType::Log) {
            open = l.type == LogType::Warning ? "<color=#FF7700>" : "<color=#FF0000>";
            out += open;
        }
        out += "[";
        out += LogTypeName(l.type);
        out += "] : ";
        out += l.logString;
        out += '\n';
        // Exceptions print their trace even when fullstack is false.
        if (l.type == LogType::Exception || fullstack) {
            out += l.stackTrace;
            out += '\n';
        }
        if (open) {
            out += "</color>";
        }
    }
    return out;
}

void LogsDisplay::ToggleUI() {
    if (engine::GameObject* panel = ui.get()) {
        panel->SetActive(!panel->activeSelf());
    }
}

void LogsDisplay::Clear() {
    logsQueue_.clear();
    shouldRefresh_ = true;
}

// Copies the whole queue without colours, including types the panel currently filters out; without
// a clipboard function nothing happens.
void LogsDisplay::Copy(bool fullStack) {
    if (clipboard) {
        clipboard(LogsToString(false, fullStack, false));
    }
}

} // namespace horde
