// The shipped activables, used from their button on the in-game screen, and the shipped perks,
// each measured in a running game against what its card says.
#include "ShippedGame.h"
#include "game/player/projectiles/Grenade.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/loot/UIActivable.h"

#include <cmath>

namespace horde::test {
namespace {

// Walks with `key` held for a second; metres per second over the ground.
float WalkSpeed(ShippedGame& g, engine::input::Key key) {
    const glm::vec3 from = g.player().transform().position();
    g.input().KeyDown(key);
    g.Seconds(1.0);
    g.input().KeyUp(key);
    const glm::vec3 to = g.player().transform().position();
    g.Seconds(0.1);
    return glm::length(glm::vec2(to.x - from.x, to.z - from.z));
}

// The blow each bullet of the pistol in hand lands on a boss (its most frequent one).
int PistolBlow(ShippedGame& g, int shots = 4) {
    const ShippedGame::Burst b = g.FireAtBoss(shots);
    int best = 0, count = 0;
    for (auto [damage, n] : b.blows) {
        if (n > count) {
            best = damage;
            count = n;
        }
    }
    return best;
}

class ShippedItems : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(g.ok());
        g.Take("pistol", "rarity_common", 0);
        pistol = g.player().equippedWeapon();
        ASSERT_NE(pistol, nullptr);
        baseWalk = WalkSpeed(g, engine::input::Key::S);
        baseInterval = ShippedGame::MeanInterval(g.FireAtBoss(4));
        baseBlow = PistolBlow(g);
    }
    // The activable taken from a chest, then used from its button on the in-game screen.
    void UseFromTheHud(const std::string& id) {
        g.Take(id, "rarity_common", 0);
        g.Tap("ActivableButton");
    }
    ShippedGame g{1, 3};
    Weapon* pistol = nullptr;
    float baseWalk = 0.0f;
    double baseInterval = 0.0;
    int baseBlow = 0;
};

TEST_F(ShippedItems, EachActivableDoesWhatItsCardSaysFromItsButton) {
    using engine::input::Key;
    auto* health = g.player().damageable();
    ASSERT_GT(baseWalk, 4.0f);
    ASSERT_GT(baseBlow, 0);

    {
        SCOPED_TRACE("Med-Kit: heals you at once");
        health->TakeDamages(50);
        const int hurt = health->CurrentHp();
        UseFromTheHud("medkit");
        EXPECT_EQ(health->CurrentHp(), std::min(health->InitHp(), hurt + 35));
    }
    {
        SCOPED_TRACE("Adrenaline: run faster and shoot faster for a while");
        UseFromTheHud("adrenaline");
        EXPECT_NEAR(WalkSpeed(g, Key::W), baseWalk * 1.3f, baseWalk * 0.08f);
        const double interval = ShippedGame::MeanInterval(g.FireAtBoss(5));
        EXPECT_NEAR(interval, baseInterval / 1.4, ShippedGame::kFrame + 1e-3);
        g.Seconds(6.0);
        EXPECT_NEAR(WalkSpeed(g, Key::S), baseWalk, baseWalk * 0.05f) << "a while, not for good";
    }
    {
        SCOPED_TRACE("Riot Shield: nothing can hurt you for a few seconds");
        UseFromTheHud("shield");
        // A brute at arm's length, free to strike.
        Zombie* brute = g.SpawnZombie("Brute", 1.2f);
        ASSERT_NE(brute, nullptr);
        brute->zombieAttack->canAttack = true;
        const int before = health->CurrentHp();
        g.Seconds(2.0);
        EXPECT_EQ(health->CurrentHp(), before) << "shielded";
        g.Seconds(4.0);
        EXPECT_LT(health->CurrentHp(), before) << "the shield is gone: the brute's blows land";
        g.ClearZombies();
        health->Heal(health->InitHp());
    }
    {
        SCOPED_TRACE("Rage: your bullets hit much harder for a while");
        UseFromTheHud("rage");
        EXPECT_EQ(PistolBlow(g), static_cast<int>(1.5f * static_cast<float>(baseBlow)));
        g.Seconds(6.0);
        EXPECT_EQ(PistolBlow(g), baseBlow);
    }
    {
        SCOPED_TRACE("Ammo Belt: no reloading for a while");
        const int shots = pistol->GetAmmunitionTotal() + 4; // more than a magazine
        UseFromTheHud("ammo_belt");
        const int ammo = pistol->GetAmmunitionCurrent();
        const ShippedGame::Burst b = g.FireAtBoss(shots);
        EXPECT_EQ(static_cast<int>(b.shotTimes.size()), shots);
        EXPECT_EQ(pistol->GetAmmunitionCurrent(), ammo);
        EXPECT_LT(b.shotTimes.back() - b.shotTimes.front(), shots * baseInterval) << "no reload between";
    }
    {
        SCOPED_TRACE("Stim Shot: heals a little and makes you faster for a while");
        g.Seconds(4.0); // the belt's effect ends
        health->TakeDamages(50);
        const int hurt = health->CurrentHp();
        UseFromTheHud("stim");
        EXPECT_EQ(health->CurrentHp(), hurt + 20);
        EXPECT_NEAR(WalkSpeed(g, Key::W), baseWalk * 1.25f, baseWalk * 0.08f);
    }
}

