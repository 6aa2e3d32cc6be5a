#pragma once
// Poses a zombie's body parts as it moves. The engine's animator plays states and times but no
// pose, so the bones are turned here, from their rest pose, every frame while the zombie is
// alive and in the full display mode (hidden and far zombies stay still):
// - legs swing about their hips and arms about their shoulders with the step, by the zombie's
//   horizontal speed (a limp shortens the right leg's swing);
// - the whole body bobs at each step and the upper body (torso, head, arms) leans forward and
//   rolls from side to side about the hips;
// - a hit throws the upper body back, fading out over a third of a second;
// - through the animator's "Attack" state the arms rise, then slam down at the blow.
//
//   gait->def = zombieDef.gait;
//   gait->AddLimb(bone, pivot, side, leg);  // pivot in the bone's parent space; side +1 / -1
//   gait->AddUpperBody(bone);               // turned with the torso about `hips`
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/zombies/ZombieDef.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine::anim {
class Animator;
}

namespace horde {

class Zombie;

class ZombieGait : public engine::Component {
public:
    engine::Handle<Zombie> zombie;
    ZombieGaitDef def;
    glm::vec3 hips{0.0f, 0.9f, 0.0f}; // the upper body's pivot, in the bones' parent space

    // `leg`: swings with `def.legSwing`, else with `def.armSwing`; `side` +1 or -1 sets the half
    // of the cycle it leads. Arms and legs are also turned by the attack and the upper body.
    void AddLimb(engine::GameObject& bone, const glm::vec3& pivot, float side, bool leg);
    // A bone of the upper body that is not a limb (torso, head).
    void AddUpperBody(engine::GameObject& bone);

    float phase() const { return phase_; }
    // 0..1 through the last attack's swing; 0 when not attacking.
    float attack() const { return attack_; }

    void LateUpdate() override;

private:
    struct Bone {
        engine::Handle<engine::GameObject> bone;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 pivot{0.0f};
        float side = 1.0f;
        enum class Kind { Leg, Arm, Upper } kind = Kind::Upper;
    };
    void Capture(engine::GameObject& bone, Bone& b);
    float AttackProgress(const engine::anim::Animator* animator) const;
    std::vector<Bone> bones_;
    float phase_ = 0.0f;
    float attack_ = 0.0f;
};

} // namespace horde
