/*
 * Casts one ray along the crosshair and reports whether the collider it meets belongs to a wanted
 * team. Nothing about the previous target is kept, so a target that stays in view raises the event
 * again on every call.
 */
#include "game/player/EnemyDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/TeamHandler.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"

#include <algorithm>

namespace horde {

CrosshairRay FindCrosshairRay(engine::Scene& scene, const Player* player, const engine::Transform& fallback) {
    const engine::Transform* from = &fallback;
    auto* render = scene.GetSystem<engine::render::RenderWorld>();
    if (const engine::render::Camera* cam = render ? render->mainCamera() : nullptr) {
        from = &cam->transform();
    } else if (player != nullptr && player->head != nullptr) {
        from = &player->head->transform();
    }
    // Normalised so that the range passed to the raycast is a distance in world units.
    return {from->position(), glm::normalize(from->forward())};
}

void EnemyDetector::Awake() {
    player_ = engine::Handle<Player>::From(GetComponent<Player>());
}

bool EnemyDetector::Detect(engine::Transform*& detected) {
    // Cleared first, so a caller never keeps a stale target after a false result.
    detected = nullptr;
    // Repeats the lookup from Awake, for a player component that was added later.
    if (!player_) {
        player_ = engine::Handle<Player>::From(GetComponent<Player>());
    }
    Player* player = player_.Get();
    Weapon* weapon = player ? player->equippedWeapon() : nullptr;
    if (weapon == nullptr) {
        return false;
    }
    const CrosshairRay ray = FindCrosshairRay(scene(), player, transform());
    engine::RaycastHit hit;
    if (engine::PhysicsWorld::Get(scene()).Raycast(ray.origin, ray.direction, hit, weapon->GetRange(),
                                                   mask) &&
        hit.collider != nullptr) {
        // Only the hit collider is examined. If the ray meets a wall without a team handler, the
        // call ends as lost even with an enemy behind it.
        const TeamHandler* team = hit.collider->gameObject().GetComponentInParent<TeamHandler>();
        if (team != nullptr &&
            std::find(teamsToDetect.begin(), teamsToDetect.end(), team->TeamIdx()) != teamsToDetect.end()) {
            detected = &hit.collider->transform();
            onEnemyDetected.Invoke(detected);
            return true;
        }
    }
    onEnemyLost.Invoke();
    return false;
}

} // namespace horde
