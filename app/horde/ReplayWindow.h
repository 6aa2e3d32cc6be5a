#pragma once
// Replays in the window. Every game the window plays is recorded (its seed, level, a hash of
// the content and each frame's input and time step) into replays/ of the persistent data
// folder; `horde --replay FILE` plays such a recording back: the window's own input is ignored
// and the recorded frames are fed instead, each with its recorded time step. When the recording
// ends the picture holds still.
//
//   face = std::make_unique<RecordingWindow>(std::move(face), header);   // live games
//   face = std::make_unique<ReplayWindow>(std::move(face), std::move(loaded)); // playback
#include "frontend/GameFace.h"
#include "game/session/Replay.h"

#include <memory>
#include <optional>
#include <string>

namespace horde::app {

// Loads a window recording and checks it against `contentDir`; nullopt with `error` for a
// missing, truncated or malformed file, a recording of horde-sim, or other content.
std::optional<Replay> LoadWindowReplay(const std::string& file, const std::string& contentDir,
                                       std::string& error);

// Records what `inner` gives the game each frame (the window's input, or a script's beside it);
// the file is written when the window closes.
class RecordingWindow : public frontend::GameFace {
public:
    RecordingWindow(std::unique_ptr<frontend::GameFace> inner, ReplayHeader header);
    engine::Scene& scene() override { return inner_->scene(); }
    void Step(const frontend::InputRecord& input, double realDelta) override;
    void Shutdown() override;
    // A scripted game's screenshots reach the window through the recording.
    std::string TakeScreenshotRequest() override { return inner_->TakeScreenshotRequest(); }

private:
    std::unique_ptr<frontend::GameFace> inner_;
    ReplayRecorder recorder_;
    frontend::InputRecord stepped_;
    GameInput scratch_;
    bool saved_ = false;
};

// Feeds `inner` the recorded frames instead of the window's input.
class ReplayWindow : public frontend::GameFace {
public:
    ReplayWindow(std::unique_ptr<frontend::GameFace> inner, Replay replay);
    engine::Scene& scene() override { return inner_->scene(); }
    void Step(const frontend::InputRecord& input, double realDelta) override;
    void Shutdown() override { inner_->Shutdown(); }
    std::string TakeScreenshotRequest() override { return inner_->TakeScreenshotRequest(); }

private:
    std::unique_ptr<frontend::GameFace> inner_;
    Replay replay_;
    frontend::InputRecord record_;
    uint64_t frame_ = 0;
};

} // namespace horde::app
