/*
 * Checks props that blow up when their health runs out. A helper puts a collider, a health
 * component, an explosion and the component tying the two together on one object. The first two
 * tests damage or kill it and read the hit points of bystanders right after the call, before any
 * frame has run; only then do they step the scene to see the props gone. The last test kills props
 * built from the shipped templates and asks only whether they went off.
 */
#include "../player/CombatFixture.h"
#include "game/core/ContentLoader.h"
#include "game/level/ExplosiveDamageable.h"
#include "game/player/projectiles/Explosion.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

// The blast mask is the layer the barrel itself is on, so one barrel can hit another. Distance
// falloff is off: a target inside the radius of 4 loses the full 50 wherever it stands.
engine::GameObject* MakeBarrel(CombatScene& cs, const std::string& name, const glm::vec3& at, int hp = 20) {
    auto* go = cs.scene.CreateObject(name);
    go->SetLayer(kTargetLayer);
    go->transform().SetPosition(at);
    go->AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
    go->AddComponent<VARN::Damageable::Damageable>(hp);
    auto* e = go->AddComponent<Explosion>();
    e->explosionRadius = 4.0f;
    e->maxDamages = 50;
    e->reduceDamagesWithDist = false;
    e->damagesMask = engine::LayerBit(kTargetLayer);
    go->AddComponent<ExplosiveDamageable>();
    return go;
}

TEST(ExplosiveProp, DestroyedByDamageExplodesOnceAndDisappears) {
    CombatScene cs;
    auto* victim = cs.MakeTarget("Victim", {2, 0, 0}, 200);
    auto* far = cs.MakeTarget("Far", {20, 0, 0}, 200);
    engine::GameObject* barrel = MakeBarrel(cs, "Barrel", {0, 0, 0});
    auto handle = barrel->handle();
    auto* health = barrel->GetComponent<VARN::Damageable::Damageable>();

    // Of 20 hit points this leaves 10; the second hit brings them to 0 and the victim, 2 units
    // away, goes from 200 to 150.
    health->TakeDamages(10);
    EXPECT_EQ(victim->CurrentHp(), 200) << "still standing: no blast";
    health->TakeDamages(10);
    EXPECT_EQ(victim->CurrentHp(), 150);
    EXPECT_EQ(far->CurrentHp(), 200);
    health->Kill(); // a second death before it is gone does not blast again
    EXPECT_EQ(victim->CurrentHp(), 150);
    cs.Run(0.05f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(ExplosiveProp, ABlastSetsOffTheNextPropOnce) {
    CombatScene cs;
    // At 5 units it is outside A's radius of 4 but 2 units from B, so a loss of 50 can only come
    // from B.
    auto* victim = cs.MakeTarget("Victim", {5, 0, 0}, 500);
    engine::GameObject* a = MakeBarrel(cs, "A", {0, 0, 0});
    MakeBarrel(cs, "B", {3, 0, 0});
    a->GetComponent<VARN::Damageable::Damageable>()->Kill();
    // A reaches B only; B's blast reaches A (already gone off) and the victim.
    EXPECT_EQ(victim->CurrentHp(), 450);
    cs.Run(0.05f);
    EXPECT_EQ(cs.scene.FindComponent<ExplosiveDamageable>(), nullptr);
}

TEST(ExplosiveProp, ShippedPropTemplatesBuildAndExplode) {
    engine::data::LoadErrors errors;
    auto content = LoadGameContent(HORDE_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].ToString();
    for (const char* id : {"prop_barrel", "prop_gas_can"}) {
        CombatScene cs;
        engine::GameObject* prop = content->templates->Instantiate(id, cs.scene);
        ASSERT_NE(prop, nullptr) << id;
        auto* boom = prop->GetComponent<ExplosiveDamageable>();
        ASSERT_NE(boom, nullptr) << id;
        ASSERT_NE(boom->explosion.get(), nullptr) << id;
        prop->GetComponent<VARN::Damageable::Damageable>()->Kill();
        EXPECT_TRUE(boom->Exploded()) << id;
    }
}

} // namespace
} // namespace horde::test
