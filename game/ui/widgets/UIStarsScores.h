#pragma once
// A stars display: one star per threshold of the level's last section, lit by the score, with
// an optional gauge and "score/max" counter.
//
//   stars->ShowForCurrentLevel(core);      // thresholds and maximum of the level being played
//   stars->UpdateScore(true, 140);         // lights the stars reached, animating the change
//   stars->ShowForLevel(3, savedStars);    // a finished level (saga map buttons)
//
// Star i stands for trunc(ratio_i x max); with `handlePositions` it sits at that fraction of
// the gauge's width. The maximum is never below 1.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/toolkit/ui/UIIncrementableGauge.h"
#include "game/ui/widgets/UIStar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace horde {

class CoreController;

class UIStarsScores : public engine::Component {
public:
    bool handlePositions = false;
    std::vector<engine::data::ComponentRef<UIStar>> stars;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableGauge> scoreGauge;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> scoreCounter;
    std::string scoreCounterFormat = "{0}/{1}";

    void ShowForCurrentLevel(CoreController& core);
    // The same from explicit thresholds and maximum (what the core's stars manager holds).
    void ShowFor(const std::vector<float>& ratios, int64_t maxScore);
    void UpdateScore(bool showChange, int64_t score);
    // The run's current score.
    void UpdateScore(bool showChange);
    // Lights the first `starsCount` stars; scores, gauge and counter are not touched.
    void ShowForLevel(int starsCount, bool showChange);
    // Stars reached by `score`: the thresholds, in order, that score / max reaches.
    int GetStarsCount(int64_t score) const;

    int64_t currentMaxScore() const { return currentMaxScore_; }

private:
    CoreController* core_ = nullptr;
    std::vector<float> ratios_;
    int64_t currentMaxScore_ = 1;
};

template <class V> void visit(UIStarsScores& r, V& v) {
    v("handlePositions", r.handlePositions);
    v("stars", r.stars);
    v("scoreGauge", r.scoreGauge);
    v("scoreCounter", r.scoreCounter);
    v("scoreCounterFormat", r.scoreCounterFormat);
}

} // namespace horde
