// Bullets in a horde: 100 live bullets sweeping their path every physics step through 200
// zombie-sized capsules (physics queries included). Two cases:
//   BM_BulletsFlying   bullets threading the lanes between the zombies, never hitting;
//   BM_BulletsHitting  a weapon firing into the crowd every frame, bullets hitting and going back
//                      to their pool (firing, damage, reports and pooling included).
//   BM_BulletsInTheHorde  the same weapon turning on the spot among 200 real walkers from the
//                      content (body parts, animators, steering), bullets doing no damage so the
//                      crowd lives on; the frame includes the zombies' own work.
// Reports time and heap allocations per frame (expected 0 once the pools are warm).
#include "AllocationCounter.h"
#include "BenchWeaponOwner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/player/projectiles/Projectile.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttachments.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/Random.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace horde;
using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

// Layer numbers for the synthetic setup. The constant here hides the game's own of the same name,
// which is why BM_BulletsInTheHorde writes horde::kZombieLayer in full; the bullet layer serves
// all three benchmarks.
constexpr int kZombieLayer = 10;
constexpr int kBulletLayer = 9;
constexpr float kDt = 1.0f / 60.0f;

using Owner = bench::WeaponOwner;

// 200 capsules in a 20 x 10 grid, 2 m apart, with health on the zombie layer.
struct Horde {
    // Builds the crowd and the bullet template that the first two benchmarks share. Columns stand
    // at x 0 to 38 and rows at z 10 to 28; with a radius of 0.3 the gap between neighbouring
    // columns is 1.4 m wide. The capsules get no Rigidbody, so nothing here drives them and the
    // layout stays as built.
    Horde() {
        physics = &engine::PhysicsWorld::Get(scene);
        physics->SetGravity({0, 0, 0});
        // Bullets ignore each other, so the cost measured is bullets against zombies and not
        // bullet pairs within a dense volley.
        physics->SetLayerCollision(kBulletLayer, kBulletLayer, false);
        scene.CreateObject("Pools")->AddComponent<PoolsManager>();
        for (int i = 0; i < 20; ++i) {
            for (int j = 0; j < 10; ++j) {
                auto* z = scene.CreateObject("Zombie");
                z->SetLayer(kZombieLayer);
                z->transform().SetPosition(
                    {2.0f * static_cast<float>(i), 0.9f, 2.0f * static_cast<float>(j) + 10.0f});
                z->AddComponent<engine::CapsuleCollider>(
                    engine::CapsuleColliderDef{.radius = 0.3f, .height = 1.8f});
                // Over a billion health points, so the targets outlast any realistic run and the
                // crowd stays the same size.
                z->AddComponent<VARN::Damageable::Damageable>(1 << 30);
            }
        }
        // The lambda captures `this`, so a Horde must stay at one address. It reads `lifetime`
        // each time it builds a bullet, which lets a benchmark change the value after
        // construction, as long as it does so before the first bullet is made.
        bullet =
            std::make_unique<ObjectTemplate>("Bullet", [this](engine::Scene& s, engine::GameObject* parent) {
                auto* go = s.CreateObject("Bullet", parent);
                go->SetLayer(kBulletLayer);
                go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
                go->AddComponent<engine::SphereCollider>(
                    engine::SphereColliderDef{.radius = 0.02f, .isTrigger = true});
                auto* p = go->AddComponent<Projectile>();
                p->raycastLayer = engine::LayerBit(kZombieLayer);
                p->destroyAfter = lifetime;
                return go;
            });
    }
    engine::Scene scene;
    engine::PhysicsWorld* physics = nullptr;
    // Practically endless by default, so bullets in BM_BulletsFlying do not expire during the run.
    float lifetime = 1e9f;
    std::unique_ptr<ObjectTemplate> bullet;
};

