#pragma once
// Star thresholds of the level being played, set up at each warm-up.
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace horde {

class CoreController;

class StarsManager : public engine::Component {
public:
    // Remembers the core and takes the thresholds of the current section. With no shooting
    // targets in the sections the maximum score stays 0.
    void Setup(CoreController& core);

    CoreController* core() const { return core_; }
    const std::vector<float>& starsRatios() const { return ratios_; }
    int64_t maxScore() const { return maxScore_; }

private:
    CoreController* core_ = nullptr;
    std::vector<float> ratios_;
    int64_t maxScore_ = 0;
};

} // namespace horde
