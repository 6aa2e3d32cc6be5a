/*
 * Builds a spawn zone object from its authored record and returns the zone component, with its box
 * collider already linked as the volume.
 */
#include "game/zombies/spawning/SpawnZoneDef.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/zombies/spawning/ZombieSpawnZone.h"

namespace horde {

ZombieSpawnZone* BuildSpawnZone(engine::Scene& scene, engine::GameObject* parent, const SpawnZoneDef& def) {
    // An id of "north" names the object "SpawnZone_north"; an empty id gives plain "SpawnZone".
    engine::GameObject* go =
        scene.CreateObject("SpawnZone" + (def.zoneId.empty() ? "" : "_" + def.zoneId), parent);
    go->SetLayer(engine::kLayerIgnoreRaycast);
    go->transform().SetLocalPosition(def.position);
    engine::BoxColliderDef box;
    box.size = def.size;
    box.isTrigger = true;
    auto* collider = go->AddComponent<engine::BoxCollider>(box);
    auto* zone = go->AddComponent<ZombieSpawnZone>();
    zone->density = def.density;
    zone->zoneId = def.zoneId;
    zone->type = def.type;
    // Linked explicitly, since nothing here calls Reset to look the collider up.
    zone->zone = engine::Handle<engine::Collider>::From(collider);
    return zone;
}

} // namespace horde
