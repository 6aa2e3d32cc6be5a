#pragma once
// Pauses the game when the application is sent to the background and resumes it, optionally
// after a countdown in real time.
//
//   pause->StartGame();                      // pausing is only possible while started
//   pause->OnApplicationPause(true);         // platform notification: Pause()
//   pause->OnApplicationPause(false);        // Resume() when autoResume
//   pause->ResumingRemainingTime();          // seconds left of the countdown, 0 once passed
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/toolkit/services/PlatformServices.h"

namespace VARN::Toolkit {

class PauseController : public engine::Component {
public:
    explicit PauseController(PlatformServices* platform = nullptr);

    bool pauseInEditor = false;
    int resumingCountdown = 3;
    bool autoResume = true;

    engine::Event<> onGamePaused;
    engine::Event<> onGameResuming;
    engine::Event<> onGameResumed;

    bool Started() const { return started_; }
    bool Paused() const { return paused_; }
    bool Resuming() const { return resuming_; }
    double resumingTime() const { return resumingTime_; }

    void StartGame();
    void StopGame();
    // Platform pause notification.
    void OnApplicationPause(bool paused);
    // Only while enabled and started.
    void Pause();
    // At once when resumingCountdown <= 0, else after the countdown (real time).
    void Resume();
    float ResumingRemainingTime() const;

    void Update() override;

private:
    void Resumed();

    PlatformServices* platform_;
    bool started_ = false;
    bool paused_ = false;
    bool resuming_ = false;
    double resumingTime_ = 0.0;
};

} // namespace VARN::Toolkit
