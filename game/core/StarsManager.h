#pragma once
// Turns a score into stars with the thresholds of the level being played.
//
//   stars->Setup(core);                 // at warm-up: thresholds and maximum score
//   int n = stars->GetStarsCount(60);   // thresholds 0.3, 0.6, 0.9 of 100 -> 2
//
// The thresholds are fractions of the maximum score, taken from the last section of the
// generated level. A list out of order is sorted and NaN entries dropped, with a warning.
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace horde {

class CoreController;
class Section;

class StarsManager : public engine::Component {
public:
    // Current value of the upgradable score multiplier.
    float scoreMultiplier = 1.0f;
    // Where Setup reads the multiplier from (the score-multiplier upgrade); without one, or
    // when it has no value, `scoreMultiplier` is kept as it is.
    std::function<std::optional<float>()> scoreMultiplierSource;
    int maxScore = 0;

    // Reads the multiplier from its source, then remembers the core and its section's thresholds; maxScore =
    // the sum over the level's sections of (int)(scoreMultiplier x shooting targets in the section). Without
    // a section the thresholds are empty and maxScore 0.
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
    static int CountShootingTargets(const Section& section);

    CoreController* core_ = nullptr;
    std::vector<float> ratios_;
};

} // namespace horde
