/*
 * Casts the crosshair ray and keeps `lootDetected_`, the previews and the take button in step with
 * what it hits. Detect compares the hit with the loot remembered from the last call: the same loot
 * refreshes its preview, a new one replaces the old one's preview and click listener, and no loot
 * hides the button and clears the memory. Moving straight from one loot to another raises no
 * onLootLost.
 */
#include "game/player/LootDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/EnemyDetector.h"
#include "game/player/Player.h"
#include "game/player/PlayerEquipment.h"

namespace horde {

void LootDetector::Awake() {
    player_ = engine::Handle<Player>::From(GetComponent<Player>());
}

PlayerEquipment* LootDetector::Equipment() const {
    // The player's current equipment, which it may be handed after this detector woke.
    const Player* p = player_.Get();
    return p && p->equipmentManager ? p->equipmentManager : GetComponent<PlayerEquipment>();
}

bool LootDetector::Detect(DetectableLoot*& detected) {
    detected = nullptr;
    if (!isActiveAndEnabled()) {
        return false;
    }
    if (!player_) {
        player_ = engine::Handle<Player>::From(GetComponent<Player>());
    }
    const CrosshairRay ray = FindCrosshairRay(scene(), player_.Get(), transform());
    engine::RaycastHit hit;
    DetectableLoot* loot = nullptr;
    if (engine::PhysicsWorld::Get(scene()).Raycast(ray.origin, ray.direction, hit, detectionRange, mask) &&
        hit.collider != nullptr) {
        loot = hit.collider->gameObject().GetComponent<DetectableLoot>();
    }
    LootTakeButton* button = btnLoot.Get();
    DetectableLoot* previous = lootDetected_.Get();
    if (loot != nullptr) {
        if (loot == previous) {
            loot->ShowPreview(true, Equipment());
            detected = loot;
            return true;
        }
        if (previous != nullptr) {
            previous->ShowPreview(false, Equipment());
            if (button != nullptr) {
                // Otherwise the listeners would stack and one press would run the loot code twice.
                button->RemoveAllListeners();
            }
        }
        lootFound = true;
        lootDetected_ = engine::Handle<DetectableLoot>::From(loot);
        onLootDetected.Invoke(loot);
        loot->ShowPreview(true, Equipment());
        if (button != nullptr) {
            button->Show(true);
            button->AddClickListener([this] {
                // Read at click time, so loot that vanished since detection is not touched.
                DetectableLoot* l = lootDetected_.Get();
                PlayerEquipment* e = Equipment();
                if (l != nullptr && e != nullptr) {
                    l->LootInto(*e);
                }
            });
        }
        detected = loot;
        return true;
    }
    if (button != nullptr) {
        button->Show(false);
        button->RemoveAllListeners();
    }
    if (previous != nullptr) {
        previous->ShowPreview(false, Equipment());
        lootDetected_.Reset();
    }
    // `lootFound` outlives the handle: loot destroyed under the crosshair leaves `previous` null,
    // and the loss is still reported once.
    if (lootFound) {
        lootFound = false;
        onLootLost.Invoke();
    }
    return false;
}

} // namespace horde
