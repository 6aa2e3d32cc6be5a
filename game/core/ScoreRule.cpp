#include "game/core/ScoreRule.h"

#include "engine/log/Log.h"
#include "game/core/CoreDef.h"
#include "game/core/goals/GoalBase.h"
#include "game/zombies/ZombieBuilder.h"
#include "game/zombies/ZombieContent.h"

#include <algorithm>
#include <cmath>

namespace horde {

std::map<std::string, ZombieScoreInfo> ZombieScoreInfos(const ZombieLibrary& library) {
    std::map<std::string, ZombieScoreInfo> out;
    for (const auto& builder : library.builders) {
        const ZombieDef& def = builder->def();
        ZombieScoreInfo info;
        info.scoreValue = def.scoreValue;
        info.headCanBreak =
            std::any_of(def.bodyParts.begin(), def.bodyParts.end(), [](const ZombieBodyPartDef& p) {
                return p.type == ZombieBodyPartType::HEAD && p.breaksOff;
            });
        out[def.name] = info;
    }
    return out;
}

ScoreRule::ScoreRule(const ScoreDef& def, std::map<std::string, ZombieScoreInfo> kinds)
    : def_(def), kinds_(std::move(kinds)) {}

float ScoreRule::KillPoints(const std::string& kind) const {
    auto it = kinds_.find(kind);
    if (it != kinds_.end() && it->second.scoreValue) {
        return *it->second.scoreValue;
    }
    if (warnedKinds_.insert(kind).second) {
        engine::Log::Warning("Score: zombie kind \"" + kind + "\" has no scoreValue; its kills score " +
                             std::to_string(def_.defaultKillPoints) + " points");
    }
    return def_.defaultKillPoints;
}

float ScoreRule::ComboMultiplier(int comboCount) const {
    if (comboCount < 2) {
        return 1.0f;
    }
    const float cap = std::max(1.0f, def_.comboMaxMultiplier);
    return std::clamp(1.0f + def_.comboStep * static_cast<float>(comboCount - 1), 1.0f, cap);
}

double ScoreRule::Points(float points, int comboCount, float upgradeMultiplier, float levelMultiplier) const {
    const double p =
        static_cast<double>(points) * ComboMultiplier(comboCount) * upgradeMultiplier * levelMultiplier;
    return std::isfinite(p) && p > 0.0 ? p : 0.0;
}

int ScoreRule::WaveKills(const WaveDef& wave) {
    const int count = std::max(wave.zombieCount, 0);
    if (const auto* kills = dynamic_cast<const GoalKillCount*>(wave.forcedGoalAsset)) {
        if (kills->countTarget > 0 && kills->countTarget < count) {
            return kills->countTarget;
        }
    }
    return count;
}

double ScoreRule::FlawlessScore(const LevelDef& level, float upgradeMultiplier) const {
    const float levelMult = CheckedMultiplier(level.zombiesHpMult, "the level's zombiesHpMult");
    double total = 0.0;
    for (const WaveDef& wave : level.waves) {
        double weights = 0.0, weighted = 0.0;
        for (const ZombieWeight& w : wave.zombies) {
            if (!(w.weight > 0.0f) || !std::isfinite(w.weight)) {
                continue;
            }
            auto it = kinds_.find(w.zombieTemplate);
            const bool head = it != kinds_.end() && it->second.headCanBreak;
            weights += w.weight;
            weighted += w.weight * (KillPoints(w.zombieTemplate) + (head ? def_.headshotBonus : 0.0f));
        }
        if (weights <= 0.0) {
            continue;
        }
        const double perZombie = weighted / weights;
        const int kills = WaveKills(wave);
        for (int i = 1; i <= kills; ++i) {
            total += perZombie * ComboMultiplier(2 * i);
        }
    }
    const double score = total * upgradeMultiplier * levelMult;
    return std::isfinite(score) && score > 0.0 ? score : 0.0;
}

float ScoreRule::CheckedMultiplier(float multiplier, const std::string& what) {
    if (std::isfinite(multiplier) && multiplier >= 0.0f) {
        return multiplier;
    }
    engine::Log::Warning("Score: " + what + " (" + std::to_string(multiplier) +
                         ") is not a usable multiplier; 1 is used");
    return 1.0f;
}

} // namespace horde
