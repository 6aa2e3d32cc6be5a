#pragma once
// Turns a score into stars with the thresholds of the level being played.
//
//   stars->Setup(core);                 // at warm-up: thresholds and maximum score
//   int n = stars->GetStarsCount(60);   // thresholds 0.3, 0.6, 0.9 of 100 -> 2
//
// The thresholds are fractions of the maximum score, taken from the last section of the
// generated level. A list out of order is sorted and NaN entries dropped, with a warning.
// The maximum is what a flawless run of the level would score by the run's own scoring rule
// (ScoreRule::FlawlessScore), so that 3 stars need a clean run and a sloppy win earns 1.
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace horde {

class CoreController;
class ScoreRule;
class Section;

class StarsManager : public engine::Component {
public:
    // Current value of the upgradable score multiplier; the run's score uses it too.
    float scoreMultiplier = 1.0f;
    // Where Setup reads the multiplier from (the score-multiplier upgrade); without one, or
    // when it has no value, `scoreMultiplier` is kept as it is. A negative or non-finite value
    // is refused with a warning and 1 is used.
    std::function<std::optional<float>()> scoreMultiplierSource;
    // The run's scoring rule (must outlive this component); without one maxScore stays 0.
    const ScoreRule* scoreRule = nullptr;
    int maxScore = 0;

    // Reads the multiplier from its source, then remembers the core and its section's
    // thresholds; maxScore = (int) scoreRule->FlawlessScore(the core's level, scoreMultiplier).
    // Without a section the thresholds are empty and maxScore 0.
    void Setup(CoreController& core);

    // maxScore, or 1 when it is 0.
    int GetMaxScore() const;
    // Index of the first threshold that score / GetMaxScore() does not reach; the number of
    // thresholds when it reaches them all (0 without thresholds).
    int GetStarsCount(int64_t score) const;

    CoreController* core() const { return core_; }
    const std::vector<float>& starsRatios() const { return ratios_; }

    // The thresholds as they will be used: NaN entries dropped, sorted ascending. Warns with
    // `where` when it had to change anything.
    static std::vector<float> CheckedRatios(const std::vector<float>& ratios, const std::string& where);

private:
    CoreController* core_ = nullptr;
    std::vector<float> ratios_;
};

} // namespace horde
