#pragma once
// The on-screen log viewer: while capture is on it keeps the last `qsize` lines of the
// engine's log and shows them, coloured by level, in its label. Capture survives restarts
// through the preference "_VARN.Debug.ShowLogs" (1 on, 0 off).
//
//   logs->Setup(&prefs);            // reads the switch, attaches to the log when it is on
//   logs->SetLogsEnabled(true);     // writes 1, captures from now on
//   logs->ToggleUI();               // the debug list opens and closes the panel
//   logs->LogsToString(true, false, true);   // what the label shows
//
// Without preferences the switch starts off and is not kept.
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace VARN::Toolkit {
class IPreferences;
}

namespace horde {

class LogsDisplay : public engine::Component {
public:
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    struct Log {
        LogType type = LogType::Log;
        std::string logString;
        std::string stackTrace;
    };

    static inline const std::string showDebugLogsKey = "_VARN.Debug.ShowLogs";
    unsigned int qsize = 150;
    engine::data::ComponentRef<engine::ui::Text> debugLogs;
    engine::data::ObjectRef ui;
    engine::data::ComponentRef<engine::ui::Toggle> toggle;
    // Where Copy puts its text (the window's clipboard); unset: nowhere.
    std::function<void(const std::string&)> clipboard;

    ~LogsDisplay() override;
    void Update() override;

    // At creation: hides the panel, shows every level, reads the capture switch from `prefs`
    // (may be null) and applies it.
    void Setup(VARN::Toolkit::IPreferences* prefs);
    void SetLogsEnabled(bool enabled);
    void SetShowLogs(LogType level, bool show);
    void ToggleShowLogsDefault(bool v) { SetShowLogs(LogType::Log, v); }
    void ToggleShowLogsWarn(bool v) { SetShowLogs(LogType::Warning, v); }
    void ToggleShowLogsError(bool v);
    void HandleLog(const std::string& message, const std::string& stackTrace, LogType level);
    std::string LogsToString(bool color, bool fullstack, bool filtered) const;
    void ToggleUI();
    void Clear();
    void Copy(bool fullStack);

    bool showDebugLogs() const { return showDebugLogs_; }
    const std::deque<Log>& logsQueue() const { return logsQueue_; }
    bool shouldRefreshForNewLogs() const { return shouldRefresh_; }

private:
    VARN::Toolkit::IPreferences* prefs_ = nullptr;
    engine::LogListenerToken listener_;
    engine::Subscription toggleSub_;
    std::deque<Log> logsQueue_;
    std::map<LogType, bool> showLogs_;
    bool showDebugLogs_ = false;
    bool shouldRefresh_ = false;
    bool handling_ = false;
};

template <class V> void visit(LogsDisplay& r, V& v) {
    v("qsize", r.qsize);
    v("debugLogs", r.debugLogs);
    v("ui", r.ui);
    v("toggle", r.toggle);
}

// "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogsDisplay::LogType type);

} // namespace horde
