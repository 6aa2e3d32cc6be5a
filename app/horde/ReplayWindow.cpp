#include "ReplayWindow.h"

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"

#include <cstdio>

namespace horde::app {

std::optional<Replay> LoadWindowReplay(const std::string& file, const std::string& contentDir,
                                       std::string& error) {
    std::optional<Replay> r = LoadReplay(file, error);
    if (!r) {
        return std::nullopt;
    }
    // Checked before the content, so a recording from the wrong program gets the more useful
    // message.
    if (r->header.mode != "game") {
        error = file + " was recorded by horde-sim; play it with horde-sim --replay";
        return std::nullopt;
    }
    if (!CheckReplayContent(*r, contentDir, error)) {
        error = file + ": " + error;
        return std::nullopt;
    }
    return r;
}

RecordingWindow::RecordingWindow(std::unique_ptr<frontend::GameFace> inner, ReplayHeader header)
    : inner_(std::move(inner)), recorder_(std::move(header)) {}

void RecordingWindow::Step(const frontend::InputRecord& input, double realDelta) {
    inner_->Step(input, realDelta);
    // A scripted game plays its own touches at its own pace: keep what the game was given.
    double delta = realDelta;
    // Asked after the inner Step, because it reports the step just made. A scripted GameWindow
    // answers with its merged input and 1/60 s; without a script it returns false and the window's
    // own input and delta are stored.
    if (inner_->LastStepInput(stepped_, delta)) {
        scratch_.frame = stepped_.frame;
        scratch_.backKeyReleased = stepped_.backKeyReleased;
    } else {
        scratch_.frame = input.frame;
        scratch_.backKeyReleased = input.backKeyReleased;
    }
    recorder_.Add(scratch_, delta);
}

void RecordingWindow::Shutdown() {
    // The flag makes a second Shutdown write no second file, though the call is still passed on to
    // the inner face.
    if (!saved_) {
        saved_ = true;
        const std::filesystem::path file = SaveReplay(recorder_.Finish(), engine::PersistentDataPath());
        if (!file.empty()) {
            std::fprintf(stderr, "horde: replay saved to %s\n", file.string().c_str());
        }
    }
    inner_->Shutdown();
}

ReplayWindow::ReplayWindow(std::unique_ptr<frontend::GameFace> inner, Replay replay)
    : inner_(std::move(inner)), replay_(std::move(replay)) {}

void ReplayWindow::Step(const frontend::InputRecord&, double) {
    // Once the frames are used up the inner face is no longer stepped, so the finish message below
    // appears once.
    if (frame_ >= replay_.frameCount) {
        return;
    }
    const ReplayFrame& f = replay_.Frame(frame_);
    record_.frame = f.input.frame;
    record_.backKeyReleased = f.input.backKeyReleased;
    inner_->Step(record_, f.delta);
    if (++frame_ == replay_.frameCount) {
        engine::Log::Info("Replay finished after " + std::to_string(frame_) + " frames");
    }
}

} // namespace horde::app
