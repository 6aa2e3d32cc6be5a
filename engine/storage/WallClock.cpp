/*
 * Converts between Unix seconds and a fixed 20-character UTC text, and reads the system clock.
 * Formatting splits the count into a calendar day and a time of day; parsing checks the shape
 * first, then digits and ranges, and rebuilds the count from the same two parts.
 */
#include "engine/storage/WallClock.h"

#include <chrono>
#include <cstdio>

namespace engine {

using namespace std::chrono;

int64_t SystemWallClock::NowUnixSeconds() const {
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatUtc(int64_t unixSeconds) {
    const sys_seconds t{seconds{unixSeconds}};
    // floor rounds towards the past, so times before 1970 keep a non-negative time of day: -1
    // becomes 1969-12-31 and 23:59:59.
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{t - day};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buf;
}

std::optional<int64_t> ParseUtc(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SSZ, exactly.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    // Signs are refused along with other non-digits, so -1 can't be mistaken for a parsed value.
    auto number = [&](size_t at, size_t len) -> int {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return -1;
            }
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    // Negative months and days must be caught before the unsigned casts below; ymd.ok() judges
    // their upper limits.
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
        return std::nullopt;
    }
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) {
        return std::nullopt;
    }
    const sys_seconds t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return t.time_since_epoch().count();
}

} // namespace engine
