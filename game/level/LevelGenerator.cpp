#include "game/level/LevelGenerator.h"

#include "engine/log/Log.h"
#include "game/level/SectionDef.h"
#include "game/toolkit/random/RandomExtensions.h"
#include "game/toolkit/random/RandomPool.h"

#include <algorithm>

namespace horde::LevelGenerator {

using VARN::Toolkit::Random;

namespace {

const WaveDef* WaveAt(const LevelDef& level, int waveIdx) {
    if (waveIdx < 0 || waveIdx >= static_cast<int>(level.waves.size())) {
        return nullptr;
    }
    return &level.waves[static_cast<size_t>(waveIdx)];
}

void AppendTier(const SectionList& from, int diff, SectionList& out) {
    for (const SectionDef* s : from) {
        if (s != nullptr && s->difficulty == diff) {
            out.push_back(s);
        }
    }
}

// Candidates of tier `diff` in `pool`, refilling `pool` from the progression when the tier ran
// out there, and falling back to every section of the progression when the tier exists nowhere.
// `candidates` is the caller's buffer, cleared first.
void Candidates(const CoreDef& coreDef, long long levelIdx, int diff, SectionList& pool,
                SectionList& candidates) {
    candidates.clear();
    AppendTier(pool, diff, candidates);
    if (!candidates.empty()) {
        return;
    }
    engine::Log::Debug("No more section with diff " + std::to_string(diff));
    const SectionList& all = coreDef.progression.sectionDefs;
    AppendTier(all, diff, candidates);
    if (!candidates.empty()) {
        pool.insert(pool.end(), candidates.begin(), candidates.end());
        return;
    }
    engine::Log::Warning("No section with difficulty " + std::to_string(diff) +
                         " found, referenced in level " + std::to_string(levelIdx) +
                         ". Will use random other difficulty");
    for (const SectionDef* s : all) {
        if (s != nullptr) {
            candidates.push_back(s);
        }
    }
}

const SectionDef* Pick(const SectionList& candidates, long long levelIdx, Random& random) {
    if (candidates.empty()) {
        engine::Log::Error("No section to draw for level " + std::to_string(levelIdx) +
                           ": the progression lists no section.");
        return nullptr;
    }
    const int idx =
        VARN::Toolkit::RandomExtensions::MinMax(random, 0, static_cast<int>(candidates.size()) - 1);
    return candidates[static_cast<size_t>(idx)];
}

} // namespace

const SectionDef* DrawSection(const LevelDef& level, const CoreDef& coreDef, int index, long long levelIdx,
                              SectionList& currentSectionsPool, Random& random) {
    const auto& diffPool =
        !level.randomDiffPoolAlt.empty() && index % 2 == 1 ? level.randomDiffPoolAlt : level.randomDiffPool;
    const int diff = VARN::Toolkit::RandomPoolUtils::DrawElementFromPool(random, diffPool);
    SectionList candidates;
    candidates.reserve(currentSectionsPool.size() + coreDef.progression.sectionDefs.size());
    Candidates(coreDef, levelIdx, diff, currentSectionsPool, candidates);
    const SectionDef* pick = Pick(candidates, levelIdx, random);
    auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), pick);
    if (pick != nullptr && it != currentSectionsPool.end()) {
        currentSectionsPool.erase(it);
    }
    return pick;
}

const SectionDef* DrawSectionForWave(const LevelDef& level, const CoreDef& coreDef, long long levelIdx,
                                     int waveIdx, SectionList& currentSectionsPool, Random& random) {
    const WaveDef* wave = WaveAt(level, waveIdx);
    if (wave == nullptr) {
        engine::Log::Error("DrawSectionForWave: level " + std::to_string(levelIdx) + " has no wave " +
                           std::to_string(waveIdx) + ".");
        return nullptr;
    }
    const int diff = VARN::Toolkit::RandomPoolUtils::DrawElementFromPool(random, wave->randomDiffPool);
    SectionList candidates;
    candidates.reserve(currentSectionsPool.size() + coreDef.progression.sectionDefs.size());
    Candidates(coreDef, levelIdx, diff, currentSectionsPool, candidates);
    return Pick(candidates, levelIdx, random);
}

SectionList GetLevelSectionList(const CoreDef& def, long long levelIdx, int waveIdx, Random& random,
                                const SectionList* sectionsToAvoid) {
    const LevelDef& level = def.GetLevel(levelIdx);
    const ProgressionDef& prog = def.progression;
    SectionList out;
    if (const WaveDef* wave = WaveAt(level, waveIdx)) {
        if (wave->forcedSectionDef != nullptr) {
            out.push_back(wave->forcedSectionDef);
            return out;
        }
        if (!wave->randomDiffPool.empty()) {
            // The level's pool is read-only configuration: refills go to this copy.
            SectionList pool = level.sectionPoolDefs;
            if (const SectionDef* s = DrawSectionForWave(level, def, levelIdx, waveIdx, pool, random)) {
                out.push_back(s);
            }
            return out;
        }
    }
    if (!level.forcedSectionDefs.empty()) {
        return level.forcedSectionDefs;
    }
    SectionList pool;
    pool.reserve(prog.sectionDefs.size() * 2);
    for (const SectionDef* s : prog.sectionDefs) {
        if (sectionsToAvoid == nullptr ||
            std::find(sectionsToAvoid->begin(), sectionsToAvoid->end(), s) == sectionsToAvoid->end()) {
            pool.push_back(s);
        }
    }
    const int first = prog.initialSectionDef != nullptr ? 1 : 0;
    const int last = prog.finalSectionDef != nullptr ? level.sectionCount - 1 : level.sectionCount;
    for (int index = first; index < last; ++index) {
        if (const SectionDef* s = DrawSection(level, def, index, levelIdx, pool, random)) {
            out.push_back(s);
        }
    }
    return out;
}

SectionList GenerateLevel(const CoreDef& def, long long levelIdx, int waveIdx, Random& random,
                          const SectionList* forceLevel, const SectionList* previousSections) {
    SectionList out;
    const ProgressionDef& prog = def.progression;
    if (prog.initialSectionDef != nullptr) {
        out.push_back(prog.initialSectionDef);
    }
    if (forceLevel != nullptr && !forceLevel->empty()) {
        out.insert(out.end(), forceLevel->begin(), forceLevel->end());
    } else {
        const SectionList middle = GetLevelSectionList(def, levelIdx, waveIdx, random, previousSections);
        out.insert(out.end(), middle.begin(), middle.end());
    }
    if (prog.finalSectionDef != nullptr) {
        out.push_back(prog.finalSectionDef);
    }
    return out;
}

} // namespace horde::LevelGenerator
