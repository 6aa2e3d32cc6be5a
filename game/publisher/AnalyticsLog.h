#pragma once
// Where the local publisher and analytics SDKs put their events: one JSON object per line in
// "analytics.jsonl" of a folder (the persistent data folder), nothing sent anywhere.
//
//   VARN::AnalyticsLog log(engine::PersistentDataPath(), &wallClock);
//   log.onEvent.Subscribe([](const engine::data::OrderedJson& e) { ... });   // the simulator prints
//   log.Append({{"sdk", "publisher"}, {"event", "game_started"}});
//
// - Each line is appended with a single write to a file opened for appending, so two processes
//   sharing the folder never interleave within a line.
// - The file line carries the event plus "utc" (ISO 8601 from the wall clock); listeners get
//   the event without it, so what they print is the same from run to run.
// - When a line would take the file past `maxBytes`, the file is first renamed to
//   "analytics.1.jsonl" (replacing the previous one), so at most two files of that size exist.
// - A folder or file that cannot be written logs one warning naming it (once per log object);
//   the event still reaches the listeners and the game goes on.
#include "engine/data/Record.h"
#include "engine/event/Event.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {
class WallClock;
}

namespace VARN {

class AnalyticsLog {
public:
    static constexpr size_t kDefaultMaxBytes = size_t{1} << 20;

    // `clock` may be null (no "utc" field); it must outlive the log.
    explicit AnalyticsLog(std::filesystem::path folder, const engine::WallClock* clock = nullptr,
                          size_t maxBytes = kDefaultMaxBytes);

    engine::Event<const engine::data::OrderedJson&> onEvent;

    // Announces `event`, then appends it to the file. False when the write failed.
    bool Append(const engine::data::OrderedJson& event);

    std::filesystem::path file() const { return folder_ / "analytics.jsonl"; }
    std::filesystem::path rotatedFile() const { return folder_ / "analytics.1.jsonl"; }
    bool writeFailed() const { return warned_; }

private:
    bool WriteLine(const std::string& line);
    void Fail(const std::string& why);

    std::filesystem::path folder_;
    const engine::WallClock* clock_;
    size_t maxBytes_;
    bool warned_ = false;
};

} // namespace VARN
