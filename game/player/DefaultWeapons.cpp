/*
 * Assembles the built-in weapons in code. When the instance is created, it sets the bullet layer's
 * collision rules, makes one bullet template, then makes a template and an item for each weapon
 * and registers them in the catalogue. The templates wrap the builder functions below. The
 * catalogue receives plain pointers to templates, items and rarity owned here, so they must stay
 * alive while it uses them.
 */
#include "game/player/DefaultWeapons.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerLayers.h"
#include "game/player/projectiles/Projectile.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttachments.h"

namespace horde {

namespace {
using VARN::Toolkit::Pooling::ObjectTemplate;

constexpr int kBulletLayer = 11;

// Filled by position in OnInstanceCreated, so the order of the fields must match the initialisers
// there.
struct WeaponShape {
    const char* name;
    glm::vec3 body; // box size of the gun
    glm::vec4 color;
    float spreadAngle; // degrees
    float muzzleZ;     // metres ahead of the grip
};

engine::GameObject* BuildBullet(engine::Scene& s, engine::GameObject* parent) {
    auto* go = s.CreateObject("Bullet", parent);
    go->SetLayer(kBulletLayer);
    // Without gravity the path stays straight, and as a trigger the sphere reports contacts
    // without pushing what it meets.
    go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
    go->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.02f, .isTrigger = true});
    auto* p = go->AddComponent<Projectile>();
    p->useRaycast = true;
    p->raycastLayer = kBulletMask;
    p->destroyAfter = 1.5f;
    return go;
}

engine::GameObject* BuildWeapon(engine::Scene& s, engine::GameObject* parent, const WeaponShape& shape,
                                const ObjectTemplate* bullet) {
    auto* go = s.CreateObject(shape.name, parent);
    go->AddComponent<engine::render::MeshRenderer>(
        engine::render::MakeBox(shape.body),
        engine::render::MakeMaterial(std::string(shape.name) + "Body", shape.color));
    auto* magazine = s.CreateObject("Magazine", go)->AddComponent<Magazine>();
    engine::GameObject* muzzleNode = s.CreateObject("Muzzle", go);
    // The muzzle lies just ahead of the box's front face. The pistol's box is 0.22 long and
    // reaches 0.11 from its centre, while its muzzle is at 0.14.
    muzzleNode->transform().SetLocalPosition({0.0f, 0.0f, shape.muzzleZ});
    auto* muzzle = muzzleNode->AddComponent<Muzzle>();
    auto* attachments = go->AddComponent<WeaponAttachmentManager>();
    attachments->SetEquipped(magazine, muzzle);
    auto* weapon = go->AddComponent<Weapon>();
    weapon->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(attachments);
    // The weapon's field takes a non-const pointer, hence the cast. The weapons share this one
    // bullet template and do not own it.
    weapon->bulletObjectTemplate = const_cast<ObjectTemplate*>(bullet);
    weapon->mask = kBulletMask;
    weapon->spreadAngle = shape.spreadAngle;
    return go;
}

// The weapon item of a built-in weapon: its one row, for the given rarity.
std::unique_ptr<WeaponData> MakeItemData(const WeaponItemConf& conf, const RarityDefinition& rarity) {
    auto data = std::make_unique<WeaponData>();
    data->id = conf.itemName;
    data->itemID = conf.itemName;
    data->displayName = conf.itemName;
    // Cleared first, so the item ends up with exactly the configured rows, whatever a new
    // WeaponData starts with.
    data->statsPerRarity.clear();
    for (const WeaponStatsConf& row : conf.statsPerRarity) {
        WeaponStats s;
        // Points at the caller's rarity, which must outlive the item. The rarity text in the
        // configured row is not read here.
        s.rarity.record = &rarity;
        s.rarity.id = rarity.id;
        s.projectilesPerShoot = row.projectilesPerShoot;
        s.damage = row.damage;
        s.damageMultiplier = row.damageMultiplier;
        s.fireRate = row.fireRate;
        s.magazineSize = row.magazineSize;
        s.distance = row.distance;
        s.reloadTime = row.reloadTime;
        data->statsPerRarity.push_back(s);
    }
    return data;
}

