#include "game/zombies/ZombieBodyPart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/zombies/Damageable.h"

#include <algorithm>

namespace horde {

using VARN::Damageable::Damageable;

Damageable* ZombieBodyPart::damageable() const {
    return damageable_.Get();
}

void ZombieBodyPart::Setup(engine::render::SkinnedMeshRenderer* meshBaker, int zombieTotalHp,
                           const BodyPartCommonConf& conf) {
    meshBaker_ = engine::Handle<engine::render::SkinnedMeshRenderer>::From(meshBaker);
    commonConf = conf;
    if (!restCaptured_) {
        restLocalPosition_ = transform().localPosition();
        restLocalRotation_ = transform().localRotation();
        restCaptured_ = true;
    }
    const int hp = std::max(1, static_cast<int>(localHP * static_cast<float>(zombieTotalHp)));
    // A pooled zombie is set up at every spawn: the part keeps its one health component.
    Damageable* d = damageable_.Get();
    if (d == nullptr) {
        d = gameObject().GetComponent<Damageable>();
    }
    if (d == nullptr) {
        d = gameObject().AddComponent<Damageable>(hp);
    }
    damageable_ = d->handle<Damageable>();
    d->SetInitHp(hp);
    destroyAddDamages = static_cast<int>(destroyAddDamagesRatio * static_cast<float>(zombieTotalHp));
    destroyed = false;
    gameObject().SetTag("Blood");
    dieSub_ = d->onDie.Subscribe([this](const VARN::Damageable::DamageableDieData& e) {
        if (destroyed) {
            return;
        }
        destroyed = true;
        onPartDestroyed.Invoke(*this, e.killer);
    });
}

void ZombieBodyPart::AnimMode(bool detectCollision) {
    if (engine::Collider* c = collider.Get()) {
        c->SetTrigger(true);
        c->SetEnabled(detectCollision);
    }
    if (engine::Rigidbody* rb = body.Get()) {
        rb->SetKinematic(true);
        rb->SetDetectCollisions(detectCollision);
    }
}

void ZombieBodyPart::RagdollMode(const glm::vec3& pushForce) {
    const bool alive = damageable_.Get() == nullptr || damageable_->Alive();
    if (engine::Collider* c = collider.Get()) {
        c->SetTrigger(false);
        c->SetEnabled(alive);
    }
    if (engine::Rigidbody* rb = body.Get()) {
        rb->SetKinematic(false);
        rb->SetDetectCollisions(true);
        rb->AddForce(pushForce, engine::ForceMode::Impulse);
    }
}

void ZombieBodyPart::OnReset() {
    // A ragdoll leaves its bones wherever they fell; a reused zombie stands up again.
    if (restCaptured_) {
        transform().SetLocalPosition(restLocalPosition_);
        transform().SetLocalRotation(restLocalRotation_);
    }
    destroyed = false;
}

} // namespace horde
