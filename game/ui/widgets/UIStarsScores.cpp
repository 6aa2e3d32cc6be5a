/*
 * Turns a score into lit stars, a gauge level and a counter value. ShowFor stores the thresholds
 * and maximum, prepares the stars and resets the display to score 0, so it has to come before
 * UpdateScore for the fractions to be right. ShowForCurrentLevel also remembers the core, from
 * which the one-argument UpdateScore reads the running score.
 */
#include "game/ui/widgets/UIStarsScores.h"

#include "game/core/CoreController.h"
#include "game/core/ScoreController.h"
#include "game/core/StarsManager.h"
#include "game/toolkit/ui/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace horde {

namespace {
// The score a threshold stands for. Ratios are floats (0.9f x 200 = 179.99998), so the product
// is truncated with a small tolerance: 0.9 of 200 is 180.
int64_t ThresholdScore(float ratio, int64_t maxScore) {
    return static_cast<int64_t>(
        std::floor(static_cast<double>(ratio) * static_cast<double>(maxScore) + 1e-3));
}
} // namespace

void UIStarsScores::ShowForCurrentLevel(CoreController& core) {
    core_ = &core;
    if (core.starsManager) {
        ShowFor(core.starsManager->starsRatios(), core.starsManager->maxScore);
    } else {
        // With no stars manager there are no thresholds, so the reset in ShowFor turns every star
        // off.
        ShowFor({}, 1);
    }
}

void UIStarsScores::ShowFor(const std::vector<float>& ratios, int64_t maxScore) {
    ratios_ = ratios;
    // Kept at 1 or more because scores are divided by it.
    currentMaxScore_ = std::max<int64_t>(1, maxScore);
    const size_t n = std::min(ratios_.size(), stars.size());
    for (size_t i = 0; i < n; ++i) {
        UIStar* star = stars[i].get();
        if (!star) {
            continue;
        }
        const float r = ratios_[i];
        star->Setup(static_cast<int>(ThresholdScore(r, currentMaxScore_)), r);
        if (handlePositions) {
            // rect() is filled in the star's Awake; until then the star is left where it is. Only
            // the horizontal anchors move, so a ratio of 0.6 puts it at 60% of its parent's width.
            if (engine::ui::RectTransform* rt = star->rect()) {
                rt->anchorMin.x = r;
                rt->anchorMax.x = r;
                rt->anchoredPosition = glm::vec2(0.0f);
            }
        }
    }
    if (auto* c = scoreCounter.get()) {
        // Passing "{0}" as its own replacement keeps that slot for the counter: with a maximum of
        // 200, "{0}/{1}" becomes "{0}/200".
        c->strFormat =
            VARN::Toolkit::UI::FormatIndexed(scoreCounterFormat, {"{0}", std::to_string(currentMaxScore_)});
    }
    UpdateScore(false, 0);
}

// Stops at the first threshold not reached, so the ratios must ascend: with 0.3, 0.6 and 0.9, a
// score of 140 out of 200 gives 0.7 and two stars. The division is in float like the thresholds,
// so 60 of 200 equals 0.3f and counts; a double 0.3 would fall just short of it.
int UIStarsScores::GetStarsCount(int64_t score) const {
    // The score as a fraction of the maximum, against each threshold in order.
    const float r = static_cast<float>(score) / static_cast<float>(currentMaxScore_);
    int n = 0;
    while (n < static_cast<int>(ratios_.size()) && r >= ratios_[static_cast<size_t>(n)]) {
        ++n;
    }
    return n;
}

void UIStarsScores::UpdateScore(bool showChange, int64_t score) {
    const int n = GetStarsCount(score);
    for (size_t i = 0; i < stars.size(); ++i) {
        if (UIStar* star = stars[i].get()) {
            // Stars beyond the number of thresholds are never below n, so they stay off.
            star->SetOn(static_cast<int>(i) < n, showChange);
        }
    }
    const float ratio =
        static_cast<float>(static_cast<double>(score) / static_cast<double>(currentMaxScore_));
    if (showChange) {
        if (auto* c = scoreCounter.get()) {
            c->SetTargetValue(score);
        }
        if (auto* g = scoreGauge.get()) {
            g->SetTargetValue(ratio, 0);
        }
    } else {
        if (auto* g = scoreGauge.get()) {
            g->QuickResetToLevel(0, ratio);
        }
        if (auto* c = scoreCounter.get()) {
            c->Init(score);
        }
    }
}

void UIStarsScores::UpdateScore(bool showChange) {
    // Counts as 0 until ShowForCurrentLevel has set the core, or while the core has no score
    // controller.
    const int64_t score = core_ && core_->scoreController ? core_->scoreController->Score() : 0;
    UpdateScore(showChange, score);
}

void UIStarsScores::ShowForLevel(int starsCount, bool showChange) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (UIStar* star = stars[i].get()) {
            star->SetOn(static_cast<int>(i) < starsCount, showChange);
        }
    }
}

} // namespace horde
