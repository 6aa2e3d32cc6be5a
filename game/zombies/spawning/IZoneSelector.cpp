/*
 * Supplies the building blocks from which the selectors make their searches: drawing candidates,
 * testing them against the zones and finding the ground below. Geometry questions go to the
 * borrowed world and draws to the borrowed generator. The helpers read config_ without a null
 * check, so a selector must check it before calling them.
 */
#include "game/zombies/spawning/IZoneSelector.h"

#include "game/zombies/spawning/SpawnUtils.h"
#include "game/zombies/spawning/ZombieSpawnZone.h"

#include <cmath>

namespace horde {

void ZoneSelectorBase::Initialize(SpawnZoneList availableZones,
                                  engine::Handle<engine::GameObject> playerTransform,
                                  engine::Handle<engine::GameObject> arenaTransform,
                                  const ZombieSpawnConfig* config) {
    zones_ = std::move(availableZones);
    playerTransform_ = playerTransform;
    arenaTransform_ = arenaTransform;
    config_ = config;
}

bool ZoneSelectorBase::PlayerPosition(glm::vec3& out) const {
    const engine::GameObject* player = playerTransform_.Get();
    if (player == nullptr) {
        return false;
    }
    out = player->transform().position();
    return true;
}

glm::vec3 ZoneSelectorBase::ArenaPosition() const {
    const engine::GameObject* arena = arenaTransform_.Get();
    return arena ? arena->transform().position() : glm::vec3(0.0f);
}

bool ZoneSelectorBase::GroundTest(const glm::vec3& p, glm::vec3& ground) const {
    const float startY = config_->checkGroundStartY;
    SpawnGroundHit hit;
    // The extra unit lets the cast end below p: with startY 10 and p at height 0, the sphere's
    // centre travels from 10 down to -1.
    if (!world_.CastGround(p + glm::vec3(0.0f, startY, 0.0f), config_->checkGroundRadius, startY + 1.0f,
                           hit)) {
        return false;
    }
    // The range check keeps the shift defined and rejects the -1 of a hit without an object. A hit
    // on a layer outside groundMask fails the test; nothing further down is tried.
    if (hit.layer < 0 || hit.layer > 31 || (config_->groundMask & (1u << hit.layer)) == 0) {
        return false;
    }
    ground = hit.point;
    return true;
}

bool ZoneSelectorBase::InsideAnyZone(const glm::vec3& p) const {
    for (const auto& handle : zones_) {
        const ZombieSpawnZone* zone = handle.Get();
        if (zone == nullptr) {
            continue;
        }
        // Taking the zone's own height makes the candidate's height irrelevant, which matters
        // because ring candidates lie at height 0.
        const glm::vec3 q(p.x, zone->transform().position().y, p.z);
        const glm::vec3 d = world_.ClosestPointOnZone(*zone, q) - q;
        if (glm::dot(d, d) < 0.01f) {
            return true;
        }
    }
    return false;
}

glm::vec3 ZoneSelectorBase::RingCandidate(const glm::vec3& playerPos) {
    const float d = UniformRange(rng_, config_->minDistanceFromPlayer, config_->maxDistanceFromPlayer);
    const float theta =
        SpawnUtils::GetBiasedAngle(config_->orientationBias, config_->orientationWeights, rng_);
    // The angle runs from +x towards +z: at distance 10, an angle of 0 gives the player's x plus
    // 10 and the same z.
    return {playerPos.x + d * std::cos(theta), 0.0f, playerPos.z + d * std::sin(theta)};
}

bool ZoneSelectorBase::TryGetPointInZone(const ZombieSpawnZone& zone, glm::vec3& point) {
    SpawnZoneBounds b;
    if (!world_.ZoneBounds(zone, b)) {
        return false;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        const float x = UniformRange(rng_, b.center.x - b.extents.x, b.center.x + b.extents.x);
        const float z = UniformRange(rng_, b.center.z - b.extents.z, b.center.z + b.extents.z);
        glm::vec3 ground;
        // The base IsPointValid refuses everything, so a selector using this search must override
        // it. The box may be larger than the zone's volume, and the loop makes no other check.
        if (IsPointValid({x, b.center.y, z}, ground)) {
            point = ground;
            return true;
        }
    }
    return false;
}

} // namespace horde
