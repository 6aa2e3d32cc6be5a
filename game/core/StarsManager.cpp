#include "game/core/StarsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreController.h"
#include "game/core/ScoreRule.h"
#include "game/level/Section.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace horde {

std::vector<float> StarsManager::CheckedRatios(const std::vector<float>& ratios, const std::string& where) {
    std::vector<float> out;
    out.reserve(ratios.size());
    for (float r : ratios) {
        // NaN entries go before the sort, because NaN has no order under < and would break
        // std::sort.
        if (std::isnan(r)) {
            engine::Log::Warning("Stars: a NaN threshold of " + where + " is ignored.");
            continue;
        }
        out.push_back(r);
    }
    if (!std::is_sorted(out.begin(), out.end())) {
        engine::Log::Warning("Stars: the thresholds of " + where + " are out of order; they are sorted.");
        std::sort(out.begin(), out.end());
    }
    return out;
}

void StarsManager::Setup(CoreController& core) {
    if (scoreMultiplierSource) {
        if (const std::optional<float> v = scoreMultiplierSource()) {
            scoreMultiplier = ScoreRule::CheckedMultiplier(*v, "the score multiplier upgrade");
        }
    }
    core_ = &core;
    ratios_.clear();
    maxScore = 0;
    // A single-section level: its only section is also its last.
    Section* last = core.CurrentSection();
    if (last == nullptr) {
        return;
    }
    ratios_ = CheckedRatios(last->starsRatios, "section " + last->gameObject().name());
    scoreMultiplier = ScoreRule::CheckedMultiplier(scoreMultiplier, "the score multiplier");
    if (scoreRule != nullptr) {
        const double flawless = scoreRule->FlawlessScore(core.CurrentLevelDef(), scoreMultiplier);
        maxScore = static_cast<int>(std::clamp(flawless, 0.0, 2147483647.0));
    }
}

int StarsManager::GetMaxScore() const {
    // Keeps the division in GetStarsCount away from zero.
    return maxScore == 0 ? 1 : maxScore;
}

int StarsManager::GetStarsCount(int64_t score) const {
    const float r = static_cast<float>(score) / static_cast<float>(GetMaxScore());
    for (size_t i = 0; i < ratios_.size(); ++i) {
        // A ratio equal to a threshold counts as reached. With thresholds 0.3, 0.6, 0.9 and a
        // maximum of 100, a score of 59 stops at index 1 and gives one star.
        if (r < ratios_[i]) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(ratios_.size());
}

} // namespace horde
