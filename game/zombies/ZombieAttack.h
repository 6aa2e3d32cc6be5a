#pragma once
// A zombie's blow: when its target is within reach and the cooldown allows, it starts an
// attack (onAttackStart: the zombie plays its attack animation) and, `attackHitDelay` game
// seconds later, the target takes `damage`. A hit on the zombie cancels a blow in progress and
// restarts the cooldown.
//
//   attack->Setup(target);   // a target with a Damageable on its own node is forced; otherwise
//                            // targets are searched within attackDistance on targetLayer
//   attack->CancelAttack();
//
// Each attack plays one of `sfxZombieAttacks` once on `audioZombieAttacks` at a random pitch
// in [0.75, 1.2]; a landed hit shakes the camera from the zombie's direction. Waits and the
// cooldown are game time, so bullet time stretches them.
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/SequenceRunner.h"
#include "game/toolkit/pooling/PooledObjectListener.h"

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Collider;
namespace audio {
class AudioSource;
}
namespace camera {
class ImpulseSource;
}
} // namespace engine

namespace VARN::Damageable {
class Damageable;
}

namespace horde {

class ZombieAttack : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    int damage = 1;
    float attackDistance = 3.0f;
    float attackHitDelay = 1.0f;
    glm::vec2 attackCooldown{0.5f, 1.0f};
    engine::LayerMask targetLayer = engine::kNoLayers;
    engine::Handle<engine::camera::ImpulseSource> impulseSource; // camera shake of a landed hit
    std::vector<engine::audio::AudioClipPtr> sfxZombieAttacks;
    engine::Handle<engine::audio::AudioSource> audioZombieAttacks;
    bool canAttack = true;

    engine::Event<> onAttackStart;

    void Setup(engine::GameObject* target);
    void CancelAttack();
    // First collider within attackDistance on targetLayer; its node in `node`.
    bool CheckForTarget(engine::GameObject*& node);
    void TryAttack();
    float GetNextAttackCooldown();
    // One shake impulse along -0.065 x the normalised direction (none for a zero direction);
    // the other arguments are not used.
    void ShakeTarget(const glm::vec3& direction, float amplitude, float frequency, float duration);

    VARN::Damageable::Damageable* targetDamageable() const { return targetDamageable_.Get(); }
    bool attacking() const { return attackRoutine_.value != 0; }
    double nextAttackTime() const { return nextAttackTime_; }

    void Awake() override;
    void Update() override;
    void OnReset() override;

private:
    // The template's `canAttack`, taken at the first hand-out and restored at every reuse.
    bool authoredCanAttack_ = true;
    bool authoredTaken_ = false;
    engine::Task AttackSequence();
    void PlayAttackSound();

    engine::Handle<VARN::Damageable::Damageable> ownDamageable_;
    engine::Handle<VARN::Damageable::Damageable> targetDamageable_;
    engine::Handle<engine::GameObject> forcedTargetTransorm_;
    engine::Handle<VARN::Damageable::Damageable> forcedTargetDamageable_;
    double nextAttackTime_ = 0.0;
    engine::SequenceId attackRoutine_{};
    std::array<engine::Collider*, 8> overlap_{};
};

} // namespace horde
