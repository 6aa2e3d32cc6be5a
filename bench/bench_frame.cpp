// A whole horde frame: 200 walkers from the content chasing a player who circles and turns,
// and a rifle keeping about 100 bullets in flight (bullets hit without killing, so the crowd
// lives on; the camera's view edges switch zombies between display modes). Three figures from
// the same scene in the same run:
//   BM_PhysicsStepOnly  the scene's physics step alone;
//   BM_HandWrittenLoop  a plain loop over the same 200 zombies and 100 bullets: steer, move,
//                       sweep each bullet against each zombie's capsule;
//   BM_Frame            the engine's frame: game logic, animation, physics, events, pooling.
// BM_Frame reports the ratios frame / physics step and (frame - physics) / hand-written loop,
// and heap allocations per frame once the pools are warm (target 0).
#include "AllocationCounter.h"
#include "BenchWeaponOwner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/player/projectiles/Projectile.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttachments.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/Random.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieCulling.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace horde;
using VARN::Toolkit::Pooling::ObjectTemplate;
using VARN::Toolkit::Pooling::PoolsManager;

constexpr int kZombies = 200;
constexpr int kBulletLayer = 9;
constexpr float kDt = 1.0f / 60.0f;

using Owner = bench::WeaponOwner;

// Must stay at one address: the subscriptions capture this, and the weapon keeps pointers to owner
// and to the bullet template. Members are destroyed in reverse order, so the subscriptions end
// before the scene goes.
struct Arena {
    engine::Scene scene;
    engine::GameObject* player = nullptr;
    ZombiesController* registry = nullptr;
    Weapon* weapon = nullptr;
    Owner owner;
    std::unique_ptr<ObjectTemplate> bullet;
    engine::SubscriptionBag subs;
    long modeChanges = 0;
    double angle = 0.0;

    Arena() {
        RegisterZombieLayers();
        engine::GameObject* floor = scene.CreateObject("Floor");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, the height at which
        // the zombies and the player are placed.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {200, 1, 200}});
        scene.CreateObject("Pools")->AddComponent<PoolsManager>();
        auto* templates = scene.CreateObject("Templates")->AddComponent<ZombieTemplates>();
        engine::data::LoadErrors errors;
        RegisterZombieTemplates(LoadZombieLibrary(HORDE_CONTENT_DIR, errors), *templates);
        player = scene.CreateObject("Player");
        player->transform().SetPosition({12, 0, 0});
        engine::GameObject* head = scene.CreateObject("Head", player);
        head->transform().SetLocalPosition({0, 1.6f, 0});
        head->AddComponent<engine::render::Camera>();
        registry = scene.CreateObject("Zombies")->AddComponent<ZombiesController>();
        for (int k = 0; k < kZombies; ++k) {
            const float a = static_cast<float>(k) * 6.2831853f / kZombies;
            // Spreads the crowd over nine rings from 10 to 42 m: k = 0 gives 10, k = 8 gives 42,
            // and k = 9 starts again at 10. The angle grows by 1.8 degrees per zombie, so all 200
            // make one turn.
            const float r = 10.0f + static_cast<float>(k % 9) * 4.0f;
            Zombie* z = registry->SpawnZombie("Walker", {r * std::cos(a), 0.0f, r * std::sin(a)}, player);
            // A failed spawn or a zombie without culling is skipped; it then adds nothing to
            // modeChanges.
            if (z != nullptr && z->culling) {
                subs += z->culling->onStateChange.Subscribe([this] { ++modeChanges; });
            }
        }
        // Used by both the weapon and its projectiles. The bullet layer is left out, so bullets do
        // not hit each other's colliders in their raycasts.
        const engine::LayerMask hitMask = engine::LayerBit(engine::kLayerDefault) |
                                          engine::LayerBit(kZombieLayer) |
                                          engine::LayerBit(kZombieBodyPartLayer);
        bullet = std::make_unique<ObjectTemplate>(
            "Bullet", [hitMask](engine::Scene& s, engine::GameObject* parent) {
                auto* go = s.CreateObject("Bullet", parent);
                go->SetLayer(kBulletLayer);
                go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.01f, .useGravity = false});
                go->AddComponent<engine::SphereCollider>(
                    engine::SphereColliderDef{.radius = 0.02f, .isTrigger = true});
                auto* p = go->AddComponent<Projectile>();
                p->raycastLayer = hitMask;
                p->destroyAfter = 14.0f * kDt; // ten bullets a frame, some hit early: about 100 in flight
                return go;
            });
        // Ten bullets leave the same muzzle in each frame and would overlap there; without this
        // the physics step would also handle bullet against bullet pairs.
        engine::PhysicsWorld::Get(scene).SetLayerCollision(kBulletLayer, kBulletLayer, false);
        owner.camera = &head->transform();
        auto* go = scene.CreateObject("Rifle", head);
        auto* muzzle = scene.CreateObject("Muzzle", go)->AddComponent<Muzzle>();
        auto* mag = scene.CreateObject("Magazine", go)->AddComponent<Magazine>();
        auto* mgr = go->AddComponent<WeaponAttachmentManager>();
        mgr->SetEquipped(mag, muzzle);
        weapon = go->AddComponent<Weapon>();
        weapon->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(mgr);
        // The weapon gets a plain pointer, while the arena's unique_ptr keeps ownership of the
        // template.
        weapon->bulletObjectTemplate = bullet.get();
        weapon->mask = hitMask;
        weapon->projectilesPerShoot = 10;
        weapon->spreadAngle = 6.0f;
        weapon->damages = 0;
        weapon->Initialize(&owner);
        // Pools warm, the crowd in its steady chase, and most body parts switched at least once
        // (the first switch of each builds its physics entry; later ones reuse it).
        for (int i = 0; i < 3000; ++i) {
            // 3000 steps are 50 simulated seconds: the player covers about 8.3 rad, a little over
            // one lap, and the aim makes about four full turns.
            Frame();
        }
    }

    // The player circles at 2 m/s around the crowd's centre and sweeps his aim across it.
    void Frame() {
        // Angle per step is speed times time over radius: 2 / 60 / 12 = 0.0028 rad, so a lap takes
        // about 38 s. The sum is kept in double because such small steps would lose precision in a
        // float over long runs.
        angle += 2.0 * kDt / 12.0;
        const float a = static_cast<float>(angle);
        player->transform().SetPosition({12.0f * std::cos(a), 0.0f, 12.0f * std::sin(a)});
        // Turns three times as fast as the lap. The camera and the rifle hang below the player's
        // head, so both the view and the bullets sweep with it.
        const float yaw = a * 3.0f;
        player->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        weapon->Fire(1.0f);
        scene.Frame(kDt);
    }

    // Released bullets stay in the scene as inactive objects, hence the test for active ones. The
    // vector allocates, so call this outside the counted part of a frame.
    int LiveBullets() {
        std::vector<Projectile*> live;
        scene.FindComponents(live);
        int n = 0;
        for (Projectile* p : live) {
            n += p->gameObject().activeInHierarchy() ? 1 : 0;
        }
        return n;
    }
};

