#pragma once
// One weighted entry of a wave's zombie list: a zombie template and its relative weight.
#include <string>
#include <vector>

namespace horde {

struct ZombieWeight {
    std::string zombieTemplate; // name of a zombie template of the content
    float weight = 1.0f;        // relative, not normalised
};

template <class V> void visit(ZombieWeight& r, V& v) {
    v("zombieTemplate", r.zombieTemplate);
    v("weight", r.weight);
}

// The weighted draw of the spawner, given a uniform value r in [0, 1]: walks the list in order
// with a running sum of the weights and answers the first index whose running sum reaches
// total x r; the last index when floating-point error leaves none. Returns -1 for an empty list
// or when no weight is positive (nothing can be drawn).
int PickZombieWeight(const std::vector<ZombieWeight>& weights, float r);

} // namespace horde