TEST_F(ShippedItems, AGrenadeFromItsButtonKillsTheZombiesInItsRadius) {
    // A pack where the throw ends (it flies some 13 m and rolls on until its 2 s fuse), one
    // zombie well outside the blast.
    std::vector<Zombie*> pack = {g.SpawnZombie("Walker", 19.5f, -1.5f), g.SpawnZombie("Walker", 19.5f, 1.5f),
                                 g.SpawnZombie("Runner", 21.0f, 0.0f)};
    Zombie* far = g.SpawnZombie("Walker", 19.5f, 11.0f);
    ASSERT_NE(far, nullptr);
    const int farHp = far->damageable->CurrentHp();
    std::optional<glm::vec3> blast;
    g.onFrame = [&] {
        std::vector<Grenade*> grenades;
        g.scene().FindComponents(grenades);
        for (Grenade* gr : grenades) {
            if (gr->explosions() > 0 && !blast) {
                blast = gr->transform().position();
            }
        }
    };
    UseFromTheHud("grenade");
    g.RunUntil([&] { return blast.has_value(); }, 5.0);
    g.onFrame = nullptr;
    ASSERT_TRUE(blast.has_value()) << "the grenade went off";
    g.Seconds(0.2);
    const float radius = 6.0f; // content/weapons/templates/grenade.json
    int inside = 0;
    for (Zombie* z : pack) {
        ASSERT_NE(z, nullptr);
        const float d = glm::distance(z->transform().position(), *blast);
        if (d < radius * 0.6f) {
            ++inside;
            EXPECT_TRUE(z->IsDead()) << z->gameObject().name() << " " << d << " m from the blast";
        }
    }
    EXPECT_GE(inside, 2) << "the throw lands by the pack";
    EXPECT_GT(glm::distance(far->transform().position(), *blast), radius);
    EXPECT_EQ(far->damageable->CurrentHp(), farHp) << "out of the blast, untouched";
}

TEST_F(ShippedItems, EachPerkChangesTheFigureItNames) {
    auto* health = g.player().damageable();
    {
        SCOPED_TRACE("Vitality: +25 maximum health");
        const int before = health->InitHp();
        g.Take("perk_vitality", "rarity_common", 0);
        EXPECT_EQ(health->InitHp(), before + 25);
    }
    {
        SCOPED_TRACE("Hollow Points: +20% damage");
        g.Take("perk_hollow_points", "rarity_common", 0);
        EXPECT_EQ(PistolBlow(g), static_cast<int>(1.2f * static_cast<float>(baseBlow)));
    }
    {
        SCOPED_TRACE("Quick Trigger: +15% fire rate");
        g.Take("perk_quick_trigger", "rarity_common", 0);
        const double interval = ShippedGame::MeanInterval(g.FireAtBoss(5));
        EXPECT_NEAR(interval, baseInterval / 1.15, ShippedGame::kFrame + 1e-3);
    }
    {
        SCOPED_TRACE("Focus: activables recharge 25% faster");
        g.Take("perk_focus", "rarity_common", 0);
        g.Take("medkit", "rarity_common", 0);
        g.Tap("ActivableButton");
        std::vector<UIActivable*> buttons;
        g.scene().FindComponents(buttons);
        ASSERT_FALSE(buttons.empty());
        UIActivable* button = buttons.front();
        for (UIActivable* b : buttons) {
            if (b->gameObject().activeInHierarchy()) {
                button = b;
            }
        }
        auto fill = [&] { return button->imgCooldown.get()->fillAmount; };
        EXPECT_GT(fill(), 0.9f) << "the button shows the recharge";
        const double cooldown = 20.0 * 0.75; // the medkit's, a quarter off
        g.Seconds(cooldown - 0.5);
        EXPECT_GT(fill(), 0.0f);
        g.Seconds(0.6);
        EXPECT_FLOAT_EQ(fill(), 0.0f) << "ready a quarter sooner than its 20 s";
    }
}

} // namespace
} // namespace horde::test
