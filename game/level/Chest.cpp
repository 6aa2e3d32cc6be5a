#include "game/level/Chest.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/health/Damageable.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"

namespace horde {

Chest::Chest() {
    On("OnChestOpened", [this](const engine::anim::AnimationEvent&) { OnChestOpened(); });
}

// The match is exact and case-sensitive. Any other name, including the empty one used when there
// is no pickup or no rarity, gives OpenCommon.
std::string_view Chest::OpenTrigger(std::string_view rarityName) {
    if (rarityName == "Rare") {
        return "OpenRare";
    }
    if (rarityName == "Epic") {
        return "OpenEpic";
    }
    if (rarityName == "Legendary") {
        return "OpenLegendary";
    }
    return "OpenCommon";
}

void Chest::Awake() {
    damageable_ =
        engine::Handle<VARN::Damageable::Damageable>::From(GetComponent<VARN::Damageable::Damageable>());
    anim_ = engine::Handle<engine::anim::Animator>::From(GetComponent<engine::anim::Animator>());
    boxCollider_ = engine::Handle<engine::BoxCollider>::From(GetComponent<engine::BoxCollider>());
}

void Chest::OnEnable() {
    if (auto* d = damageable_.Get(); d != nullptr && !subscribed_) {
        subscribed_ = true; // once: re-enabling must not open twice per death
        dieSub_ = d->onDie.Subscribe([this](const VARN::Damageable::DamageableDieData&) { OpenNow(); });
    }
}

void Chest::OpenNow() {
    if (open_) {
        return; // one opening, one pickup
    }
    // Set before anything is spawned, so a repeated call during the opening returns at the check
    // above.
    open_ = true;
    if (auto* box = boxCollider_.Get()) {
        box->SetEnabled(false);
    }
    LootSpawner* spawner = lootSpawner ? lootSpawner.get() : GetComponent<LootSpawner>();
    const engine::Transform& spot = tLootSpawn ? tLootSpawn->transform() : transform();
    LootObject* pickup = spawner ? spawner->SpawnPickup(spot.position()) : nullptr;
    // Recorded before the trigger or the direct call below, because OnChestOpened finds the pickup
    // through loot_.
    SetLoot(pickup);
    std::string_view rarity;
    if (pickup != nullptr) {
        pickup->transform().SetRotation(spot.rotation());
        // Kept inactive until OnChestOpened, so it does not appear while the chest is still
        // closed.
        pickup->gameObject().SetActive(false);
        if (const RarityDefinition* r = pickup->GetItemDef().Rarity()) {
            rarity = r->rarityName;
        }
    }
    engine::anim::Animator* a = anim_.Get();
    if (a != nullptr && a->hasController()) {
        a->SetTrigger(OpenTrigger(rarity));
    } else {
        OnChestOpened(); // nothing will play the opening: show the pickup now
    }
}

void Chest::OnChestOpened() {
    // Does nothing when no pickup was spawned or the handle no longer resolves, for instance if
    // the event arrives late.
    if (LootObject* l = loot_.Get()) {
        l->gameObject().SetActive(true);
    }
}

void Chest::SetLoot(LootObject* loot) {
    loot_ = engine::Handle<LootObject>::From(loot);
    lootObject_ = loot ? loot->gameObject().handle() : engine::Handle<engine::GameObject>{};
}

LootObject* Chest::loot() const {
    return loot_.Get();
}

engine::GameObject* Chest::spawnedLoot() const {
    return lootObject_.Get();
}

// Sets the same two handles as SetLoot, starting from the object. One without a LootObject is
// still returned by spawnedLoot, but OnChestOpened will not activate it, as that goes through
// loot_.
void Chest::SetSpawnedLoot(engine::GameObject* loot) {
    lootObject_ = loot ? loot->handle() : engine::Handle<engine::GameObject>{};
    loot_ = engine::Handle<LootObject>::From(loot ? loot->GetComponent<LootObject>() : nullptr);
}

} // namespace horde
