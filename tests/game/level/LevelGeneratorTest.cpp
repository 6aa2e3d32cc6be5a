// Drawing the section list of a level: pools by difficulty, the alternate pool at odd
// positions, forced sections, avoid lists, refills and bad configuration.
#include "game/level/LevelGenerator.h"

#include "engine/log/Log.h"
#include "game/level/SectionDef.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace horde {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using VARN::Toolkit::Random;

// A progression of sections made in code: `Add("a", 1)` is section "a" of difficulty 1.
class Progression {
public:
    // The section lives on the heap in owned_, and def keeps only a raw pointer to it. Names must
    // be unique: a second Add under the same name would free the first section while sectionDefs
    // still points at it.
    const SectionDef* Add(const std::string& name, int difficulty) {
        auto s = std::make_unique<SectionDef>();
        s->name = name;
        s->difficulty = difficulty;
        const SectionDef* p = s.get();
        owned_[name] = std::move(s);
        def.progression.sectionDefs.push_back(p);
        return p;
    }
    // Owned like the others but taken off the drawable list again, so it can serve as the initial
    // or final section without turning up in a draw.
    const SectionDef* Extra(const std::string& name, int difficulty) {
        const SectionDef* p = Add(name, difficulty);
        def.progression.sectionDefs.pop_back();
        return p;
    }
    // The default pool draws from difficulty 0 alone. Each call covers one more level index, as
    // levelCount is 1. Use the returned reference before the next call: another push_back may move
    // the levels and leave it dangling.
    LevelDef& Level(int sectionCount, std::vector<DifficultyPoolElem> pool = {{0, 1}}) {
        LevelDef l;
        l.levelCount = 1;
        l.sectionCount = sectionCount;
        l.randomDiffPool = std::move(pool);
        l.waves.resize(1);
        def.progression.levels.push_back(l);
        return def.progression.levels.back();
    }
    static std::vector<std::string> Names(const SectionList& list) {
        std::vector<std::string> out;
        for (const SectionDef* s : list) {
            // A null entry becomes text, so a hole in the list shows up as a failed comparison
            // instead of a crash.
            out.push_back(s ? s->name : "null");
        }
        return out;
    }
    std::vector<std::string> Generate(uint64_t seed, long long levelIdx = 0,
                                      const SectionList* avoid = nullptr) {
        // A new generator for each call makes the result depend on the seed and the configuration
        // alone, not on earlier calls.
        Random rng(seed);
        return Names(LevelGenerator::GenerateLevel(def, levelIdx, 0, rng, nullptr, avoid));
    }

    CoreDef def;

private:
    // Moving a Progression moves the unique_ptrs, not the sections, so the raw pointers in def
    // survive the return by value from ThreeTiers.
    std::map<std::string, std::unique_ptr<SectionDef>> owned_;
};

// Tests pick sections by index, so the order of the Add calls matters: 0 to 2 are street, yard and
// alley, 3 and 4 market and depot, 5 to 7 warehouse, rooftops and bridge.
Progression ThreeTiers() {
    Progression p;
    for (const char* n : {"street", "yard", "alley"}) {
        p.Add(n, 0);
    }
    for (const char* n : {"market", "depot"}) {
        p.Add(n, 1);
    }
    for (const char* n : {"warehouse", "rooftops", "bridge"}) {
        p.Add(n, 2);
    }
    p.def.progression.initialSectionDef = p.Extra("start", 0);
    p.def.progression.finalSectionDef = p.Extra("finish", 0);
    // The count of 5 includes start and finish, which leaves three draws: positions 1 and 3 from
    // difficulty 1, position 2 from difficulty 0 or 2.
    p.Level(5, {{0, 2}, {2, 1}}).randomDiffPoolAlt = {{1, 1}};
    return p;
}

TEST(LevelGenerator, AFixedSeedGivesTheSameGoldenList) {
    Progression p = ThreeTiers();
    const std::vector<std::string> golden = p.Generate(42);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.Generate(42), golden);
    }
    // The exact names depend on the number sequence of Random and on the order in which the
    // generator consumes it; a change to either can alter this list even when the rules are still
    // kept.
    EXPECT_EQ(golden, (std::vector<std::string>{"start", "market", "yard", "depot", "finish"}));
    bool anyDifferent = false;
    // One differing seed out of 19 is enough, since a single other seed could give the same list
    // by chance.
    for (uint64_t seed = 1; seed < 20 && !anyDifferent; ++seed) {
        anyDifferent = p.Generate(seed) != golden;
    }
    EXPECT_TRUE(anyDifferent) << "the seed drives the draw";
}

TEST(LevelGenerator, InitialAndFinalSurroundTheDrawAndOddPositionsUseTheAlternatePool) {
    Progression p = ThreeTiers();
    for (uint64_t seed = 0; seed < 50; ++seed) {
        Random rng(seed);
        const SectionList list = LevelGenerator::GenerateLevel(p.def, 0, 0, rng, nullptr, nullptr);
        ASSERT_EQ(list.size(), 5u);
        EXPECT_EQ(list.front()->name, "start");
        EXPECT_EQ(list.back()->name, "finish");
        EXPECT_EQ(list[1]->difficulty, 1) << "position 1 draws from the alternate pool";
        EXPECT_EQ(list[3]->difficulty, 1) << "position 3 draws from the alternate pool";
        EXPECT_NE(list[2]->difficulty, 1) << "position 2 draws from the main pool";
        // Difficulty 1 holds just market and depot, so the two odd positions must use both.
        EXPECT_NE(list[1], list[3]) << "a tier is not repeated before all of it was used";
    }
}

