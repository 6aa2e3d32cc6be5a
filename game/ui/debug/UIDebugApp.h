#pragma once
// What the debug panel asks of the application: its debug functions, the data reset, the
// forced A/B cohort, quitting to the start and the core controller (the run's seed).
// AppControllerDebugLink answers it from the application controller; tests give their own.
#include "game/core/AppController.h"

#include <string>
#include <vector>

namespace horde {

class CoreController;

class UIDebugApp {
public:
    virtual ~UIDebugApp() = default;
    virtual const std::vector<DebugFunction>& DebugFunctions() = 0;
    // Resets every saved datum and preference, then quits to the start.
    virtual void ResetData() = 0;
    // Forces that cohort ("" clears it), then quits to the start.
    virtual void SetPlayerCohort(const std::string& cohort) = 0;
    virtual void QuitToStart() = 0;
    virtual CoreController* Core() const = 0;
};

class AppControllerDebugLink : public UIDebugApp {
public:
    explicit AppControllerDebugLink(AppController& app) : app_(app.handle<AppController>()) {}
    const std::vector<DebugFunction>& DebugFunctions() override;
    void ResetData() override;
    void SetPlayerCohort(const std::string& cohort) override;
    void QuitToStart() override;
    CoreController* Core() const override;

private:
    engine::Handle<AppController> app_;
};

} // namespace horde
