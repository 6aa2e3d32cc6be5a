#pragma once
// The built-in weapons, made of primitive meshes: "Pistol", "Rifle" and "Shotgun" (eight
// pellets per shot), each with a magazine, a muzzle and pooled bullets that sweep their path
// against the level and the zombies' hit zones. Added to a scene, it registers them, with their
// weapon items, in the weapon catalogue (creating one when the scene has none).
//
//   scene.CreateObject("DefaultWeapons")->AddComponent<DefaultWeapons>();
#include "engine/physics/Layers.h"
#include "game/items/ItemData.h"
#include "game/player/PlayerWeaponCatalog.h"
#include "game/player/weapons/WeaponItemConf.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <memory>
#include <vector>

namespace horde {

// Layers the bullets sweep and the weapons aim at: the level and the zombies' hit zones.
constexpr int kZombieHitZoneLayer = 9;
constexpr engine::LayerMask kBulletMask =
    engine::LayerBit(engine::kLayerDefault) | engine::LayerBit(kZombieHitZoneLayer);

class DefaultWeapons : public VARN::Toolkit::UniqueInstance<DefaultWeapons> {
public:
    // The items the built-in weapons are configured from.
    static WeaponItemConf PistolItem();
    static WeaponItemConf RifleItem();
    static WeaponItemConf ShotgunItem();

    const VARN::Toolkit::Pooling::ObjectTemplate* bulletTemplate() const { return bullet_.get(); }

protected:
    void OnInstanceCreated() override;

private:
    std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate> bullet_;
    std::vector<std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate>> weapons_;
    std::vector<std::unique_ptr<WeaponData>> items_;
    RarityDefinition common_;
};

} // namespace horde