TEST(LevelGenerator, SectionCountsWithoutInitialOrFinal) {
    Progression p;
    p.Add("a", 0);
    p.Add("b", 0);
    p.Level(0);
    p.Level(3);
    p.def.progression.levels[0].levelCount = 1;
    EXPECT_TRUE(p.Generate(1, 0).empty()) << "sectionCount 0 draws nothing";
    LogCapture log;
    const auto three = p.Generate(1, 1);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_NE(three[0], three[1]) << "both sections of the tier before a repeat";
    EXPECT_EQ(log.Count(LogLevel::Debug, "No more section with diff 0"), 1) << "one refill for the third";
}

TEST(LevelGenerator, ForcedSectionsWinOverTheDraw) {
    Progression p = ThreeTiers();
    // Index 6 is rooftops, the second of the three difficulty 2 sections.
    const SectionDef* forced = p.def.progression.sectionDefs[6];
    LevelDef& level = p.def.progression.levels[0];

    level.waves[0].forcedSection = forced->name;
    level.waves[0].forcedSectionDef = forced;
    // The forced section takes the place of all three draws: the list has 3 entries although
    // sectionCount is 5.
    EXPECT_EQ(p.Generate(3), (std::vector<std::string>{"start", "rooftops", "finish"}));

    // The name stays set while the pointer is cleared. The next list has no rooftops in it, so it
    // is the resolved pointer that counts.
    level.waves[0].forcedSectionDef = nullptr;
    level.forcedSectionDefs = {p.def.progression.sectionDefs[2], p.def.progression.sectionDefs[0]};
    // Avoiding exactly the two forced sections makes any filtering visible, because it would drop
    // or replace them.
    const SectionList avoid = level.forcedSectionDefs;
    EXPECT_EQ(p.Generate(3, 0, &avoid), (std::vector<std::string>{"start", "alley", "street", "finish"}))
        << "a copy in order, with no avoid filtering";

    Random rng(3);
    // The level still has its own forced list at this point, so the result shows that the debug
    // list comes first, and that a section repeated in it is kept twice.
    const SectionList debug{forced, forced};
    EXPECT_EQ(Progression::Names(LevelGenerator::GenerateLevel(p.def, 0, 0, rng, &debug, nullptr)),
              (std::vector<std::string>{"start", "rooftops", "rooftops", "finish"}));
}

TEST(LevelGenerator, AWaveDifficultyPoolDrawsFromTheLevelsOwnPool) {
    Progression p = ThreeTiers();
    LevelDef& level = p.def.progression.levels[0];
    level.sectionPoolDefs = {p.def.progression.sectionDefs[0], p.def.progression.sectionDefs[3],
                             p.def.progression.sectionDefs[4]};
    level.waves.resize(2);
    level.waves[1].randomDiffPool = {{1, 1}};
    for (uint64_t seed = 0; seed < 20; ++seed) {
        Random rng(seed);
        const auto names =
            Progression::Names(LevelGenerator::GenerateLevel(p.def, 0, 1, rng, nullptr, nullptr));
        ASSERT_EQ(names.size(), 3u);
        EXPECT_TRUE(names[1] == "market" || names[1] == "depot") << names[1];
    }
    // A tier the level's pool lacks comes from the progression.
    level.waves[1].randomDiffPool = {{2, 1}};
    LogCapture log;
    Random rng(5);
    const SectionList list = LevelGenerator::GenerateLevel(p.def, 0, 1, rng, nullptr, nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]->difficulty, 2);
    EXPECT_EQ(log.Count(LogLevel::Debug, "No more section with diff 2"), 1);
}

TEST(LevelGenerator, PreviousSectionsAreAvoidedWhileTheTierHasOthers) {
    Progression p;
    p.Add("a", 0);
    p.Add("b", 0);
    p.Add("c", 1);
    p.Level(1);
    const SectionList avoidA{p.def.progression.sectionDefs[0]};
    for (uint64_t seed = 0; seed < 30; ++seed) {
        EXPECT_EQ(p.Generate(seed, 0, &avoidA), (std::vector<std::string>{"b"}));
    }
    // With every section of the tier avoided, the tier is refilled rather than left empty.
    const SectionList avoidBoth{p.def.progression.sectionDefs[0], p.def.progression.sectionDefs[1]};
    LogCapture log;
    const auto names = p.Generate(7, 0, &avoidBoth);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0] == "a" || names[0] == "b");
    EXPECT_EQ(log.Count(LogLevel::Debug, "No more section with diff 0"), 1);
}

TEST(LevelGenerator, BadConfigurationWarnsOrErrsAndNeverLoops) {
    {
        Progression p;
        p.Add("a", 0);
        p.Add("b", 1);
        // Difficulty 7 matches neither a nor b. Each of the two draws falls back on its own, hence
        // two warnings.
        p.Level(2, {{7, 1}});
        LogCapture log;
        const auto names = p.Generate(1);
        EXPECT_EQ(names.size(), 2u) << "a missing tier falls back to any section";
        EXPECT_EQ(log.Count(LogLevel::Warning, "No section with difficulty 7 found, referenced in level 0. "
                                               "Will use random other difficulty"),
                  2);
    }
    {
        Progression p;
        p.Level(4);
        LogCapture log;
        // The four draws log one error each and add no entry, so the result is an empty list and
        // not four nulls.
        EXPECT_TRUE(p.Generate(1).empty()) << "no section anywhere: nothing drawn";
        EXPECT_EQ(
            log.Count(LogLevel::Error, "No section to draw for level 0: the progression lists no section."),
            4);
    }
    {
        Progression p;
        p.Add("a", 0);
        // Generate still passes wave index 0, which this level no longer has.
        p.Level(1).waves.clear();
        EXPECT_EQ(p.Generate(1), (std::vector<std::string>{"a"})) << "a level without waves still draws";
    }
}

} // namespace
} // namespace horde
