#pragma once
// A throwable that explodes `delayBeforeExplosion` seconds of game time after its fuse starts.
//
//   grenade->Setup(damages);            // explosion damage; starts the fuse if it stays visible
//   grenade->Throw(direction);          // thrown, fuse (re)started: explodes after the delay
//
// Hiding the grenade stops its fuse. Starting the fuse again restarts it, so a grenade that
// stayed visible after Setup and is then thrown still explodes only once, the delay after the
// throw.
#include "engine/data/TemplateRefs.h"
#include "game/player/projectiles/Throwable.h"

namespace horde {

class Explosion;

class Grenade : public Throwable {
public:
    engine::data::ComponentRef<Explosion> explosion; // this object's when not set
    float delayBeforeExplosion = 2.0f;               // seconds

    void Setup(int damages);
    void Throw(const glm::vec3& direction) override;
    bool fuseRunning() const;
    int explosions() const { return explosions_; }

    Explosion* GetExplosion() const;

private:
    void StartFuse();
    void Detonate();
    engine::SequenceId fuse_{};
    int explosions_ = 0;
    friend struct GrenadeFuse;
};
template <class V> void visit(Grenade& g, V& v) {
    visit(static_cast<Throwable&>(g), v);
    v("explosion", g.explosion);
    v("delayBeforeExplosion", g.delayBeforeExplosion);
}

} // namespace horde
