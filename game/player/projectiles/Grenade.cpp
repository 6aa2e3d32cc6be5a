/*
 * Runs the fuse as a timed sequence. Setup and Throw go through StartFuse, which replaces a
 * running fuse; when the delay ends, the sequence calls Detonate, which sets off the Explosion
 * that GetExplosion finds.
 */
#include "game/player/projectiles/Grenade.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Task.h"
#include "game/player/projectiles/Explosion.h"

namespace horde {

struct GrenadeFuse {
    static engine::Task Run(Grenade* g, float delay) {
        co_await engine::WaitSeconds(delay);
        // Cleared before detonating, so code reached from the explosion does not take this fuse
        // for a running one.
        g->fuse_ = {};
        g->Detonate();
    }
};

Explosion* Grenade::GetExplosion() const {
    if (Explosion* e = explosion.get()) {
        return e;
    }
    return gameObject().GetComponent<Explosion>();
}

void Grenade::Setup(int damages) {
    if (Explosion* e = GetExplosion()) {
        e->maxDamages = damages;
    }
    // Hidden grenades (the usual case: the effect hides it at once) start no fuse here.
    if (isActiveAndEnabled()) {
        StartFuse();
    }
}

void Grenade::Throw(const glm::vec3& direction) {
    // The fuse starts even when the base finds no rigid body and only detaches the object.
    Throwable::Throw(direction);
    StartFuse();
}

bool Grenade::fuseRunning() const {
    return scene().sequences().IsRunning(fuse_);
}

void Grenade::StartFuse() {
    if (fuseRunning()) {
        StopSequence(fuse_);
    }
    fuse_ = StartSequence(GrenadeFuse::Run(this, delayBeforeExplosion));
}

void Grenade::Detonate() {
    ++explosions_;
    if (Explosion* e = GetExplosion()) {
        e->Explode();
    }
}

} // namespace horde
