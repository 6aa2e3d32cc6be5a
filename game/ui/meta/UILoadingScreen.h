#pragma once
// The screen between the menus and a game: warms up the player's current level behind it.
//
//   loading->Show([&] { app->Go(); });   // GoCurrentLevel now; hides, then runs the callback
//
// It stays up at least quickModeMinimalDuration real seconds, then until the level's section
// exists, then quickModeMinimalDurationAfter more; a level that never appears keeps it up
// (a warning is logged once after 10 s). Hide() deactivates it at once and runs the callback
// once.
#include "engine/sequence/Task.h"
#include "game/ui/meta/UIMenu.h"

#include <functional>

namespace horde {

class UILoadingScreen : public UIMenu {
public:
    float quickModeMinimalDuration = 1.0f;
    float quickModeMinimalDurationAfter = 0.2f;

    void Show(std::function<void()> callback);
    void Show() override { Show(nullptr); }
    void Hide() override;
    // Hides without running the callback (the menus came back before the level was ready).
    void Cancel();
    // True from Show until the hide.
    bool loading() const { return loading_; }

private:
    engine::Task Wait();
    bool LevelReady();
    double waitStart_ = 0.0;
    bool warned_ = false;
    std::function<void()> callback_;
    engine::SequenceId sequence_{};
    bool loading_ = false;
};

template <class V> void visit(UILoadingScreen& r, V& v) {
    v("quickModeMinimalDuration", r.quickModeMinimalDuration);
    v("quickModeMinimalDurationAfter", r.quickModeMinimalDurationAfter);
}

} // namespace horde