// Built on first use, so the long warm-up runs once. The library may call a benchmark several
// times with growing iteration counts, and each call continues from the state the previous one
// left.
Arena& TheArena() {
    static Arena a;
    return a;
}

// Carry the two reference times to BM_Frame, which therefore has to be registered after the other
// two. Each call overwrites its value, and zero means that the benchmark has not run.
double g_physicsSeconds = 0.0;
double g_handLoopSeconds = 0.0;

// Takes its own clock readings because the mean is needed inside the program for the ratios, not
// just in the library's report. With no iterations it returns 0.
template <class F> double SecondsPerIteration(benchmark::State& state, F&& body) {
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return state.iterations() > 0 ? total / static_cast<double>(state.iterations()) : 0.0;
}

void BM_PhysicsStepOnly(benchmark::State& state) {
    Arena& a = TheArena();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(a.scene);
    const long long before = horde::bench::Allocations();
    // No shot is fired and the player does not move here; only the physics world advances,
    // starting from where the last full frame left it.
    g_physicsSeconds = SecondsPerIteration(state, [&] { physics.Step(kDt); });
    state.counters["allocs_per_step"] = horde::bench::PerIteration(before, state);
}
BENCHMARK(BM_PhysicsStepOnly)->Unit(benchmark::kMicrosecond);

// The same crowd and bullets as plain arrays: what the frame would cost written by hand.
struct Plain {
    // Parallel arrays: one index names the same zombie, or the same bullet, in each of its arrays,
    // so entries must be added together.
    std::vector<glm::vec3> zombiePos, zombieVel, bulletPos, bulletVel;
    std::vector<float> bulletLife;
    glm::vec3 player{0.0f};
    long hits = 0;
};

