#include "game/zombies/TestZombiesController.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombiesController.h"

#include <cfloat>
#include <cmath>

namespace horde {

namespace SR = VARN::Toolkit::SharedRandom;

void TestZombiesController::SpawnRandomZombie() {
    ZombiesController* zc = zombiesController.Get();
    if (zc == nullptr) {
        return;
    }
    const glm::vec3 center = spawnPos ? spawnPos->transform().position() : transform().position();
    // Distance and angle are drawn separately, so spawns are denser near the centre: about half
    // land within half the radius, which is a quarter of the area. A distance of 5 at a quarter
    // turn gives an offset of about (0, 0, 5).
    const float d = SR::MinMax(0.0f, spawnRadius);
    const float a = SR::MinMax(0.0f, 6.2831853f);
    zc->SpawnZombie(zombieTemplate, center + glm::vec3(d * std::cos(a), 0.0f, d * std::sin(a)), nullptr);
}

void TestZombiesController::SpawnNZombies(int count) {
    for (int i = 0; i < count; ++i) {
        SpawnRandomZombie();
    }
}

bool TestZombiesController::KillNearestToOrigin() {
    ZombiesController* zc = zombiesController.Get();
    if (zc == nullptr) {
        return false;
    }
    Zombie* best = nullptr;
    float bestD2 = FLT_MAX;
    for (size_t i = 0; i < static_cast<size_t>(zc->ActiveCount()); ++i) {
        Zombie* z = zc->ZombieAt(i);
        if (z == nullptr) {
            continue;
        }
        const glm::vec3 p = z->transform().position();
        // Squared distance is enough for comparing, so no root is taken: (3, 0, 4) gives 25. On a
        // tie the earlier zombie in the list is kept.
        const float d2 = glm::dot(p, p);
        if (d2 < bestD2) {
            bestD2 = d2;
            best = z;
        }
    }
    if (best == nullptr) {
        return false;
    }
    // Called after the loop, so a change to the active list cannot disturb the iteration.
    best->Kill();
    return true;
}

bool TestZombiesController::HitAtScreenPoint(const glm::vec2& screen) {
    const engine::render::Camera* cam = engine::render::RenderWorld::Of(scene()).mainCamera();
    if (cam == nullptr) {
        return false;
    }
    const engine::render::Ray ray = cam->ScreenPointToRay(screen);
    // Writes into the member array, so a click considers at most its 256 entries. Trigger
    // colliders are included.
    const int n = engine::PhysicsWorld::Get(scene()).RaycastNonAlloc(
        ray.origin, ray.direction, hits_, 200.0f, engine::kAllLayers, engine::QueryTriggers::Collide);
    // Hits come nearest first: the first one on a body part is the one under the pointer.
    for (int i = 0; i < n; ++i) {
        const engine::Collider* c = hits_[static_cast<size_t>(i)].collider;
        const ZombieBodyPart* part = c ? c->GetComponent<ZombieBodyPart>() : nullptr;
        // Colliders without a body part are passed over rather than ending the search, so scenery
        // in front of a zombie does not block the click.
        if (part == nullptr) {
            continue;
        }
        // A part without a Damageable does not count as a hit either, and the loop moves on to the
        // next collider.
        if (VARN::Damageable::Damageable* d = part->damageable()) {
            VARN::Damageable::DamagerData from;
            from.damager = cam->gameObject().handle();
            d->TakeDamages(1, from);
            return true;
        }
    }
    return false;
}

void TestZombiesController::Update() {
    const engine::input::InputSystem& in = engine::input::InputSystem::Of(scene());
    // The checks are independent, so several inputs in one frame all take effect, with spawns
    // before the kill and the click last.
    if (in.GetKeyDown(engine::input::Key::O)) {
        SpawnRandomZombie();
    }
    if (in.GetKeyDown(engine::input::Key::P)) {
        SpawnNZombies(10);
    }
    if (in.GetKeyDown(engine::input::Key::K)) {
        KillNearestToOrigin();
    }
    if (handleHits && in.GetMouseButtonDown(engine::input::PointerButton::Left)) {
        HitAtScreenPoint(in.mousePosition());
    }
}

} // namespace horde
