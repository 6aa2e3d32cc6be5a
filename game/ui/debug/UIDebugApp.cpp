/*
 * Forwards the debug panel's requests to the application controller, looked up through a handle on
 * each call; when the handle yields none, commands do nothing and queries return an empty list or
 * null.
 */
#include "game/ui/debug/UIDebugApp.h"

namespace horde {

const std::vector<DebugFunction>& AppControllerDebugLink::DebugFunctions() {
    // Static because the caller receives a reference that must outlive this call.
    static const std::vector<DebugFunction> kNone;
    AppController* app = app_.Get();
    return app != nullptr ? app->debugFunctions() : kNone;
}

void AppControllerDebugLink::ResetData() {
    if (AppController* app = app_.Get()) {
        app->ResetData(true);
    }
}

void AppControllerDebugLink::SetPlayerCohort(const std::string& cohort) {
    if (AppController* app = app_.Get()) {
        app->SetPlayerCohort(cohort);
    }
}

void AppControllerDebugLink::QuitToStart() {
    if (AppController* app = app_.Get()) {
        app->Quit();
    }
}

CoreController* AppControllerDebugLink::Core() const {
    AppController* app = app_.Get();
    return app != nullptr ? app->coreGame : nullptr;
}

} // namespace horde