// Keeps the same 100 bullets alive throughout and moves them back to the start at intervals, so
// neither firing nor pooling enters the measurement.
void BM_BulletsFlying(benchmark::State& state) {
    Horde h;
    // 100 bullets in the 10 lanes between the zombie columns, flying along +Z at 20 m/s.
    std::vector<Projectile*> bullets;
    auto launch = [&] {
        for (size_t k = 0; k < bullets.size(); ++k) {
            Projectile* p = bullets[k];
            // Gives x = 1, 5, 9 up to 37, each midway between two columns: x 1 lies between the
            // columns at 0 and 2. Every second gap is used.
            const float lane = 2.0f * static_cast<float>(k % 10) * 2.0f + 1.0f;
            // Ten ranks of ten bullets, 0.5 m apart, start from z 8 back to z 3.5, ahead of the
            // first row at z 10.
            p->transform().SetPosition({lane, 0.9f, 8.0f - 0.5f * static_cast<float>(k / 10)});
            p->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 20.0f});
        }
    };
    for (int k = 0; k < 100; ++k) {
        bullets.push_back(PoolsManager::InstantiateTemplate<Projectile>(h.scene, *h.bullet, nullptr));
    }
    // Must follow the loop above, because launch places only the bullets already in the vector.
    launch();
    for (int i = 0; i < 30; ++i) {
        h.scene.Frame(kDt);
    }
    long long allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        // At 20 m/s a bullet covers a third of a metre per frame. The 45 frames from one relaunch
        // to the next are 15 m, which takes the leading rank from z 8 to z 23, short of the last
        // row at z 28. The relaunch sits outside both the timer and the allocation count.
        if (++frame % 45 == 0) { // before the bullets leave the crowd
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        long long before = horde::bench::Allocations();
        h.scene.Frame(kDt);
        allocations += horde::bench::Allocations() - before;
    }
    // Checks the premise of the benchmark: a bullet that had hit something or expired and been
    // deactivated would lower this below 100.
    int live = 0;
    for (Projectile* p : bullets) {
        live += p->gameObject().activeInHierarchy() ? 1 : 0;
    }
    state.counters["live_bullets"] = live;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BulletsFlying)->Unit(benchmark::kMicrosecond);

void BM_BulletsHitting(benchmark::State& state) {
    Horde h;
    // Set before the first shot, since the template copies it into each bullet as it is built.
    h.lifetime = 0.1f; // misses go back to the pool after six frames
    Owner owner;
    auto* cam = h.scene.CreateObject("Camera");
    // Halfway across the grid, in the gap between the columns at x 18 and 20 and 10 m from the
    // first row. The weapon is placed at the same point as the camera.
    cam->transform().SetPosition({19.0f, 1.0f, 0.0f});
    owner.camera = &cam->transform();
    auto* go = h.scene.CreateObject("Shotgun");
    go->transform().SetPosition({19.0f, 1.0f, 0.0f});
    auto* muzzle = h.scene.CreateObject("Muzzle", go)->AddComponent<Muzzle>();
    auto* mag = h.scene.CreateObject("Magazine", go)->AddComponent<Magazine>();
    auto* mgr = go->AddComponent<WeaponAttachmentManager>();
    // The weapon reaches its magazine and muzzle through this manager, so both are equipped before
    // the weapon is initialised and fires.
    mgr->SetEquipped(mag, muzzle);
    auto* weapon = go->AddComponent<Weapon>();
    weapon->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(mgr);
    weapon->bulletObjectTemplate = h.bullet.get();
    weapon->mask = engine::LayerBit(kZombieLayer);
    // The benchmark argument, 25 or 50 bullets per shot, shows how the cost grows with the volley.
    weapon->projectilesPerShoot = state.range(0);
    weapon->spreadAngle = 4.0f;
    weapon->Initialize(&owner);
    // Warm-up shots let the pool grow to its working size first, so the creation of the first
    // bullets is left out of the count.
    for (int i = 0; i < 120; ++i) {
        weapon->Fire(1.0f);
        h.scene.Frame(kDt);
    }
    long long allocations = 0;
    for (auto _ : state) {
        // The count spans the shot as well as the frame, so an allocation in either shows up.
        long long before = horde::bench::Allocations();
        weapon->Fire(1.0f);
        h.scene.Frame(kDt);
        allocations += horde::bench::Allocations() - before;
    }
    std::vector<Projectile*> live;
    h.scene.FindComponents(live);
    state.counters["live_bullets"] = static_cast<double>(live.size());
    // The owner has counted hits since the first warm-up shot, so the 120 warm-up frames belong in
    // the divisor. The allocation counter below starts later and is divided by the measured
    // iterations alone.
    state.counters["hits_per_frame"] =
        benchmark::Counter(static_cast<double>(owner.hits) / static_cast<double>(state.iterations() + 120));
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BulletsHitting)->Arg(25)->Arg(50)->Unit(benchmark::kMicrosecond);

