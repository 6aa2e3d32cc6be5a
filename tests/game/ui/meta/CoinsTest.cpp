#include "game/ui/widgets/UIPoppingCounter.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

TEST(PoppingCoins, OneCoinPerTenWonUpToTheCapLeavingCloserForBigGroups) {
    struct Case {
        int64_t won;
        int coins;
        float spacing;
    };
    // At most 30 coins, 0.08 s apart, a group spread over 0.8 s at most.
    const Case cases[] = {
        {1, 1, 0.08f},
        {5, 1, 0.08f},
        {9, 1, 0.08f},
        {10, 1, 0.08f},
        {25, 2, 0.08f},
        {250, 25, 0.032f},
        {5000, 30, 0.8f / 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        const UIPoppingCounter::Plan p = UIPoppingCounter::PlanFlights(c.won, 30, 0.08f, 0.8f);
        EXPECT_EQ(p.coins, c.coins);
        EXPECT_FLOAT_EQ(p.spacing, c.spacing);
    }
    // A negative group duration never gives a negative spacing.
    EXPECT_FLOAT_EQ(UIPoppingCounter::PlanFlights(100, 30, 0.08f, -1.0f).spacing, 0.0f);
}

} // namespace
} // namespace horde
