#include "game/items/LootObject.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemObjects.h"
#include "game/items/ItemRuntime.h"

namespace horde {

void LootObject::Awake() {
    anim_ = engine::Handle<engine::anim::Animator>::From(GetComponent<engine::anim::Animator>());
}

void LootObject::Setup() {
    ItemRuntime* rt = GetComponent<ItemRuntime>();
    rt_ = engine::Handle<ItemRuntime>::From(rt);
    if (rt == nullptr) {
        return;
    }
    const RarityDefinition* rarity = rt->itemDef.Rarity();
    // The null check on rarityFx_ keeps a repeated Setup from stacking a second effect on the
    // pickup.
    if (rarity != nullptr && !rarity->pickupVFX.empty() && rarityFx_.IsNull()) {
        engine::GameObject* container = containerRarityFx ? containerRarityFx.get() : &gameObject();
        engine::GameObject* fx =
            InstantiateItemObject(scene(), rarity->pickupVFX, container, container->transform().position(),
                                  container->transform().rotation());
        rarityFx_ = fx->handle();
    }
    ShowPreview(false, nullptr);
}

void LootObject::ShowPreview(bool show, PlayerEquipment* equipment) {
    previewShown_ = show;
    onShowPreview.Invoke(show, dynamic_cast<EquipmentManager*>(equipment));
}

void LootObject::LootInto(PlayerEquipment& equipment) {
    auto* manager = dynamic_cast<EquipmentManager*>(&equipment);
    if (manager == nullptr) {
        engine::Log::Warning("LootObject " + gameObject().name() + ": this equipment cannot take items.");
        return;
    }
    if (ItemRuntime* item = Loot()) {
        manager->AddToEquipment(item);
        onLooted.Invoke();
    }
}

void LootObject::Appear() {
    if (engine::anim::Animator* a = anim_.Get()) {
        a->SetTrigger("Appear");
    }
}

ItemRuntime* LootObject::GetRuntime() const {
    return rt_.Get();
}

// The static empty def gives the returned reference something to bind to when there is no runtime.
const ItemDef& LootObject::GetItemDef() const {
    static const ItemDef kEmpty{};
    const ItemRuntime* rt = rt_.Get();
    return rt ? rt->itemDef : kEmpty;
}

ItemRuntime* LootObject::Loot() {
    if (looted_) {
        engine::Log::Warning("LootObject " + gameObject().name() + ": already looted.");
        return nullptr;
    }
    ItemRuntime* source = rt_.Get();
    // Looks the component up directly, so Loot also works when Setup has not run.
    if (source == nullptr) {
        source = GetComponent<ItemRuntime>();
    }
    if (source == nullptr) {
        engine::Log::Error("LootObject " + gameObject().name() + ": nothing to loot (no ItemRuntime).");
        return nullptr;
    }
    const engine::Transform& socket = socketItem ? socketItem->transform() : transform();
    // The null parent keeps the new item from being a child of the pickup destroyed below.
    engine::GameObject* go =
        InstantiateItemObject(scene(), itemTemplate, nullptr, socket.position(), socket.rotation());
    auto* rt = go->AddComponent<ItemRuntime>();
    rt->itemDef = source->itemDef;
    looted_ = true;
    scene().Destroy(&gameObject());
    return rt;
}

} // namespace horde
