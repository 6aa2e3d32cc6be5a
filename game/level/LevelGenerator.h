#pragma once
// Draws the ordered list of section templates of one run of a level. Stateless: every call
// takes the configuration, the level index and the generator it draws from, so the same seed
// and configuration give the same list.
//
//   auto list = LevelGenerator::GenerateLevel(def, levelIdx, waveIdx, rng, forced, previous);
//
// The list is [initialSection?] + middle + [finalSection?]. The middle is, by the first rule
// that applies: the wave's forced section; one section of the level's pool with a tier drawn
// from the wave's pool; a copy of the level's forced sections; else one drawn section per
// position between the initial and final ones, with tiers from the level's pool (its alternate
// pool at odd positions when it has one), without repeating a template of a tier until all of
// that tier were used, and keeping `sectionsToAvoid` out while other choices exist.
//
// Bad configuration never loops or crashes: a tier with no section anywhere logs a warning and
// any section of the progression is drawn; a progression with no section at all logs an error
// and the position is left out, so the list may come back shorter (or empty).
#include "game/core/CoreDef.h"
#include "game/toolkit/random/Random.h"

#include <vector>

namespace horde {

struct SectionDef;
using SectionList = std::vector<const SectionDef*>;

namespace LevelGenerator {

// The full list. An empty or null `forceLevel` draws the middle; `previousSections` (may be
// null) are kept out of the draw.
SectionList GenerateLevel(const CoreDef& def, long long levelIdx, int waveIdx, VARN::Toolkit::Random& random,
                          const SectionList* forceLevel, const SectionList* previousSections);

// The middle part only (no initial or final section).
SectionList GetLevelSectionList(const CoreDef& def, long long levelIdx, int waveIdx,
                                VARN::Toolkit::Random& random, const SectionList* sectionsToAvoid);

// One section for position `index`, taken out of `currentSectionsPool` (refilled from the
// progression when its tier ran out). Null, with an error, when the progression has none.
const SectionDef* DrawSection(const LevelDef& level, const CoreDef& coreDef, int index, long long levelIdx,
                              SectionList& currentSectionsPool, VARN::Toolkit::Random& random);

// One section for the wave's own tier pool, drawn from `currentSectionsPool` without removing
// it. Null, with an error, when the progression has none.
const SectionDef* DrawSectionForWave(const LevelDef& level, const CoreDef& coreDef, long long levelIdx,
                                     int waveIdx, SectionList& currentSectionsPool,
                                     VARN::Toolkit::Random& random);

} // namespace LevelGenerator
} // namespace horde
