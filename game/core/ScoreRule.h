#pragma once
// The scoring rule of a run, shared by the score as it is earned (KillScorer) and by the stars'
// maximum (StarsManager), so that the stars measure the same thing the player earns.
//
//   ScoreRule rule(def.score, ZombieScoreInfos(content.zombies));
//   rule.KillPoints("Walker");                  // the kind's scoreValue (or the default)
//   rule.ComboMultiplier(5);                    // 1 + comboStep x 4, at most comboMaxMultiplier
//   rule.Points(2.0f, 5, upgrade, level.zombiesHpMult);   // one deed, every multiplier applied
//   rule.FlawlessScore(level, upgrade);         // what a flawless run of the level scores
//
// A deed is a kill (its kind's points), a head shot off (headshotBonus) or an arm or leg shot
// off (dismemberBonus). Its points are multiplied by the running combo, the score-multiplier
// upgrade and the level's zombie toughness (its zombiesHpMult: tougher zombies are worth more).
//
// A flawless run kills every zombie of every wave with its head shot off (for the kinds whose
// head can break) without ever breaking the combo: each kill comes after one hit on the head,
// so the combo stands at 2i at the i-th kill of a wave. The zombie mix of a wave is its
// weights' expectation. Dismemberments are left out: shooting limbs off is a bonus above it.
#include "game/core/ScoreDef.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace horde {

struct LevelDef;
struct WaveDef;
struct ZombieLibrary;

// What scoring needs of a zombie kind.
struct ZombieScoreInfo {
    std::optional<float> scoreValue; // unset: the score's default
    bool headCanBreak = false;       // a head that can be shot off (a headshot bonus is possible)
};

// The kinds of a zombie library, by name.
std::map<std::string, ZombieScoreInfo> ZombieScoreInfos(const ZombieLibrary& library);

class ScoreRule {
public:
    ScoreRule() = default;
    ScoreRule(const ScoreDef& def, std::map<std::string, ZombieScoreInfo> kinds);

    const ScoreDef& def() const { return def_; }

    // The kind's scoreValue; a kind without one (or unknown) scores defaultKillPoints and warns
    // once per kind.
    float KillPoints(const std::string& kind) const;
    // 1 below a count of 2; then 1 + comboStep x (count - 1), capped at comboMaxMultiplier.
    float ComboMultiplier(int comboCount) const;
    // `points` x combo x upgrade x level multipliers; never negative.
    double Points(float points, int comboCount, float upgradeMultiplier, float levelMultiplier) const;
    // Kills a wave asks for: its goal's kill target when it has one below the wave's count, else
    // the wave's zombie count.
    static int WaveKills(const WaveDef& wave);
    // The score of a flawless run of `level` (see above).
    double FlawlessScore(const LevelDef& level, float upgradeMultiplier) const;

    // A multiplier as scoring uses it: a negative or non-finite value is refused with a warning
    // naming `what`, and 1 is used instead.
    static float CheckedMultiplier(float multiplier, const std::string& what);

private:
    ScoreDef def_;
    std::map<std::string, ZombieScoreInfo> kinds_;
    mutable std::set<std::string> warnedKinds_;
};

} // namespace horde
