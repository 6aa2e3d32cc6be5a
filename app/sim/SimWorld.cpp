/*
 * Gives headless runs two shared steps: taking the first available chest offer, and putting a
 * floor under a player who has none.
 */
#include "SimWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemDef.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/level/Chest.h"
#include "game/player/Player.h"

namespace horde {

bool TakeFirstOffer(const std::vector<Chest*>& chests, Player* player, ItemDef* taken, bool* equipped) {
    for (Chest* chest : chests) {
        LootObject* offer = chest ? chest->loot() : nullptr;
        if (offer == nullptr) {
            continue;
        }
        // Copied before Loot(), so what `taken` receives does not depend on the offer's state
        // afterwards.
        const ItemDef def = offer->GetItemDef();
        ItemRuntime* item = offer->Loot();
        if (item == nullptr) {
            continue;
        }
        auto* equipment = player ? player->GetComponent<EquipmentManager>() : nullptr;
        if (equipment != nullptr) {
            equipment->AddToEquipment(item);
        } else {
            item->scene().Destroy(&item->gameObject());
        }
        if (taken != nullptr) {
            *taken = def;
        }
        if (equipped != nullptr) {
            *equipped = equipment != nullptr;
        }
        return true;
    }
    return false;
}

void EnsureGround(engine::Scene& scene, const Player& player, engine::GameObject* parent) {
    const glm::vec3 p = player.transform().position();
    engine::RaycastHit hit;
    // The ray starts half a unit above the player's position so that ground exactly at that height
    // is still met. From y = 2 it runs from 2.5 down to -47.5 and considers the default layer
    // alone.
    if (engine::PhysicsWorld::Get(scene).Raycast(p + glm::vec3(0.0f, 0.5f, 0.0f), {0.0f, -1.0f, 0.0f}, hit,
                                                 50.0f, engine::LayerBit(engine::kLayerDefault))) {
        return;
    }
    engine::GameObject* floor = scene.CreateObject("SimFloor", parent);
    // The box is 1 high and centred half a unit down, so its top meets the player's position: for
    // y = 2 it spans 1 to 2.
    floor->transform().SetPosition({p.x, p.y - 0.5f, p.z});
    floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {400.0f, 1.0f, 400.0f}});
}

} // namespace horde
