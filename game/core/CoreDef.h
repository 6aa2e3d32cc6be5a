#pragma once
// The run's configuration: read-only records loaded from content/ and shared by reference.
//
// Fields naming a template, a section or a goal hold the asset's name as authored; the content
// loader (ContentLoader.h) resolves them and fills the matching non-authored pointer fields
// (`...Asset`, `...Def`), reporting unknown names as load errors.
#include "game/core/ComboDef.h"
#include "game/core/DataCurve.h"
#include "game/core/GameMode.h"
#include "game/core/ScoreDef.h"
#include "game/core/SmoothBulletTimeParam.h"
#include "game/toolkit/random/RandomPool.h"
#include "game/zombies/spawning/ZombieSpawnConfig.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace horde {

class GoalBase;
struct SectionDef;

struct PlayerDef {
    std::string templateName = "Player";
    // Given to the player's combo counter at creation; empty keeps the counter's own.
    std::vector<ComboDef> comboDefs;
};
template <class V> void visit(PlayerDef& r, V& v) {
    v("template", r.templateName);
    v("comboDefs", r.comboDefs);
}

struct AiDef {
    std::string templateName = "AI";
};
template <class V> void visit(AiDef& r, V& v) {
    v("template", r.templateName);
}

struct TeamDef {
    std::string material;  // render material tinting the team's members
    glm::vec4 color{1.0f}; // that material's colour when the scene does not define it
};
template <class V> void visit(TeamDef& r, V& v) {
    v("material", r.material);
    v("color", r.color);
}

struct CoreCurrenciesDef {
    int currencyMultiplier = 1;
};
template <class V> void visit(CoreCurrenciesDef& r, V& v) {
    v("currencyMultiplier", r.currencyMultiplier);
}

using DifficultyPoolElem = VARN::Toolkit::RandomPoolElement<int>;

struct WaveDef {
    std::string forcedSection;
    std::string forcedGoal;
    std::optional<ZombieSpawnConfig> forcedSpawnConfig;
    ZombieSpawnFlowType forcedFlowType = ZombieSpawnFlowType::None;
    int zombieCount = 0;
    std::vector<ZombieWeight> zombies;
    std::vector<DifficultyPoolElem> randomDiffPool;

    // Resolved by the loader.
    const SectionDef* forcedSectionDef = nullptr;
    GoalBase* forcedGoalAsset = nullptr;
};
template <class V> void visit(WaveDef& r, V& v) {
    v("forcedSection", r.forcedSection);
    v("forcedGoal", r.forcedGoal);
    v("forcedSpawnConfig", r.forcedSpawnConfig);
    v("forcedFlowType", r.forcedFlowType);
    v("zombieCount", r.zombieCount);
    v("zombies", r.zombies);
    v("randomDiffPool", r.randomDiffPool);
}

struct LevelDef {
    int levelCount = 0;
    float zombiesHpMult = 1.0f;
    int sectionCount = 0;
    std::vector<WaveDef> waves;
    std::vector<std::string> sectionPool;
    std::vector<DifficultyPoolElem> randomDiffPool;
    std::vector<DifficultyPoolElem> randomDiffPoolAlt;
    std::vector<std::string> forcedSections;

    // Resolved by the loader.
    std::vector<const SectionDef*> sectionPoolDefs;
    std::vector<const SectionDef*> forcedSectionDefs;
};
template <class V> void visit(LevelDef& r, V& v) {
    v("levelCount", r.levelCount);
    v("zombiesHpMult", r.zombiesHpMult);
    v("sectionCount", r.sectionCount);
    v("waves", r.waves);
    v("sectionPool", r.sectionPool);
    v("randomDiffPool", r.randomDiffPool);
    v("randomDiffPoolAlt", r.randomDiffPoolAlt);
    v("forcedSections", r.forcedSections);
}

struct ProgressionDef {
    bool replaySameLevelsAfterGameOver = true;
    bool removePreviousSectionsForNextGame = false;
    ZombieSpawnConfig defaultSpawnConfig;
    ZombieSpawnFlowType defaultFlowType = ZombieSpawnFlowType::Continuous;
    std::vector<LevelDef> levels;
    std::string initialSection;
    std::string finalSection;
    std::vector<std::string> sections;
    std::vector<std::string> sectionDirs{"sections"};
    std::vector<std::string> goals;

    // Resolved by the loader.
    const SectionDef* initialSectionDef = nullptr;
    const SectionDef* finalSectionDef = nullptr;
    std::vector<const SectionDef*> sectionDefs;
    std::vector<GoalBase*> goalAssets;
};
template <class V> void visit(ProgressionDef& r, V& v) {
    v("replaySameLevelsAfterGameOver", r.replaySameLevelsAfterGameOver);
    v("removePreviousSectionsForNextGame", r.removePreviousSectionsForNextGame);
    v("defaultSpawnConfig", r.defaultSpawnConfig);
    v("defaultFlowType", r.defaultFlowType);
    v("levels", r.levels);
    v("initialSection", r.initialSection);
    v("finalSection", r.finalSection);
    v("sections", r.sections);
    v("sectionDirs", r.sectionDirs);
    v("goals", r.goals);
}

struct CoreDef {
    PlayerDef player;
    AiDef ai;
    std::vector<TeamDef> teams;
    std::vector<std::string> weapons;
    std::vector<std::string> activables;
    float sectionEndingDuration = 0.5f;
    float sectionTransitionDuration = 1.0f;
    float maxReviveDuration = 5.0f;
    SmoothBulletTimeParam bulletTimeEndWave;
    CoreCurrenciesDef currencies;
    ScoreDef score;
    std::string endWaveChestTemplate = "Chest";
    ProgressionDef progression;
    bool showHumanHand = false;

    // Level entry covering player level `index`: entry k covers the sum of the counts before it
    // up to that sum plus its own count minus one; past the end, the last entry; with no entry
    // remembered, entry 0. An empty catalogue logs an error and answers an empty level.
    const LevelDef& GetLevel(long long index) const;
    const ProgressionDef& GetProgression() const { return progression; }
};
template <class V> void visit(CoreDef& r, V& v) {
    v("player", r.player);
    v("ai", r.ai);
    v("teams", r.teams);
    v("weapons", r.weapons);
    v("activables", r.activables);
    v("sectionEndingDuration", r.sectionEndingDuration);
    v("sectionTransitionDuration", r.sectionTransitionDuration);
    v("maxReviveDuration", r.maxReviveDuration);
    v("bulletTimeEndWave", r.bulletTimeEndWave);
    v("currencies", r.currencies);
    v("score", r.score);
    v("endWaveChestTemplate", r.endWaveChestTemplate);
    v("progression", r.progression);
    v("showHumanHand", r.showHumanHand);
}

} // namespace horde
