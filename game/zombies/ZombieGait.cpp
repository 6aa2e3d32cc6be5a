/*
 * Swings registered limbs about their pivots with a sine whose phase advances with horizontal
 * speed. AddLimb records a bone's rest pose, and LateUpdate rebuilds the pose from that record
 * instead of the previous frame's, so rounding does not build up.
 */
#include "game/zombies/ZombieGait.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/zombies/Zombie.h"

#include <algorithm>
#include <cmath>

namespace horde {

void ZombieGait::AddLimb(engine::GameObject& bone, const glm::vec3& pivot, float side, bool leg) {
    Limb l;
    l.bone = bone.handle();
    // The pose at this moment becomes the rest pose, so add a limb before it has been swung.
    l.restPosition = bone.transform().localPosition();
    l.restRotation = bone.transform().localRotation();
    l.pivot = pivot;
    l.side = side;
    l.leg = leg;
    limbs_.push_back(l);
}

void ZombieGait::LateUpdate() {
    const Zombie* z = zombie.Get();
    if (z == nullptr || z->IsDead() || z->displayMode() != ZombieDisplayMode::Full) {
        return;
    }
    const engine::Rigidbody* rb = z->mainBody.Get();
    const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.0f);
    const float speed = glm::length(glm::vec2(v.x, v.z));
    const float dt = scene().clock().deltaTime();
    // At 1.4 m/s with a stride of 1.4 the phase gains one full turn per second. The 0.1 floor
    // prevents a division by zero.
    phase_ = std::fmod(phase_ + speed / std::max(strideLength, 0.1f) * dt * 6.2831853f, 6.2831853f);
    // Standing still lets the limbs settle back to their rest pose.
    const float amount = std::clamp(speed, 0.0f, 1.0f);
    const float s = std::sin(phase_);
    for (const Limb& l : limbs_) {
        engine::GameObject* bone = l.bone.Get();
        if (bone == nullptr) {
            continue;
        }
        // Arms take the opposite sign, so an arm and a leg with the same side swing against each
        // other: at full swing +28 and -10 degrees by default.
        const float swing = (l.leg ? legSwingDegrees : -armSwingDegrees) * l.side * s * amount;
        const glm::quat r = glm::angleAxis(glm::radians(swing), glm::vec3(1.0f, 0.0f, 0.0f));
        // Turning the offset from the pivot keeps the joint in place while the bone moves around
        // it.
        bone->transform().SetLocalPosition(l.pivot + r * (l.restPosition - l.pivot));
        bone->transform().SetLocalRotation(r * l.restRotation);
    }
}

} // namespace horde
