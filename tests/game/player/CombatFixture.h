#pragma once
// A small combat scene for weapon and projectile tests: physics, object pools, a camera, a fake
// owner and code-built weapon and bullet templates.
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/player/projectiles/Projectile.h"
#include "game/player/weapons/FireCadence.h"
#include "game/player/weapons/IWeaponOwner.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttachments.h"
#include "game/player/weapons/WeaponManual.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/Random.h"

#include <memory>
#include <string>
#include <vector>

namespace horde::test {

// Bullets and targets sit on different layers, so a bullet's sweep, which looks at the target and
// default layers, does not find other bullets.
inline constexpr int kBulletLayer = 9;
inline constexpr int kTargetLayer = 10;

// Answers the weapon from plain fields a test may set at will, and records the calls it gets. The
// generator starts from a fixed seed, so spread and other random choices repeat from run to run.
struct FakeOwner : IWeaponOwner {
    engine::Transform* camera = nullptr;
    VARN::Toolkit::Random rng{42};
    engine::anim::Animator* arms = nullptr;
    float damagesMultiplier = 1.0f;
    bool infiniteAmmo = false;
    bool incendiary = false;
    int reloadRequests = 0;
    int vibrations = 0;
    std::vector<ZombieBodyPartType> hits;
    std::vector<ZombieBodyPartType> dismembers;

    engine::Transform* WeaponCamera() const override { return camera; }
    VARN::Toolkit::Random& WeaponRandom() override { return rng; }
    float DamagesMultiplier() const override { return damagesMultiplier; }
    bool InfiniteAmmo() const override { return infiniteAmmo; }
    bool IncendiaryBullets() const override { return incendiary; }
    engine::anim::Animator* CharacterAnimator() const override { return arms; }
    // Only counts the request. A weapon that asks its owner for a reload does not get one here; a
    // test has to start it itself.
    void TryReload() override { ++reloadRequests; }
    void OnEnemyHit(ZombieBodyPartType part) override { hits.push_back(part); }
    void OnEnemyDismembered(ZombieBodyPartType part) override { dismembers.push_back(part); }
    void Vibrate(VARN::Damageable::VibrationType) override { ++vibrations; }
};

// A weapon object: Weapon, its attachment manager, a magazine and a muzzle child.
struct WeaponParts {
    // Plain pointers to components that the scene owns, valid while the scene and those components
    // live.
    Weapon* weapon = nullptr;
    Magazine* magazine = nullptr;
    Muzzle* muzzle = nullptr;
};

class CombatScene {
public:
    CombatScene() {
        physics = &engine::PhysicsWorld::Get(scene);
        // Without gravity bullets fly straight and thrown things keep their height, which keeps
        // the expected numbers simple. A test that needs a fall switches it on again.
        physics->SetGravity({0, 0, 0});
        poolsObject = scene.CreateObject("Pools");
        pools = poolsObject->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
        cameraObject = scene.CreateObject("Camera");
        owner.camera = &cameraObject->transform();
        // The builder captures this scene's address, so a CombatScene must stay where it was
        // constructed.
        bulletTemplate = std::make_unique<VARN::Toolkit::Pooling::ObjectTemplate>(
            "Bullet",
            [this](engine::Scene& s, engine::GameObject* parent) { return BuildBullet(s, parent); });
    }

    // A bullet: small sphere on the bullet layer, a weightless body and a Projectile sweeping
    // against the target layer.
    engine::GameObject* BuildBullet(engine::Scene& s, engine::GameObject* parent) {
        auto* go = s.CreateObject("Bullet", parent);
        go->SetLayer(kBulletLayer);
        go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
        // A trigger reports contact but does not push, so the bullet cannot shove what it touches.
        go->AddComponent<engine::SphereCollider>(
            engine::SphereColliderDef{.radius = 0.02f, .isTrigger = true});
        auto* p = go->AddComponent<Projectile>();
        p->raycastLayer = engine::LayerBit(kTargetLayer) | engine::LayerBit(engine::kLayerDefault);
        // Lifetime and impact lists are read while a bullet is built. Change them on the scene
        // before the first shot; a bullet that exists already keeps the values it was given.
        p->destroyAfter = bulletLifetime;
        p->concreteImpactTemplates.objects = concreteImpacts;
        p->metalImpactTemplates.objects = metalImpacts;
        return go;
    }

    // Returns a weapon that is wired up but not initialized, so that the caller can still change
    // its fields before calling Initialize. The magazine and muzzle are made first because the
    // manager has to equip them, and the weapon then refers to the manager through a handle.
    WeaponParts MakeWeapon(const std::string& name = "Rifle", int capacity = 30) {
        auto* go = scene.CreateObject(name);
        WeaponParts parts;
        auto* magObj = scene.CreateObject("Magazine", go);
        parts.magazine = magObj->AddComponent<Magazine>();
        parts.magazine->ammunitionTotal = capacity;
        auto* muzzleObj = scene.CreateObject("Muzzle", go);
        // Off to the right, below and in front of the weapon's origin, so shots do not start at
        // the same point as the camera's line.
        muzzleObj->transform().SetLocalPosition({0.1f, -0.1f, 0.5f});
        parts.muzzle = muzzleObj->AddComponent<Muzzle>();
        auto* mgr = go->AddComponent<WeaponAttachmentManager>();
        mgr->SetEquipped(parts.magazine, parts.muzzle);
        parts.weapon = go->AddComponent<Weapon>();
        parts.weapon->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(mgr);
        parts.weapon->bulletObjectTemplate = bulletTemplate.get();
        parts.weapon->mask = engine::LayerBit(kTargetLayer) | engine::LayerBit(engine::kLayerDefault);
        return parts;
    }

    // A box target with health on the target layer.
    VARN::Damageable::Damageable* MakeTarget(const std::string& name, const glm::vec3& pos, int hp = 100,
                                             const glm::vec3& size = {1, 1, 0.2f}) {
        auto* go = scene.CreateObject(name);
        go->SetLayer(kTargetLayer);
        go->transform().SetPosition(pos);
        go->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size});
        return go->AddComponent<VARN::Damageable::Damageable>(hp);
    }

    // Frames of `dt` seconds until `seconds` of game time passed.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        // Rounded and not cut off, because a float division can land just under a whole number:
        // 0.1 s at 1/60 must give 6 frames, not 5. Less than half a frame gives none. The step is
        // the time before scaling, so at a time scale of 0.5 a run of 3.5 s moves the game on by
        // 1.75 s.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            scene.Frame(dt);
        }
    }

    int LiveBullets() const {
        std::vector<Projectile*> all;
        scene.FindComponents(all);
        return static_cast<int>(all.size());
    }

    engine::Scene scene;
    engine::PhysicsWorld* physics = nullptr;
    engine::GameObject* poolsObject = nullptr;
    VARN::Toolkit::Pooling::PoolsManager* pools = nullptr;
    engine::GameObject* cameraObject = nullptr;
    FakeOwner owner;
    float bulletLifetime = 3.0f;
    std::vector<const VARN::Toolkit::Pooling::ObjectTemplate*> concreteImpacts;
    std::vector<const VARN::Toolkit::Pooling::ObjectTemplate*> metalImpacts;
    std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate> bulletTemplate;
};

} // namespace horde::test
