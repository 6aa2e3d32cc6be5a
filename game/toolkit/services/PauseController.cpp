#include "game/toolkit/services/PauseController.h"

#include "engine/scene/Scene.h"

namespace VARN::Toolkit {

PauseController::PauseController(PlatformServices* platform)
    : platform_(platform ? platform : &HeadlessPlatform()) {}

void PauseController::StartGame() {
    started_ = true;
    paused_ = false;
    resuming_ = false;
}

void PauseController::StopGame() {
    started_ = false;
    paused_ = false;
    resuming_ = false;
}

void PauseController::OnApplicationPause(bool paused) {
    if (platform_->IsEditor() && !pauseInEditor) {
        return;
    }
    if (paused && !paused_ && started_) {
        Pause();
    } else if (!paused && paused_ && started_ && autoResume) {
        Resume();
    }
}

void PauseController::Pause() {
    if (!isActiveAndEnabled() || !started_) {
        return;
    }
    resuming_ = false;
    onGamePaused.Invoke();
    paused_ = true;
}

void PauseController::Resume() {
    if (resumingCountdown <= 0) {
        Resumed();
        return;
    }
    resuming_ = true;
    onGameResuming.Invoke();
    resumingTime_ = scene().clock().unscaledTime();
}

void PauseController::Update() {
    if (resuming_ && scene().clock().unscaledTime() - resumingTime_ > resumingCountdown) {
        Resumed();
    }
}

float PauseController::ResumingRemainingTime() const {
    const double elapsed = scene().clock().unscaledTime() - resumingTime_;
    if (elapsed >= resumingCountdown) {
        return 0.0f;
    }
    return static_cast<float>(resumingCountdown - elapsed);
}

void PauseController::Resumed() {
    resuming_ = false;
    onGameResumed.Invoke();
    paused_ = false;
}

} // namespace VARN::Toolkit
