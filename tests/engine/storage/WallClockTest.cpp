/*
 * Checks the conversion between Unix seconds and UTC text in both directions, including a time
 * before 1970, and the clocks that supply the current time.
 */
#include "engine/storage/WallClock.h"

#include <gtest/gtest.h>

namespace {

TEST(WallClock, FormatsAndParsesUtc) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {951782400, "2000-02-29T00:00:00Z"}, // leap day
        {1700000000, "2023-11-14T22:13:20Z"},
        {-1, "1969-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::FormatUtc(c.seconds), c.text);
        EXPECT_EQ(engine::ParseUtc(c.text), c.seconds) << c.text;
    }
    // Each string breaks one rule: empty, no T, 30 February, hour 24, no Z, a letter in the month,
    // a trailing space.
    for (const char* bad : {"", "2023-11-14 22:13:20Z", "2023-02-30T00:00:00Z", "2023-11-14T24:00:00Z",
                            "2023-11-14T22:13:20", "2023-1a-14T22:13:20Z", "2023-11-14T22:13:20Z "}) {
        EXPECT_FALSE(engine::ParseUtc(bad).has_value()) << bad;
    }
}

TEST(WallClock, ManualClockIsSettableAndSystemClockIsNow) {
    engine::ManualWallClock fake(1000);
    fake.Advance(3600);
    EXPECT_EQ(fake.NowUnixSeconds(), 4600);
    fake.Set(5);
    // Reads through the base reference, as code that is handed a WallClock would.
    const engine::WallClock& clock = fake;
    EXPECT_EQ(clock.NowUnixSeconds(), 5);
    // 1700000000 lies in November 2023, so any correctly set machine is past it.
    EXPECT_GT(engine::SystemWallClock().NowUnixSeconds(), 1700000000);
}

} // namespace
