#include "game/zombies/ZombieBodyPart.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/BrokenBodyPiece.h"
#include "game/zombies/Zombie.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace horde {

using VARN::Damageable::Damageable;
using VARN::Damageable::DamagerData;
using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

namespace {
float Draw(VARN::Toolkit::Random& rng, const glm::vec2& range) {
    return range.x + (range.y - range.x) * rng.NextFloat();
}
} // namespace

Damageable* ZombieBodyPart::damageable() const {
    return damageable_.Get();
}

VARN::Toolkit::Random& ZombieBodyPart::Rng() const {
    return rng != nullptr ? *rng : VARN::Toolkit::SharedRandom::Generator();
}

void ZombieBodyPart::Setup(engine::render::SkinnedMeshRenderer* meshBaker, int zombieTotalHp,
                           const BodyPartCommonConf& conf) {
    meshBaker_ = engine::Handle<engine::render::SkinnedMeshRenderer>::From(meshBaker);
    commonConf = conf;
    // Taken at the first Setup only: a later one could find the bone where a ragdoll left it and
    // store that as the rest pose.
    if (!restCaptured_) {
        restLocalPosition_ = transform().localPosition();
        restLocalRotation_ = transform().localRotation();
        restLocalScale_ = transform().localScale();
        restCaptured_ = true;
    }
    const std::string& name = gameObject().name();
    // The negated test also catches NaN, which fails every ordered comparison. localHP is left as
    // it is, so the warning returns at each Setup; the bad ratio below is overwritten and warns
    // once.
    if (!(localHP > 0.0f)) {
        engine::Log::Warning("ZombieBodyPart " + name + ": localHP " + std::to_string(localHP) +
                             " is not positive; the part gets 1 health point.");
    }
    if (!(destroyAddDamagesRatio >= 0.0f)) {
        engine::Log::Warning("ZombieBodyPart " + name + ": destroyAddDamagesRatio " +
                             std::to_string(destroyAddDamagesRatio) + " counts as 0.");
        destroyAddDamagesRatio = 0.0f;
    }
    const float share = localHP > 0.0f ? localHP * static_cast<float>(zombieTotalHp) : 0.0f;
    // Cut to whole points, at least 1: 0.25 x 50 = 12.5 gives 12, and 0.01 x 50 = 0.5 gives 1. The
    // cap keeps the float within int, since converting a larger one is undefined.
    const int hp = std::max(1, static_cast<int>(std::min(share, 2.0e9f)));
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
    destroyAddDamages =
        static_cast<int>(std::min(destroyAddDamagesRatio * static_cast<float>(zombieTotalHp), 2.0e9f));
    destroyed = false;
    gameObject().SetTag("Blood");
    dieSub_ = d->onDie.Subscribe(
        [this](const VARN::Damageable::DamageableDieData& e) { PartDeath(e.killer, true); });
}

void ZombieBodyPart::Start() {
    if (gameObject().GetComponentInParent<Zombie>() == nullptr) {
        engine::Log::Warning("ZombieBodyPart " + gameObject().name() +
                             " has no zombie above it; its hits reach no one.");
    }
}

BodyPartHit ZombieBodyPart::TakeHit(int damages, const DamagerData& from) {
    BodyPartHit hit;
    Damageable* d = damageable_.Get();
    if (d == nullptr) {
        return hit;
    }
    const bool wasDestroyed = destroyed;
    const bool wasBroken = brokenOff_;
    // The flags are compared before and after this call, so the answer relies on onDie running
    // PartDeath within it.
    hit.removed = d->TakeDamages(damages, from);
    hit.destroyedNow = !wasDestroyed && destroyed;
    hit.brokeOffNow = !wasBroken && brokenOff_;
    return hit;
}

void ZombieBodyPart::PartDeath(const DamagerData& killer, bool notify) {
    if (destroyed) {
        return;
    }
    // Set before BreakOff, which calls PartDeath on the sub-part: two parts that name each other
    // as subPart stop at the check above instead of recursing without end.
    destroyed = true;
    // The mesh is tested first, so a part that can't break off takes no number from the generator.
    if (destroyedMesh && PassesDetachTest(killer.detachBodyPartChance)) {
        BreakOff(killer);
    }
    if (notify) {
        onPartDestroyed.Invoke(*this, killer);
    }
}

// A chance of 1 or more, or of 0 or less, is settled without a draw; between them, 0.25 passes on
// a draw of 0.2 and fails on 0.6.
bool ZombieBodyPart::PassesDetachTest(float chance) {
    if (chance >= 1.0f) {
        return true;
    }
    if (!(chance > 0.0f)) {
        return false; // 0, negative or NaN: never
    }
    return Rng().NextDouble() <= static_cast<double>(chance);
}