// Runs the real content in place of the plain capsules. The setup goes from layers to templates to
// zombies, because the spawn loop asks for "Walker" by name and needs the loaded templates
// registered by then.
void BM_BulletsInTheHorde(benchmark::State& state) {
    horde::RegisterZombieLayers();
    engine::Scene scene;
    engine::GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {200, 1, 200}});
    scene.CreateObject("Pools")->AddComponent<PoolsManager>();
    auto* templates = scene.CreateObject("Templates")->AddComponent<horde::ZombieTemplates>();
    engine::data::LoadErrors errors;
    horde::RegisterZombieTemplates(horde::LoadZombieLibrary(HORDE_CONTENT_DIR, errors), *templates);
    engine::GameObject* shooter = scene.CreateObject("Shooter");
    shooter->transform().SetPosition({0, 1.5f, 0});
    auto* registry = scene.CreateObject("Zombies")->AddComponent<horde::ZombiesController>();
    for (int k = 0; k < 200; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / 200.0f;
        // Nine radii from 8 to 40 m in steps of 4, with 1.8 degrees between successive walkers,
        // surround the shooter. Walker 10, for example, starts 18 degrees round at 12 m.
        const float r = 8.0f + static_cast<float>(k % 9) * 4.0f;
        registry->SpawnZombie("Walker", {r * std::cos(a), 0.0f, r * std::sin(a)}, shooter);
    }
    // The bullets and the weapon get this same mask, so both look for the same targets: the
    // default layer, the zombies and their separate body parts.
    const engine::LayerMask hitMask = engine::LayerBit(engine::kLayerDefault) |
                                      engine::LayerBit(horde::kZombieLayer) |
                                      engine::LayerBit(horde::kZombieBodyPartLayer);
    ObjectTemplate bullet("Bullet", [hitMask](engine::Scene& s, engine::GameObject* parent) {
        auto* go = s.CreateObject("Bullet", parent);
        go->SetLayer(kBulletLayer);
        go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
        go->AddComponent<engine::SphereCollider>(
            engine::SphereColliderDef{.radius = 0.02f, .isTrigger = true});
        auto* p = go->AddComponent<Projectile>();
        p->raycastLayer = hitMask;
        // Six frames at 1/60 s, which bounds how many missed bullets are in flight at once.
        p->destroyAfter = 0.1f;
        return go;
    });
    engine::PhysicsWorld::Get(scene).SetLayerCollision(kBulletLayer, kBulletLayer, false);
    Owner owner;
    owner.camera = &shooter->transform();
    // The weapon is a child of the shooter, whose transform also serves as the camera, so one
    // rotation turns the aim and the muzzle together.
    auto* go = scene.CreateObject("Rifle", shooter);
    auto* muzzle = scene.CreateObject("Muzzle", go)->AddComponent<Muzzle>();
    auto* mag = scene.CreateObject("Magazine", go)->AddComponent<Magazine>();
    auto* mgr = go->AddComponent<WeaponAttachmentManager>();
    mgr->SetEquipped(mag, muzzle);
    auto* weapon = go->AddComponent<Weapon>();
    weapon->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(mgr);
    weapon->bulletObjectTemplate = &bullet;
    weapon->mask = hitMask;
    weapon->projectilesPerShoot = 20;
    weapon->spreadAngle = 4.0f;
    weapon->damages = 0; // hits without kills: the crowd stays whole
    weapon->Initialize(&owner);
    float yaw = 0.0f;
    auto frame = [&] {
        // Three degrees per frame make a full turn in 120 frames, so the fire sweeps the whole
        // ring and does not stay on the same few walkers. The rotation is set before the shot so
        // that the shot uses this frame's heading.
        yaw += 3.0f;
        shooter->transform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        weapon->Fire(1.0f);
        scene.Frame(kDt);
    };
    // 600 frames are ten simulated seconds and five full turns, which gives walkers and pools time
    // to settle before counting. The hits divisor below repeats this number, so change both
    // together.
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    long long allocations = 0;
    for (auto _ : state) {
        long long before = horde::bench::Allocations();
        frame();
        allocations += horde::bench::Allocations() - before;
    }
    std::vector<Projectile*> live;
    scene.FindComponents(live);
    state.counters["live_bullets"] = static_cast<double>(live.size());
    // With zero damage this should still read 200; a lower number means the frames were timed with
    // a smaller crowd.
    state.counters["zombies"] = static_cast<double>(registry->ActiveCount());
    state.counters["hits_per_frame"] =
        benchmark::Counter(static_cast<double>(owner.hits) / static_cast<double>(state.iterations() + 600));
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BulletsInTheHorde)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
