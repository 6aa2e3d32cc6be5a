/*
 * Collects the colliders around the detector, keeps those behind the camera as flat directions
 * with distances, merges them and raises the event. The working lists are members reused by each
 * detection, so the groups a subscriber receives are overwritten by the next one.
 */
#include "game/zombies/ZombieIndicatorManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace horde {

const engine::Transform& ZombieIndicatorManager::CameraFrame() const {
    if (const engine::render::Camera* cam = engine::render::RenderWorld::Of(scene()).mainCamera()) {
        return cam->transform();
    }
    return transform();
}

void ZombieIndicatorManager::Detect() {
    entries_.clear();
    const glm::vec3 origin = transform().position();
    // An unset layer or an unusable radius skips the query, and the list must then be cleared or
    // it would still hold the previous detection's colliders.
    if (detectionRadius > 0.0f && std::isfinite(detectionRadius) && zombieLayer != engine::kNoLayers) {
        engine::PhysicsWorld::Get(scene()).OverlapSphere(origin, detectionRadius, colliders_, zombieLayer);
    } else {
        colliders_.clear();
    }
    const engine::Transform& cam = CameraFrame();
    const glm::vec3 camForward = cam.forward();
    for (const engine::Collider* c : colliders_) {
        // Measured from the detector, while the camera supplies only the facing.
        const glm::vec3 offset = c->transform().position() - origin;
        const float distance = glm::length(offset);
        const glm::vec3 dir = distance > 1e-5f ? offset / distance : glm::vec3(0.0f);
        // A collider at the origin has a zero direction and is skipped, as is a NaN result.
        if (!(glm::dot(dir, camForward) < 0.0f)) {
            continue;
        }
        entries_.push_back({DirectionOnScreenPlane(cam.InverseTransformDirection(offset)), distance});
    }
    GroupDirections(entries_, groupingAngle, groups_);
    onZombiesDetected.Invoke(groups_, detectionRadius);
}

} // namespace horde
