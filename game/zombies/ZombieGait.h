#pragma once
// Swings a zombie's legs and arms as it walks. The engine's animator plays states and times but
// no pose, so the limbs are turned here about their hip or shoulder, by the zombie's horizontal
// speed, while it is alive and in the full display mode (hidden and far zombies stay still).
//
//   gait->AddLimb(bone, pivot, side);   // pivot in the bone's parent space; side +1 / -1
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace horde {

class Zombie;

class ZombieGait : public engine::Component {
public:
    engine::Handle<Zombie> zombie;
    float legSwingDegrees = 28.0f;
    float armSwingDegrees = 10.0f;
    float strideLength = 1.4f; // metres per full step cycle

    // `leg`: swings with `legSwingDegrees`, else with `armSwingDegrees`; `side` +1 or -1 sets
    // the half of the cycle it leads.
    void AddLimb(engine::GameObject& bone, const glm::vec3& pivot, float side, bool leg);
    float phase() const { return phase_; }

    void LateUpdate() override;

private:
    struct Limb {
        engine::Handle<engine::GameObject> bone;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 pivot{0.0f};
        float side = 1.0f;
        bool leg = true;
    };
    std::vector<Limb> limbs_;
    float phase_ = 0.0f;
};

} // namespace horde
