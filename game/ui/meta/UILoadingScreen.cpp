/*
 * Covers the warm-up of a level and reports back when it is over. Show asks for the level and
 * starts Wait, which holds the minimum time, polls LevelReady and ends in Hide; Hide is the one
 * place that runs the callback, and Cancel empties it first to leave quietly.
 */
#include "game/ui/meta/UILoadingScreen.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"

namespace horde {

void UILoadingScreen::Show(std::function<void()> callback) {
    UIMenu::Show();
    loading_ = true;
    callback_ = std::move(callback);
    if (UIAppLink* link = app()) {
        link->GoCurrentLevel();
    }
    StopSequence(sequence_);
    sequence_ = StartSequence(Wait());
}

bool UILoadingScreen::LevelReady() {
    CoreController* core = app() ? app()->Core() : nullptr;
    if (!core) {
        return true; // nothing to wait for without a game
    }
    if (core->CurrentSection()) {
        return true;
    }
    // The 10 s count from the end of the minimum display, so with the default 1.0 s the warning
    // comes about 11 s after Show.
    if (!warned_ && scene().clock().unscaledTime() - waitStart_ > 10.0) {
        warned_ = true;
        engine::Log::Warning("The loading screen is still waiting for the level to be built");
    }
    return false;
}

engine::Task UILoadingScreen::Wait() {
    co_await engine::WaitRealSeconds{quickModeMinimalDuration};
    waitStart_ = scene().clock().unscaledTime();
    warned_ = false;
    co_await engine::WaitUntil{[this] { return LevelReady(); }};
    co_await engine::WaitRealSeconds{quickModeMinimalDurationAfter};
    sequence_ = {}; // this sequence ends here: Hide must not stop it from inside
    Hide();
}

void UILoadingScreen::Cancel() {
    callback_ = nullptr;
    if (gameObject().activeSelf() || loading_) {
        Hide();
    }
}

void UILoadingScreen::Hide() {
    const bool wasLoading = loading_;
    loading_ = false;
    StopSequence(sequence_);
    sequence_ = {};
    UIMenu::Hide();
    DisableNow();
    if (!wasLoading) {
        return;
    }
    // Moved out and cleared before the call, so a callback that shows this screen again keeps its
    // new callback.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) {
        callback();
    }
}

} // namespace horde
