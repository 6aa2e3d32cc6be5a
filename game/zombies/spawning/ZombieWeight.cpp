#include "game/zombies/spawning/ZombieWeight.h"

namespace horde {

int PickZombieWeight(const std::vector<ZombieWeight>& weights, float r) {
    if (weights.empty()) {
        return -1;
    }
    float total = 0.0f;
    bool anyPositive = false;
    for (const ZombieWeight& w : weights) {
        total += w.weight;
        anyPositive = anyPositive || w.weight > 0.0f;
    }
    // With no positive weight the walk would hand out the first entry for every draw, which
    // would spawn a template the author switched off; nothing is drawn instead.
    if (!anyPositive) {
        return -1;
    }
    const float threshold = total * r;
    float running = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i].weight;
        if (threshold <= running) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(weights.size()) - 1;
}

} // namespace horde
