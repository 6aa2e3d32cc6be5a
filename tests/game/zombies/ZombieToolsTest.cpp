// The zombie's companions on real zombies: the attack on a forced target, the stats read-out,
// the debug spawner's keys and click, the body-part authoring tools, and spawn points found
// through the physics world.
#include "ZombieWorld.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/Impulse.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Graphic.h"
#include "game/zombies/TestZombiesController.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombiesStats.h"
#include "game/zombies/spawning/PhysicsSpawnWorld.h"
#include "game/zombies/spawning/RandomZoneSelector.h"
#include "game/zombies/spawning/SpawnZoneDef.h"
#include "game/zombies/spawning/ZombieSpawnZone.h"

namespace horde {
namespace {

using VARN::Damageable::Damageable;
using ZombieToolsTest = testing::ZombieWorld;

TEST_F(ZombieToolsTest, AttacksLandAfterTheWindUpAndAHitCancelsThem) {
    auto* targetHealth = target->AddComponent<Damageable>(10);
    Zombie* z = Spawn({0, 0, 6});
    int starts = 0;
    auto s = z->zombieAttack->onAttackStart.Subscribe([&] { ++starts; });
    Run(8.0); // walks up and lands its blows
    ASSERT_GE(starts, 1);
    EXPECT_LT(targetHealth->CurrentHp(), 10);
    // Starts can exceed the damage, because a blow may still be winding up when the 8 s end. More
    // damage than starts would mean a blow that landed twice.
    EXPECT_LE(10 - targetHealth->CurrentHp(), starts) << "one damage per landed blow";

    // A hit during the wind-up: no damage from that blow.
    while (!z->zombieAttack->attacking()) {
        // Advances one frame at a time, so the loop ends at the very start of a wind-up and the
        // hit below arrives before the blow lands.
        Run(1.0 / 60.0);
    }
    // Read only now, since earlier blows have already taken health.
    const int hp = targetHealth->CurrentHp();
    z->damageable->TakeDamages(1, {});
    EXPECT_FALSE(z->zombieAttack->attacking());
    EXPECT_GE(z->zombieAttack->nextAttackTime(), scene.clock().time() + 0.5 - 1e-6);
    // Runs 0.1 s past the moment the cancelled blow would have landed. A fresh attack cannot blur
    // the result: it starts 0.5 s from now at the earliest and needs its own wind-up, so it would
    // land at 0.5 s plus the delay, not within the delay plus 0.1 s.
    Run(z->zombieAttack->attackHitDelay + 0.1);
    EXPECT_EQ(targetHealth->CurrentHp(), hp);
}

TEST_F(ZombieToolsTest, ALandedBlowShakesTheCamera) {
    auto* targetHealth = target->AddComponent<Damageable>(10);
    Zombie* z = Spawn({0, 0, 1.5f});
    auto* source = z->gameObject().AddComponent<engine::camera::ImpulseSource>();
    z->zombieAttack->impulseSource = source->handle<engine::camera::ImpulseSource>();
    auto& rig = engine::camera::CameraRig::Of(scene);
    // Ends on the frame in which health first drops, so the impulse must appear in that same
    // frame. The 5 s limit keeps a zombie that never strikes from hanging the test; the health
    // check below then fails.
    while (targetHealth->CurrentHp() == 10 && scene.clock().time() < 5.0) {
        EXPECT_EQ(rig.impulseCount(), 0u) << "no shake before the blow lands";
        Run(1.0 / 60.0);
    }
    EXPECT_EQ(targetHealth->CurrentHp(), 9);
    EXPECT_EQ(rig.impulseCount(), 1u);
}

TEST_F(ZombieToolsTest, StatsCountTheCullingStates) {
    scene.CreateObject("Camera")->AddComponent<engine::render::Camera>();
    for (glm::vec3 p :
         {glm::vec3(0, 0, 10), glm::vec3(2, 0, 12), glm::vec3(0, 0, 80), glm::vec3(0, 0, -20)}) {
        // Standing still keeps each zombie at its distance from the camera, which looks along +Z
        // from the origin: those at 10 and 12 m count as near, the one at 80 m as far, and the one
        // at z = -20 is behind it and hidden.
        Spawn(p)->canMove = false;
    }
    auto* label = scene.CreateObject("Label")->AddComponent<engine::ui::Text>();
    auto* stats = scene.CreateObject("Stats")->AddComponent<ZombiesStats>();
    stats->controller = registry->handle<ZombiesController>();
    stats->text = label->handle<engine::ui::Text>();
    Run(0.1);
    EXPECT_EQ(label->text, "Zombies : 4<br>- Visible Near : 2<br>- Visible Far : 1<br>- Hidden : 1 ");
}

TEST_F(ZombieToolsTest, DebugSpawnerKeysAndClick) {
    auto* cam = scene.CreateObject("Camera")->AddComponent<engine::render::Camera>();
    cam->transform().SetPosition({0, 1.2f, -5});
    engine::render::RenderWorld::Of(scene).SetScreenSize(800, 600);
    engine::GameObject* pos = scene.CreateObject("SpawnPos");
    pos->transform().SetPosition({0, 0, 20});
    auto* dbg = scene.CreateObject("Debug")->AddComponent<TestZombiesController>();
    dbg->zombieTemplate = "Walker";
    dbg->spawnPos = pos->handle();
    dbg->spawnRadius = 4.0f;
    dbg->zombiesController = registry->handle<ZombiesController>();
    dbg->handleHits = true;

    auto& input = engine::input::InputSystem::Of(scene);
    // Sends a key as down for exactly one frame, then clears the input so that it does not stay
    // held in the frames that follow.
    auto press = [&](engine::input::Key key) {
        engine::input::InputFrame f;
        f.keyDown[static_cast<size_t>(key)] = true;
        input.SetFrame(f);
        scene.Frame(1.0 / 60.0);
        input.SetFrame({});
    };
    press(engine::input::Key::O);
    EXPECT_EQ(registry->ActiveCount(), 1);
    // O adds one zombie and P adds ten, giving 1 + 10 = 11. K below takes one away.
    press(engine::input::Key::P);
    EXPECT_EQ(registry->ActiveCount(), 11);
    for (size_t i = 0; i < 11; ++i) {
        const glm::vec3 p = registry->ActiveZombies()[i]->transform().position();
        // Subtracting 20 from z measures from the spawn position. The limit is the 4 m spawn
        // radius with 0.3 m of slack.
        EXPECT_LE(glm::length(glm::vec2(p.x, p.z - 20.0f)), 4.0f + 0.3f);
        EXPECT_EQ(registry->ZombieAt(i)->moveTarget(), &cam->gameObject()) << "no target: the main camera";
    }
    press(engine::input::Key::K);
    EXPECT_EQ(registry->ActiveCount(), 10);

    // A click on a zombie standing in the middle of the view.
    registry->Clear();
    scene.Frame(1.0 / 60.0);
    Zombie* z = Spawn({0, 0, 3});
    z->canMove = false;
    scene.Frame(1.0 / 60.0);
    engine::input::InputFrame click;
    click.buttonDown[static_cast<size_t>(engine::input::PointerButton::Left)] = true;
    // The centre of the 800 x 600 screen. From the camera at z = -5 the click ray runs level along
    // +Z at a height of 1.2 m and meets the zombie at z = 3, which canMove = false keeps in place.
    click.pointerPosition = {400, 300};
    input.SetFrame(click);
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(z->damageable->CurrentHp(), z->damageable->InitHp() - 1);
}

TEST_F(ZombieToolsTest, AuthoringToolsFindTheBodyParts) {
    engine::GameObject* root = scene.CreateObject("Hand-made");
    auto* z = root->AddComponent<Zombie>();
    for (const char* bone : {"Head", "Torso"}) {
        engine::GameObject* b = scene.CreateObject(bone, root);
        b->AddComponent<engine::SphereCollider>();
        b->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
    }
    // A collider without a rigidbody must not become a body part, so three children give two
    // parts.
    scene.CreateObject("NoBody", root)->AddComponent<engine::SphereCollider>();
    z->CreateBodyParts();
    ASSERT_EQ(z->bodyParts.size(), 2u);
    EXPECT_TRUE(z->bodyParts[0]->collider);
    EXPECT_TRUE(z->bodyParts[0]->body);
    // Running the tool again must find the parts it already made; adding them anew would give
    // four.
    z->CreateBodyParts(); // idempotent
    EXPECT_EQ(z->bodyParts.size(), 2u);
}

TEST_F(ZombieToolsTest, PhysicsWorldAnswersTheSpawnGroundTest) {
    engine::GameObject* player = scene.CreateObject("Player");
    SpawnZoneDef def;
    def.position = {0, 1, 12};
    // Centred at y = 1 with a height of 2, the zone spans 0 to 2 m, and it reaches 3 m either way
    // from (0, 12) on the ground. The loop below checks those limits.
    def.size = {6, 2, 6};
    ZombieSpawnZone* zone = BuildSpawnZone(scene, nullptr, def);
    PhysicsSpawnWorld world(scene);
    VARN::Toolkit::Random rng(5);
    ZombieSpawnConfig config;
    config.groundMask = engine::LayerBit(engine::kLayerDefault);
    RandomZoneSelector selector(world, rng);
    selector.Initialize({zone->handle<ZombieSpawnZone>()}, player->handle(), {}, &config);
    // Points are drawn at random, so one success would prove little. The seed is fixed, which
    // makes the same 20 points come up each run.
    for (int i = 0; i < 20; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(selector.TryGetSpawnPoint(p));
        EXPECT_NEAR(p.y, 0.0f, 0.01f) << "on the floor, not on the zone's trigger volume";
        EXPECT_LE(std::abs(p.x), 3.0f + 1e-3f);
        EXPECT_LE(std::abs(p.z - 12.0f), 3.0f + 1e-3f);
    }
    // The selector was given a pointer to this config, so the new mask counts at the next call
    // without another Initialize.
    config.groundMask = engine::LayerBit(kZombieLayer);
    glm::vec3 p;
    EXPECT_FALSE(selector.TryGetSpawnPoint(p)) << "the floor is not on the ground layers";
}

} // namespace
} // namespace horde
