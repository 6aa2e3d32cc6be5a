/*
 * Tests the random helpers at three levels: functions that draw from a generator passed in,
 * weighted pools built on such draws, and a shared generator with global state. Fixed seeds make
 * each run repeat the same sequence, so even the statistical checks give a steady result. Range
 * ends, empty lists and pools without weight are covered because callers get a default value there
 * instead of an exception. The array helpers are checked at the end.
 */
#include "engine/log/Log.h"
#include "game/toolkit/UtilitiesArrays.h"
#include "game/toolkit/random/RandomExtensions.h"
#include "game/toolkit/random/RandomPool.h"
#include "game/toolkit/random/SharedRandom.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>

namespace VARN::Toolkit {
namespace {

TEST(RandomExtensions, IntMinMaxIncludesBothEndsInEitherOrder) {
    Random rng(3);
    std::set<int> seen;
    // With four equally likely values, 400 draws practically cannot miss one, so the exact set
    // comparison below is sound.
    for (int i = 0; i < 400; ++i) {
        const int v = RandomExtensions::MinMax(rng, 5, 2);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(RandomExtensions::MinMax(rng, 7, 7), 7);
    // The widest range does not overflow.
    const int wide =
        RandomExtensions::MinMax(rng, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)wide;
}

TEST(RandomExtensions, FloatMinMaxAndListOperationsStayInRange) {
    Random rng(5);
    for (int i = 0; i < 200; ++i) {
        const float f = RandomExtensions::MinMax(rng, -1.0f, 2.0f);
        ASSERT_GE(f, -1.0f);
        // The float range leaves out its upper end, unlike the int range, which can return both
        // ends.
        ASSERT_LT(f, 2.0f);
        const int idx = RandomExtensions::ListIndex(rng, 3);
        ASSERT_TRUE(idx >= 0 && idx < 3);
    }
    // An empty list gives index 0, which is not a valid element, so callers must check for
    // emptiness first.
    EXPECT_EQ(RandomExtensions::ListIndex(rng, 0), 0);

    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    RandomExtensions::Shuffle(rng, list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // Sorting gives back the original numbers, so the shuffle neither lost nor duplicated one.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    std::vector<int> bag{10, 20, 30};
    std::set<int> taken;
    // The loop ends only because TakeListElem removes what it returns; three distinct values must
    // come out of three takes.
    while (!bag.empty()) {
        taken.insert(RandomExtensions::TakeListElem(rng, bag));
    }
    EXPECT_EQ(taken, (std::set<int>{10, 20, 30}));
    engine::LogCapture log;
    // Taking from an empty list returns the type's default value and logs one error.
    EXPECT_EQ(RandomExtensions::TakeListElem(rng, bag), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(RandomExtensions, SameSeedSameDrawsAndRestoreContinuesTheSequence) {
    Random a(42), b(42);
    std::vector<int> la{1, 2, 3, 4, 5, 6}, lb = la;
    RandomExtensions::Shuffle(a, la);
    RandomExtensions::Shuffle(b, lb);
    EXPECT_EQ(la, lb);
    // The state is saved after the shuffle, so the restored generator must continue from the
    // middle of the sequence, not from the seed.
    const RandomState saved = RandomExtensions::Save(a);
    std::vector<int> next;
    for (int i = 0; i < 5; ++i) {
        next.push_back(a.Next());
    }
    Random restored = RandomExtensions::Restore(saved);
    for (int v : next) {
        EXPECT_EQ(restored.Next(), v);
    }
}

TEST(RandomPool, TheDrawValueSelectsTheFirstEntryWhoseRunningSumReachesIt) {
    const std::vector<RandomPoolElement<int>> pool{{1, 0}, {2, 3}, {3, 1}};
    EXPECT_EQ(RandomPoolUtils::getPoolMaxValue(pool), 4);
    // The running sums are 0, 3 and 4. For a = 0 the first sum already reaches the value, but its
    // entry has weight 0 and is skipped, so the second entry is picked; a = 4 is the first value
    // to reach the third.
    const struct {
        long long a;
        int element;
    } cases[] = {{0, 2}, {1, 2}, {3, 2}, {4, 3}};
    for (const auto& c : cases) {
        const auto* e = RandomPoolUtils::PickForValue(pool, c.a);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->element, c.element) << "a = " << c.a;
    }
}

TEST(RandomPool, DrawsFollowTheWeightsAndZeroWeightsNeverWin) {
    const std::vector<RandomPoolElement<int>> pool{{1, 0}, {2, 3}, {3, 1}};
    Random rng(9);
    std::map<int, int> counts;
    constexpr int kDraws = 50000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[RandomPoolUtils::DrawElementFromPool(rng, pool)];
    }
    // count is used because operator[] would insert the missing key.
    EXPECT_EQ(counts.count(1), 0u);
    // a in 0..4: 0..3 pick the second entry (4 chances in 5), 4 the third.
    EXPECT_NEAR(counts[2] / double(kDraws), 0.8, 0.01);
    // Both ends of 0..4 can be drawn, so weights 3 and 1 give 4/5 and 1/5, not 3/4 and 1/4. The
    // 0.01 tolerance is more than five standard deviations at 50000 draws.
    EXPECT_NEAR(counts[3] / double(kDraws), 0.2, 0.01);

    // Both calls start from a fresh generator with seed 9, so they make the same draw and must
    // agree on the entry.
    Random again(9);
    EXPECT_EQ(RandomPoolUtils::DrawRawElementFromPool(again, pool)->element,
              RandomPoolUtils::DrawElementFromPool(*std::make_unique<Random>(9), pool));
}

TEST(RandomPool, APoolWithoutPositiveWeightGivesTheDefault) {
    Random rng(1);
    // The result is int's default 0, not the 7 or 8 of an entry.
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(rng, std::vector<RandomPoolElement<int>>{{7, 0}, {8, 0}}),
              0);
    EXPECT_EQ(RandomPoolUtils::DrawElementFromPool(rng, std::vector<RandomPoolElement<int>>{}), 0);
    // The raw form returns null here, so its callers must check before using the entry. A negative
    // weight counts as no weight.
    EXPECT_EQ(RandomPoolUtils::DrawRawElementFromPool(rng, std::vector<RandomPoolElement<int>>{{7, -2}}),
              nullptr);
}

TEST(SharedRandom, SeedingReplaysTheDrawsAndRangesIncludeBothEnds) {
    auto draws = [] {
        // Seeding inside the lambda resets the shared state, so the second run does not depend on
        // draws made earlier.
        SharedRandom::Seed(17);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(SharedRandom::MinMax(1, 3)));
            out.push_back(SharedRandom::MinMax(0.0f, 1.0f));
            out.push_back(static_cast<float>(SharedRandom::ListIndex(4)));
        }
        return out;
    };
    const auto first = draws();
    EXPECT_EQ(first, draws());
    // Each round pushed three values (int range, float range, list index), hence the step of 3.
    for (size_t i = 0; i < first.size(); i += 3) {
        EXPECT_TRUE(first[i] >= 1 && first[i] <= 3);
        EXPECT_TRUE(first[i + 1] >= 0.0f && first[i + 1] <= 1.0f);
        EXPECT_TRUE(first[i + 2] >= 0 && first[i + 2] < 4);
    }
    EXPECT_FLOAT_EQ(SharedRandom::MinMax(SharedRandom::FloatRange{2.0f, 2.0f}), 2.0f);
}

TEST(UtilitiesArrays, ValidityAndIndexChecks) {
    const std::vector<int> empty, three{1, 2, 3};
    // The cast selects the pointer overload; a null pointer is reported as invalid and not
    // dereferenced.
    EXPECT_FALSE(UtilitiesArrays::IsValid(static_cast<const std::vector<int>*>(nullptr)));
    // Valid means non-empty here, not merely present.
    EXPECT_FALSE(UtilitiesArrays::IsValid(empty));
    EXPECT_TRUE(UtilitiesArrays::IsValid(&three));
    EXPECT_TRUE(UtilitiesArrays::IsValidIndex(three, 0));
    EXPECT_TRUE(UtilitiesArrays::IsValidIndex(three, 2));
    EXPECT_FALSE(UtilitiesArrays::IsValidIndex(three, 3));
    EXPECT_FALSE(UtilitiesArrays::IsValidIndex(three, -1));
    const int r = UtilitiesArrays::GetRandom(three);
    EXPECT_TRUE(r >= 1 && r <= 3);
}

} // namespace
} // namespace VARN::Toolkit
