#pragma once
// A chest that releases one pickup when it opens, playing the opening of the pickup's rarity.
//
//   chest->OpenNow();           // reward chests: opened by the section right after placing them
//   ... animation event "OnChestOpened" at the end of the opening shows the pickup
//   LootObject* offer = chest->loot();
//
// Chests placed in a section open when their health component dies. Openings by rarity name:
// "Common" -> "OpenCommon", "Rare" -> "OpenRare", "Epic" -> "OpenEpic",
// "Legendary" -> "OpenLegendary", anything else -> "OpenCommon".
// A chest opens once. Without a loot spawner (or when its table gives nothing) it opens empty,
// with the spawner's warning. Without an animator the pickup shows at once.
#include "engine/anim/AnimationEvents.h"
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/items/LootSpawner.h"

#include <string_view>

namespace engine::anim {
class Animator;
}
namespace engine {
class BoxCollider;
}
namespace VARN::Damageable {
class Damageable;
}

namespace horde {

class LootObject;

class Chest : public engine::Component, public engine::anim::AnimationEventReceiver {
public:
    Chest();

    engine::data::ComponentRef<LootSpawner> lootSpawner; // this object's spawner when unset
    engine::data::ObjectRef tLootSpawn;                  // this object when unset

    void Awake() override;
    void OnEnable() override;

    void OpenNow();
    void OnChestOpened();

    bool IsOpen() const { return open_; }
    LootObject* loot() const;
    void SetLoot(LootObject* loot);
    // The pickup's object (what the core clears at the next wave); null when none.
    engine::GameObject* spawnedLoot() const;
    void SetSpawnedLoot(engine::GameObject* loot);

    // The opening trigger for a rarity name.
    static std::string_view OpenTrigger(std::string_view rarityName);

private:
    engine::Handle<VARN::Damageable::Damageable> damageable_;
    engine::Handle<engine::anim::Animator> anim_;
    engine::Handle<engine::BoxCollider> boxCollider_;
    engine::Handle<LootObject> loot_;
    engine::Handle<engine::GameObject> lootObject_;
    engine::Subscription dieSub_;
    bool open_ = false;
    bool subscribed_ = false;
};

template <class V> void visit(Chest& r, V& v) {
    v("lootSpawner", r.lootSpawner);
    v("tLootSpawn", r.tLootSpawn);
}

} // namespace horde
