// The authored weapons, bullets, casings and grenade of the content folder.
#include "game/player/weapons/CombatContent.h"

#include "CombatFixture.h"
#include "game/player/projectiles/Casing.h"
#include "game/player/projectiles/CombatTemplates.h"
#include "game/player/projectiles/Explosion.h"
#include "game/player/projectiles/Grenade.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

// A combat scene with the real content loaded on top. A load error is added as a test failure with
// its text, so a broken content file shows up in each test that builds this scene. The content is
// a member because CombatTemplates is given a pointer to the library inside it.
class ContentScene : public CombatScene {
public:
    ContentScene() {
        engine::data::LoadErrors errors;
        content = LoadCombatContent(HORDE_CONTENT_DIR, errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        scene.CreateObject("CombatTemplates")->AddComponent<CombatTemplates>(&content->library());
    }
    std::unique_ptr<CombatContent> content;
};

TEST(CombatContent, LoadsThreeWeaponsAndAGrenadeWithoutErrors) {
    ContentScene cs;
    EXPECT_TRUE(cs.content->loaded);
    // The ASSERT in the loop leaves the whole test, so a weapon that cannot be created also stops
    // the checks on those after it and on the grenade.
    for (const char* id : {"pistol", "rifle", "shotgun"}) {
        EXPECT_NE(cs.content->FindItem(id), nullptr) << id;
        Weapon* w = CreateWeapon(*cs.content, id, cs.scene, nullptr);
        ASSERT_NE(w, nullptr) << id;
        w->Initialize(&cs.owner);
        EXPECT_TRUE(w->IsFull()) << id;
        EXPECT_GT(w->GetRateOfFire(), 0.0f) << id;
        EXPECT_NE(w->GetAttachmentManager()->GetEquippedMuzzle(), nullptr) << id;
        EXPECT_NE(w->GetSocketEjection(), nullptr) << id;
    }
    EXPECT_NE(cs.content->library().Find("grenade"), nullptr);
}

TEST(CombatContent, ItemsConfigureTheAuthoredWeapons) {
    ContentScene cs;
    Weapon* rifle = CreateWeapon(*cs.content, "rifle", cs.scene, nullptr);
    rifle->Initialize(&cs.owner);
    EXPECT_EQ(rifle->GetRateOfFire(), 600.0f);
    EXPECT_EQ(rifle->GetAmmunitionTotal(), 30);
    Weapon* shotgun = CreateWeapon(*cs.content, "shotgun", cs.scene, nullptr);
    // The shotgun has to be the shell-by-shell class; a plain Weapon with the same numbers would
    // pass the other checks.
    EXPECT_NE(dynamic_cast<WeaponManual*>(shotgun), nullptr);
    EXPECT_EQ(shotgun->projectilesPerShoot, 8);
    EXPECT_EQ(shotgun->GetRateOfFire(), 72.0f); // 1.2 shots a second
}

TEST(CombatContent, AuthoredBulletsHitAndAuthoredShotgunSpreadsItsPellets) {
    ContentScene cs;
    // At 8 m a box 4 m wide reaches 2 m to either side of the aim, about 14 degrees, which leaves
    // room for the spread. The 1000 health keeps the target alive through all eight pellets.
    auto* target = cs.MakeTarget("Zombie", {0, 0, 8}, 1000, {4, 4, 0.3f});
    // MakeTarget uses the fixture's own target layer. The authored bullets bring their own masks,
    // so the target moves to layer 0.
    target->gameObject().SetLayer(0);
    Weapon* shotgun = CreateWeapon(*cs.content, "shotgun", cs.scene, nullptr);
    shotgun->Initialize(&cs.owner);
    ASSERT_TRUE(shotgun->Fire(1.0f));
    EXPECT_EQ(shotgun->lastShotBullets(), 8);
    // One shot costs one shell however many pellets it throws, so a full load of 6 leaves 5.
    EXPECT_EQ(shotgun->GetAmmunitionCurrent(), 5);
    cs.Run(0.3f);
    EXPECT_EQ(cs.owner.hits.size(), 8u);
    // Eight pellets of 7 damage take 56, which leaves 944.
    EXPECT_EQ(target->CurrentHp(), 1000 - 8 * 7);
    // Called by hand, as firing alone is not what this part checks. The casing must be there at
    // once and have removed itself 2 s later.
    shotgun->EjectCasing();
    std::vector<Casing*> casings;
    cs.scene.FindComponents(casings);
    EXPECT_EQ(casings.size(), 1u);
    cs.Run(2.0f);
    // The pointers found earlier may belong to a destroyed casing by now, so the list is emptied
    // before the second search.
    casings.clear();
    cs.scene.FindComponents(casings);
    EXPECT_TRUE(casings.empty());
}

TEST(CombatContent, AuthoredGrenadeExplodesWithFalloff) {
    ContentScene cs;
    auto* near = cs.MakeTarget("Near", {0, 0, 3}, 1000, {0.3f, 0.3f, 0.3f});
    near->gameObject().SetLayer(8);
    auto* go = cs.content->library().Instantiate("grenade", cs.scene, nullptr);
    ASSERT_NE(go, nullptr);
    auto* grenade = go->GetComponent<Grenade>();
    grenade->Setup(150);
    // Switching the object off and on after Setup stops the fuse that was running, as when a
    // grenade is put away and drawn again. The throw then starts the delay that counts.
    go->SetActive(false);
    go->SetActive(true);
    grenade->Throw({0, 0, 0}); // dropped where it is
    cs.Run(2.1f);
    EXPECT_EQ(grenade->explosions(), 1);
    // 3 m of a 6 m radius: half of 150, give or take the distance it rolled.
    EXPECT_NEAR(1000 - near->CurrentHp(), 75, 5);
}

TEST(CombatContent, AuthoredRifleHitsTheBodyPartsOfAnAuthoredWalker) {
    ContentScene cs;
    // The layers are registered before a zombie is built, and the templates are filled before the
    // registry is asked to spawn from them.
    horde::RegisterZombieLayers();
    auto* floor = cs.scene.CreateObject("Floor");
    // The box is 1 m thick and centred half a metre down, so its top lies at y = 0, where the
    // walker is spawned.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {100, 1, 100}});
    auto* templates = cs.scene.CreateObject("Templates")->AddComponent<ZombieTemplates>();
    engine::data::LoadErrors errors;
    RegisterZombieTemplates(LoadZombieLibrary(HORDE_CONTENT_DIR, errors), *templates);
    ASSERT_TRUE(errors.empty());
    auto* registry = cs.scene.CreateObject("Zombies")->AddComponent<ZombiesController>();
    auto* player = cs.scene.CreateObject("Player");
    Zombie* z = registry->SpawnZombie("Walker", {0, 0, 12}, player);
    ASSERT_NE(z, nullptr);
    // Keeps the walker 12 m straight ahead, in the line of fire, during the frames before and
    // after the shot.
    z->canMove = false;
    cs.Run(0.1f);

    // Raises the aim from the ground to the walker's body. The weapon is made a child of the
    // camera, so the camera is placed first.
    cs.cameraObject->transform().SetPosition({0, 1.0f, 0});
    Weapon* rifle = CreateWeapon(*cs.content, "rifle", cs.scene, cs.cameraObject);
    // With no spread the shot follows the camera's forward line, and the test does not depend on
    // the random generator.
    rifle->spreadAngle = 0.0f;
    rifle->Initialize(&cs.owner);
    const int hpBefore = z->damageable->CurrentHp();
    ASSERT_TRUE(rifle->Fire(1.0f));
    // Twelve frames for about 12 m, so the bullet needs roughly 60 m/s to arrive in time.
    cs.Run(0.2f);
    // Exactly one hit, although the walker has several colliders along the path. ASSERT also
    // guards the index on the next line.
    ASSERT_EQ(cs.owner.hits.size(), 1u);
    EXPECT_NE(cs.owner.hits[0], ZombieBodyPartType::UNKNOWN); // a hit zone, not the walker's capsule
    EXPECT_LT(z->damageable->CurrentHp(), hpBefore);
}

} // namespace
} // namespace horde::test