void BM_HandWrittenLoop(benchmark::State& state) {
    Arena& a = TheArena();
    Plain p;
    for (const auto& h : a.registry->ActiveZombies()) {
        if (const engine::GameObject* z = h.Get()) {
            p.zombiePos.push_back(z->transform().position());
            p.zombieVel.push_back(glm::vec3(0.0f));
        }
    }
    std::vector<Projectile*> bullets;
    a.scene.FindComponents(bullets);
    for (Projectile* b : bullets) {
        p.bulletPos.push_back(b->transform().position());
        // 60 m/s is 1 m per step, so a bullet with ten steps of life flies about 10 m.
        p.bulletVel.push_back(b->transform().forward() * 60.0f);
        p.bulletLife.push_back(10.0f * kDt);
    }
    p.player = a.player->transform().position();
    // The axis runs from 0.9 - 0.55 = 0.35 to 1.45 above the feet; with the radius added, the
    // capsule spans 0 to 1.8 m.
    const float radius = 0.35f, half = 0.55f;
    g_handLoopSeconds = SecondsPerIteration(state, [&] {
        for (size_t i = 0; i < p.zombiePos.size(); ++i) {
            glm::vec3 to = p.player - p.zombiePos[i];
            to.y = 0.0f;
            const float d = glm::length(to);
            // Stopping within 1 m also keeps the division away from a zero length.
            const glm::vec3 desired = d > 1.0f ? to / d * 1.5f : glm::vec3(0.0f);
            // Closes 5/60, about 8%, of the velocity gap per step. The cap at 1 prevents overshoot
            // if kDt is made larger than 0.2 s.
            p.zombieVel[i] += (desired - p.zombieVel[i]) * std::min(1.0f, 5.0f * kDt);
            p.zombiePos[i] += p.zombieVel[i] * kDt;
        }
        for (size_t b = 0; b < p.bulletPos.size(); ++b) {
            const glm::vec3 from = p.bulletPos[b];
            const glm::vec3 step = p.bulletVel[b] * kDt;
            for (size_t i = 0; i < p.zombiePos.size(); ++i) {
                // Segment against the zombie's vertical capsule, closest points on both axes.
                const glm::vec3 base = p.zombiePos[i] + glm::vec3(0, 0.9f - half, 0);
                const glm::vec3 axis(0, 2.0f * half, 0);
                const glm::vec3 w = from - base;
                const float aa = glm::dot(step, step), bb = glm::dot(step, axis), cc = glm::dot(axis, axis);
                const float dd = glm::dot(step, w), ee = glm::dot(axis, w);
                // Close to zero when the bullet flies parallel to the vertical axis or does not
                // move; s then starts at 0 and t is solved from there.
                const float den = aa * cc - bb * bb;
                float s = den > 1e-6f ? glm::clamp((bb * ee - cc * dd) / den, 0.0f, 1.0f) : 0.0f;
                const float t = glm::clamp((bb * s + ee) / cc, 0.0f, 1.0f);
                // Solved again because clamping t can shift the nearest point on the path.
                // Example: step (1,0,0) and w (-0.5,0.65,-0.2) give s = 0.5, t = 0.59 and a gap of
                // 0.2 m, which is below 0.35 and counts as a hit.
                s = aa > 1e-6f ? glm::clamp((t * bb - dd) / aa, 0.0f, 1.0f) : 0.0f;
                const glm::vec3 gap = w + step * s - axis * t;
                if (glm::dot(gap, gap) < radius * radius) {
                    ++p.hits;
                    // Zero life sends the bullet back to the muzzle further down in this same
                    // step. The break allows one hit per bullet, on the first zombie in array
                    // order.
                    p.bulletLife[b] = 0.0f;
                    break;
                }
            }
            p.bulletPos[b] += step;
            p.bulletLife[b] -= kDt;
            if (p.bulletLife[b] <= 0.0f) { // back to the muzzle, as the pool would
                // Only position and life are reset; the bullet keeps the direction it had when it
                // was copied from the scene.
                p.bulletPos[b] = p.player + glm::vec3(0, 1.6f, 0);
                p.bulletLife[b] = 10.0f * kDt;
            }
        }
        benchmark::DoNotOptimize(p.hits);
    });
    state.counters["zombies"] = static_cast<double>(p.zombiePos.size());
    state.counters["bullets"] = static_cast<double>(p.bulletPos.size());
}
BENCHMARK(BM_HandWrittenLoop)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
    Arena& a = TheArena();
    // modeChanges has been counting since the arena was built, warm-up included, so only the
    // difference belongs to this run.
    const long changesBefore = a.modeChanges;
    long long allocations = 0, quietAllocations = 0;
    long quietFrames = 0;
    double total = 0.0;
    for (auto _ : state) {
        const long changes = a.modeChanges;
        const long long before = horde::bench::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        a.Frame();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const long long made = horde::bench::Allocations() - before;
        allocations += made;
        // A quiet frame is one in which no zombie switched display mode. Counting these apart
        // shows whether allocations come from the switches or from the steady frame.
        if (a.modeChanges == changes) {
            ++quietFrames;
            quietAllocations += made;
        }
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const double frame = total / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["allocs_per_quiet_frame"] =
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["mode_changes_per_frame"] = static_cast<double>(a.modeChanges - changesBefore) / n;
    state.counters["live_bullets"] = a.LiveBullets();
    state.counters["zombies"] = a.registry->ActiveCount();
    // Skipped when a filter left out the physics benchmark, which would make this a division by
    // zero.
    if (g_physicsSeconds > 0.0) {
        state.counters["frame_per_physics_step"] = frame / g_physicsSeconds;
    }
    if (g_handLoopSeconds > 0.0) {
        // A frame of 3 ms with 1 ms of physics and a 0.1 ms loop gives 20. If the physics
        // benchmark did not run, nothing is subtracted and the ratio covers the whole frame.
        state.counters["engine_overhead_vs_hand_loop"] = (frame - g_physicsSeconds) / g_handLoopSeconds;
    }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
