#pragma once
// Wall-clock UTC time, for what must count real days and hours (idle rewards) rather than
// frames. Game code takes a WallClock& so tests can set the time.
//
//   engine::SystemWallClock clock;         int64_t now = clock.NowUnixSeconds();
//   engine::ManualWallClock fake(1700000000); fake.Advance(3600);
//   std::string s = engine::FormatUtc(now);          // "2023-11-14T22:13:20Z"
//   std::optional<int64_t> t = engine::ParseUtc(s);  // nullopt on anything malformed
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since 1970-01-01T00:00:00Z.
    virtual int64_t NowUnixSeconds() const = 0;
};

// The machine's clock.
class SystemWallClock final : public WallClock {
public:
    int64_t NowUnixSeconds() const override;
};

// A clock that shows what it was told; for tests and replays.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(int64_t unixSeconds = 0) : now_(unixSeconds) {}
    int64_t NowUnixSeconds() const override { return now_; }
    void Set(int64_t unixSeconds) { now_ = unixSeconds; }
    void Advance(int64_t seconds) { now_ += seconds; }

private:
    int64_t now_;
};

// ISO 8601 UTC, "YYYY-MM-DDTHH:MM:SSZ".
std::string FormatUtc(int64_t unixSeconds);
// Reads what FormatUtc writes; nullopt for anything else (wrong shape, out-of-range fields,
// impossible dates such as February 30).
std::optional<int64_t> ParseUtc(std::string_view text);

} // namespace engine
