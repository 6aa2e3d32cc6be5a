/*
 * Sits between a headless run and its input, either recording the live frames or replacing them
 * with recorded ones. Open fills the replay and Record starts the recorder; Frame is then called
 * for each simulated frame, and Finish reports or saves at the end.
 */
#include "SimReplay.h"

#include "engine/storage/DataFolder.h"

#include <cstdio>

namespace horde {

bool SimReplay::Open(const std::string& file, const std::string& contentDir) {
    std::string error;
    std::optional<Replay> r = LoadReplay(file, error);
    if (!r) {
        std::fprintf(stderr, "horde-sim: cannot replay %s\n", error.c_str());
        return false;
    }
    if (r->header.mode != "sim") {
        std::fprintf(stderr, "horde-sim: %s was recorded in the window; play it with horde --replay\n",
                     file.c_str());
        return false;
    }
    if (!CheckReplayContent(*r, contentDir, error)) {
        std::fprintf(stderr, "horde-sim: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    // Set after the checks have passed, so a failed Open() does not switch the object to
    // replaying.
    replay_ = std::move(r);
    return true;
}

void SimReplay::Record(ReplayHeader header, const std::string& contentDir) {
    header.contentHash = HashContentFolder(contentDir);
    recorder_.emplace(std::move(header));
}

const engine::input::InputFrame& SimReplay::Frame(uint64_t index, const engine::input::InputFrame& live,
                                                  double delta) {
    if (replay_) {
        // Stays true once set. With 100 recorded frames, index 99 is the last one inside and index
        // 100 sets it.
        pastEnd_ = pastEnd_ || index >= replay_->frameCount;
        return replay_->Frame(index).input.frame;
    }
    if (recorder_) {
        scratch_.frame = live;
        recorder_->Add(scratch_, delta);
    }
    return live;
}

void SimReplay::Finish() {
    if (replay_ && pastEnd_) {
        std::fprintf(stderr, "horde-sim: the run went on past the %llu recorded frames\n",
                     static_cast<unsigned long long>(replay_->frameCount));
    }
    if (!recorder_) {
        return;
    }
    const std::filesystem::path file = SaveReplay(recorder_->Finish(), engine::PersistentDataPath());
    if (!file.empty()) {
        std::fprintf(stderr, "horde-sim: replay saved to %s\n", file.string().c_str());
    }
    // Dropping the recorder makes a second Finish() save nothing.
    recorder_.reset();
}

} // namespace horde
