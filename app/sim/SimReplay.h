#pragma once
// horde-sim's side of replays: every run records its input into the data folder's replays/;
// `--replay FILE` plays a recorded run back instead of the bot or the idle player.
//
//   SimReplay replay;
//   if (!file.empty() && !replay.Open(file, contentDir)) return 2;   // message printed
//   else replay.Record({.mode = "sim", .seed = ..., ...});
//   each frame: scene input = replay.Frame(frameIndex, liveFrame);
//   replay.Finish();   // recording: writes the file and names it on stderr
#include "game/session/Replay.h"

#include <optional>
#include <string>

namespace horde {

class SimReplay {
public:
    // Loads `file` and checks it against the content in `contentDir`; false with the reason
    // printed on stderr for a missing, malformed or truncated file or other content.
    bool Open(const std::string& file, const std::string& contentDir);
    bool replaying() const { return replay_.has_value(); }
    // The recorded header (only while replaying).
    const ReplayHeader& header() const { return replay_->header; }

    // Starts recording with `header`; its content hash is taken from `contentDir`.
    void Record(ReplayHeader header, const std::string& contentDir);
    // The input of frame `index`: the recorded one while replaying, else `live` (recorded).
    const engine::input::InputFrame& Frame(uint64_t index, const engine::input::InputFrame& live,
                                           double delta);
    // Replaying: true once the run went past the recorded frames (the game took another path).
    bool ranPastEnd() const { return pastEnd_; }
    // Recording: saves the file into the data folder's replays/ and prints its path on stderr.
    void Finish();

private:
    std::optional<Replay> replay_;
    std::optional<ReplayRecorder> recorder_;
    GameInput scratch_;
    bool pastEnd_ = false;
};

} // namespace horde