void ZombieBodyPart::BreakOff(const DamagerData& killer) {
    brokenOff_ = true;
    // Out of the physics world; a reused zombie gets them back (OnReset).
    if (engine::Collider* c = collider.Get()) {
        c->SetEnabled(false);
    }
    if (engine::Rigidbody* rb = body.Get()) {
        rb->SetEnabled(false);
    }
    const engine::GameObject* k = killer.damager.Get();
    const glm::vec3 from = k != nullptr ? k->transform().position() : glm::vec3(0.0f);
    const glm::vec3 away = transform().position() - from;
    const float len = glm::length(away);
    // A killer at the part's own position gives no direction, so the piece is only thrown upwards.
    // An extraForceAddRatio of 0.5 makes the push away 1.5 times as strong.
    SpawnPiece(len > 1e-5f ? away / len : glm::vec3(0.0f), 1.0f + killer.extraForceAddRatio);
    if (ZombieBodyPart* sub = subPart.Get(); sub != nullptr && sub != this) {
        // The sub-part makes its own mesh and chance tests. With notify false it raises no
        // onPartDestroyed, but onPartBrokenOff still comes if it breaks off.
        sub->PartDeath(killer, false);
    }
    // Shrunk after the launch: SpawnPiece reads lossyScale, and a bone already at zero would give
    // a piece of zero size.
    transform().SetLocalScale(glm::vec3(0.0f));
    onPartBrokenOff.Invoke(*this);
}

void ZombieBodyPart::SpawnPiece(const glm::vec3& direction, float pushRatio) {
    // The collision shape is rebuilt only when destroyedMesh has changed. The weak pointer keeps
    // no old mesh alive, and an expired one locks to null, which never equals the mesh in use.
    if (pieceShapeOf_.lock() != destroyedMesh) {
        pieceShape_ = BodyPieceColliderMesh(*destroyedMesh);
        pieceShapeOf_ = destroyedMesh;
    }
    // The bone's own pose: the piece's mesh is the part as the renderer draws it on this bone.
    BrokenPieceLaunch launch;
    launch.name = gameObject().name();
    launch.mesh = destroyedMesh;
    launch.colliderMesh = pieceShape_;
    launch.material = destroyedMat;
    launch.position = transform().position();
    launch.rotation = transform().rotation();
    launch.scale = transform().lossyScale();
    // With an upward draw of 3, a back draw of 2, pushRatio 1.5 and direction (1, 0, 0), the
    // impulse is (3, 3, 0); pushRatio leaves the upward share alone.
    launch.impulse = glm::vec3(0.0f, 1.0f, 0.0f) * Draw(Rng(), commonConf.destroyImpulseUpMinMax) +
                     direction * Draw(Rng(), commonConf.destroyImpulseBackMinMax) * pushRatio;
    launch.lifetime = destroyedPartDuration;
    launch.bloodFx = commonConf.bloodFx.Get();

    // The piece lives beside its zombie, in the container of the game that made it: emptying
    // that container at quit or restart takes the piece (and its blood) along. Not under the
    // zombie itself, which goes back to its pool while its pieces still fly.
    const Zombie* zombie = gameObject().GetComponentInParent<Zombie>();
    engine::GameObject* parent = zombie != nullptr ? zombie->gameObject().parent() : nullptr;
    BrokenBodyPiece* piece = nullptr;
    if (const ObjectTemplate* tpl = commonConf.brokenPieceTemplate.Get()) {
        piece = PoolsManager::InstantiateTemplate<BrokenBodyPiece>(scene(), *tpl, parent);
    } else if (engine::GameObject* go = BuildBrokenBodyPiece(scene(), parent)) {
        piece = go->GetComponent<BrokenBodyPiece>();
    }
    if (piece != nullptr) {
        piece->Launch(launch);
    }
}

void ZombieBodyPart::AnimMode(bool detectCollision) {
    if (brokenOff_) {
        return; // stays out of the physics world until the zombie is reused
    }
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
    if (brokenOff_) {
        return;
    }
    // A part whose own health ran out without breaking off falls with its collider off; one with
    // no health component counts as alive.
    const bool alive = damageable_.Get() == nullptr || damageable_->Alive();
    if (engine::Collider* c = collider.Get()) {
        c->SetTrigger(false);
        c->SetEnabled(alive);
    }
    if (engine::Rigidbody* rb = body.Get()) {
        // Must precede AddForce: a kinematic body does not respond to forces.
        rb->SetKinematic(false);
        rb->SetDetectCollisions(true);
        rb->AddForce(pushForce, engine::ForceMode::Impulse);
    }
}

void ZombieBodyPart::OnReset() {
    // A ragdoll leaves its bones wherever they fell and a broken part is gone; a reused
    // zombie stands up again, whole.
    if (restCaptured_) {
        transform().SetLocalPosition(restLocalPosition_);
        transform().SetLocalRotation(restLocalRotation_);
        transform().SetLocalScale(restLocalScale_);
    }
    if (brokenOff_) {
        brokenOff_ = false;
        if (engine::Collider* c = collider.Get()) {
            c->SetEnabled(true);
        }
        if (engine::Rigidbody* rb = body.Get()) {
            rb->SetEnabled(true);
        }
    }
    // Lets the part die again; its health is set by the next Setup.
    destroyed = false;
}

} // namespace horde
