#pragma once
// Recorded runs: the seed, the level, a hash of the content the run was played against and the
// player's input of every frame. Playing the frames back into a game built from the same
// content with the same seed reproduces the run exactly.
//
//   ReplayRecorder rec(header);                 // header.contentHash = HashContentFolder(dir)
//   each frame: rec.Add(input, realDelta);
//   std::filesystem::path file = SaveReplay(rec.Finish(frames), PersistentDataPath());
//
//   std::string error;
//   std::optional<Replay> r = LoadReplay(file, error);     // nullopt: `error` says why
//   if (r && !CheckReplayContent(*r, dir, error)) ...      // recorded against other content
//
// The file is JSON lines: a header, one line per frame whose input differs from the frame
// before (unchanged frames are left out) and an end line with the frame count, so a truncated
// file is told apart from a complete one.
#include "game/session/GameInput.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace horde {

struct ReplayHeader {
    // Who recorded it and how it steps: "sim" (horde-sim's run loop, fixed delta 1/fps) or
    // "game" (the game's face as the window drives it, recorded deltas).
    std::string mode = "sim";
    uint64_t seed = 1;
    long long level = 0;
    double fps = 60.0;
    double maxSeconds = 300.0;
    bool bot = false;
    std::string contentHash;
};

struct ReplayFrame {
    GameInput input;
    double delta = 0.0;
};

struct Replay {
    ReplayHeader header;
    // The frames whose input changed, by frame index (ascending, the first is frame 0).
    std::vector<std::pair<uint64_t, ReplayFrame>> changes;
    uint64_t frameCount = 0;

    // The input of frame `index` (the last change at or before it); an empty frame past the end.
    const ReplayFrame& Frame(uint64_t index) const;
};

// A hash over every regular file under `dir` (relative path and bytes, in sorted path order),
// as 16 hex digits. Empty when the folder cannot be read.
std::string HashContentFolder(const std::filesystem::path& dir);

class ReplayRecorder {
public:
    explicit ReplayRecorder(ReplayHeader header);
    // Appends one frame; a frame equal to the previous one costs nothing in the file.
    void Add(const GameInput& input, double delta);
    uint64_t frameCount() const { return frames_; }
    // The whole file text, with its end line.
    std::string Finish() const;

private:
    std::string text_;
    ReplayFrame last_;
    bool hasLast_ = false;
    uint64_t frames_ = 0;
};

// Writes `text` to "<dataFolder>/replays/replay-<UTC time>-<n>.jsonl" and keeps the newest
// `keep` replays there. Returns the file written; empty (error logged) when writing failed.
std::filesystem::path SaveReplay(std::string_view text, const std::filesystem::path& dataFolder,
                                 size_t keep = 20);

// Parses a replay file's text; nullopt with `error` set for a malformed or truncated file.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);
// Reads and parses `file`; nullopt with `error` set when it is missing, unreadable or bad.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error);
// True when `replay` was recorded against the content in `contentDir`; otherwise false with
// a message naming both hashes in `error`.
bool CheckReplayContent(const Replay& replay, const std::filesystem::path& contentDir, std::string& error);

// Equality of two input records, field by field.
bool SameInput(const GameInput& a, const GameInput& b);

} // namespace horde