// The stats are taken by value so the rarity can be filled in on the copy. Item and row get the
// same rarity name and thus agree.
WeaponItemConf Item(const char* name, WeaponStatsConf stats) {
    WeaponItemConf item;
    item.itemName = name;
    item.rarity = "Common";
    stats.rarity = "Common";
    item.statsPerRarity.push_back(stats);
    return item;
}
} // namespace

WeaponItemConf DefaultWeapons::PistolItem() {
    return Item("Pistol", {.projectilesPerShoot = 1,
                           .damage = 34,
                           .damageMultiplier = 0.15f,
                           .fireRate = 3.0f,
                           .magazineSize = 12,
                           .distance = 25.0f,
                           .reloadTime = 1.2f});
}

WeaponItemConf DefaultWeapons::RifleItem() {
    return Item("Rifle", {.projectilesPerShoot = 1,
                          .damage = 22,
                          .damageMultiplier = 0.15f,
                          .fireRate = 8.0f,
                          .magazineSize = 30,
                          .distance = 35.0f,
                          .reloadTime = 1.8f});
}

WeaponItemConf DefaultWeapons::ShotgunItem() {
    return Item("Shotgun", {.projectilesPerShoot = 8,
                            .damage = 14,
                            .damageMultiplier = 0.15f,
                            .fireRate = 1.2f,
                            .magazineSize = 6,
                            .distance = 15.0f,
                            .reloadTime = 2.2f});
}

void DefaultWeapons::OnInstanceCreated() {
    // Bullets fly through the player who fires them and past the zombies' movement capsules to
    // the hit zones inside, which their sweeps find.
    auto& physics = engine::PhysicsWorld::Get(scene());
    physics.SetLayerCollision(kBulletLayer, kPlayerLayer, false);
    physics.SetLayerCollision(kBulletLayer, kZombieCapsuleLayer, false);
    // Bullets ignore one another as well, so the eight pellets of one shotgun shot do not set off
    // each other's triggers.
    physics.SetLayerCollision(kBulletLayer, kBulletLayer, false);

    // Made before the weapon templates, because their builders capture its raw pointer.
    bullet_ = std::make_unique<ObjectTemplate>("Bullet", BuildBullet);
    common_.id = "rarity_common";
    common_.rarityName = "Common";
    const ObjectTemplate* bullet = bullet_.get();
    PlayerWeaponCatalog* catalog = PlayerWeaponCatalog::Instance();
    if (catalog == nullptr) {
        // A new catalogue goes on this same object, so it shares its lifetime with the templates
        // and items it points at.
        catalog = gameObject().AddComponent<PlayerWeaponCatalog>();
    }
    const struct {
        WeaponShape shape;
        WeaponItemConf item;
    } weapons[] = {
        {{"Pistol", {0.05f, 0.12f, 0.22f}, {0.2f, 0.2f, 0.22f, 1.0f}, 2.0f, 0.14f}, PistolItem()},
        {{"Rifle", {0.06f, 0.14f, 0.7f}, {0.25f, 0.22f, 0.18f, 1.0f}, 1.5f, 0.4f}, RifleItem()},
        {{"Shotgun", {0.08f, 0.14f, 0.8f}, {0.35f, 0.22f, 0.12f, 1.0f}, 6.0f, 0.45f}, ShotgunItem()},
    };
    for (const auto& w : weapons) {
        // The builder below captures this copy, since the weapons array is gone once this function
        // returns. The name inside is a string literal, so its pointer stays valid.
        const WeaponShape shape = w.shape;
        auto tpl = std::make_unique<ObjectTemplate>(
            shape.name,
            [shape, bullet](engine::Scene& s, engine::GameObject* parent) {
                return BuildWeapon(s, parent, shape, bullet);
            },
            false);
        // Both lists hold unique pointers. When they grow, or when tpl is moved in below, only the
        // pointers move; the item and template keep the addresses that the catalogue was given.
        items_.push_back(MakeItemData(w.item, common_));
        catalog->Register(shape.name, {tpl.get(), items_.back().get(), &common_});
        weapons_.push_back(std::move(tpl));
    }
}

} // namespace horde
