// The shipped weapons in a running game: each one, taken as from a chest, fires at the rate of
// its content row and each bullet that reaches a zombie takes the row's damage off it.
#include "ShippedGame.h"
#include "game/core/ComboController.h"
#include "game/health/Damageable.h"
#include "game/items/ItemData.h"
#include "game/player/weapons/Weapon.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace horde::test {
namespace {

const WeaponStats* RowOf(const ItemData& item, const std::string& rarityId) {
    const auto* weapon = dynamic_cast<const WeaponData*>(&item);
    if (weapon == nullptr) {
        return nullptr;
    }
    for (const WeaponStats& s : weapon->statsPerRarity) {
        if (s.rarity.record != nullptr && s.rarity.record->id == rarityId) {
            return &s;
        }
    }
    return nullptr;
}

TEST(ShippedWeapons, EachFiresAtItsRowsRateAndHitsForItsRowsDamage) {
    ShippedGame g(1, 3);
    ASSERT_TRUE(g.ok());
    struct Take {
        const char* rarity;
        int level;
    };
    for (const auto& item : g.items().items) {
        if (dynamic_cast<const WeaponData*>(item.get()) == nullptr) {
            continue;
        }
        for (const Take& take : {Take{"rarity_common", 0}, Take{"rarity_legendary", 3}}) {
            SCOPED_TRACE(item->itemID + " " + take.rarity + " level " + std::to_string(take.level));
            const WeaponStats* row = RowOf(*item, take.rarity);
            ASSERT_NE(row, nullptr);
            g.player().CanShoot = false;
            g.Take(item->itemID, take.rarity, take.level);
            Weapon* weapon = g.player().equippedWeapon();
            ASSERT_NE(weapon, nullptr);
            EXPECT_EQ(weapon->GetAmmunitionTotal(), row->magazineSize);

            const int shots = std::min(row->magazineSize, 6);
            const ShippedGame::Burst b = g.FireAtBoss(shots, std::min(7.0f, row->distance * 0.6f));
            ASSERT_EQ(static_cast<int>(b.shotTimes.size()), shots) << "the crosshair on the boss fires";

            // The row's rate, to the frame: a shot waits for the frame after its interval.
            const double interval = ShippedGame::MeanInterval(b);
            const double wanted = 60.0 / std::round(row->fireRate * 60.0f);
            EXPECT_GE(interval, wanted - 1e-3);
            EXPECT_LE(interval, wanted + ShippedGame::kFrame + 1e-3);

            // Every bullet that reached the boss took the row's damage at the item's level.
            const int perBullet = static_cast<int>(row->damageMultiplier * static_cast<float>(take.level) *
                                                       static_cast<float>(row->damage) +
                                                   static_cast<float>(row->damage));
            const auto bullets = b.blows.find(perBullet);
            EXPECT_GE(bullets != b.blows.end() ? bullets->second : 0, shots * row->projectilesPerShoot / 2)
                << "most bullets reach a boss 7 m away, each a blow of " << perBullet;
            for (auto [damage, count] : b.blows) {
                // The boss's parts add nothing when they give out (blows of 0).
                EXPECT_TRUE(damage == perBullet || damage == 0) << count << " blows of " << damage;
            }
        }
    }
}

// Aims at one part of a zombie of each kind and fires the rifle until the part says what a
// player sees: a head hit is a headshot, a limb shot off is a dismemberment, except on the
// armoured, whose plates outlast it.
TEST(ShippedZombies, EachKindTakesAHeadshotAndLosesALimb) {
    ShippedGame g(1, 3);
    ASSERT_TRUE(g.ok());
    g.player().CanShoot = false;
    g.Take("rifle", "rarity_common", 0);
    const auto* combo = g.player().GetComponent<ComboController>();
    ASSERT_NE(combo, nullptr);
    struct Kind {
        const char* name;
        ZombieBodyPartType limb; // the one the player sees best: a crawler's legs trail behind it
        bool limbsBreak;
    };
    using P = ZombieBodyPartType;
    const Kind kinds[] = {{"Walker", P::LEG, true}, {"Runner", P::LEG, true},    {"Crawler", P::ARM, true},
                          {"Brute", P::LEG, true},  {"Armoured", P::LEG, false}, {"Boss", P::LEG, true}};
    // Fires at `part` of a fresh zombie until `done` holds or the zombie dies.
    Zombie* z = nullptr;
    auto fireAt = [&](const char* kind, ZombieBodyPartType part, const std::function<bool()>& done) {
        g.ClearZombies();
        z = g.SpawnZombie(kind, 6.0f);
        if (z == nullptr) {
            return false;
        }
        g.aim = [&z, part]() -> std::optional<glm::vec3> { return ShippedGame::PartPosition(*z, part); };
        g.Seconds(0.6);
        g.player().CanShoot = true;
        const bool held = g.RunUntil([&] { return done() || z->IsDead(); }, 12.0) && done();
        g.player().CanShoot = false;
        return held;
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const int headshots = combo->ReasonCount(ComboInReason::HEADSHOT);
        EXPECT_TRUE(fireAt(kind.name, ZombieBodyPartType::HEAD,
                           [&] { return combo->ReasonCount(ComboInReason::HEADSHOT) > headshots; }));

        const int dismembered = combo->ReasonCount(ComboInReason::DISMEMBER);
        const bool lost = fireAt(kind.name, kind.limb,
                                 [&] { return combo->ReasonCount(ComboInReason::DISMEMBER) > dismembered; });
        EXPECT_EQ(lost, kind.limbsBreak) << (kind.limbsBreak ? "no limb came off" : "a plate came off");
        if (lost) {
            const auto broken = std::count_if(z->bodyParts.begin(), z->bodyParts.end(), [&](const auto& h) {
                return h.Get() != nullptr && h.Get()->type == kind.limb && h.Get()->brokenOff();
            });
            EXPECT_EQ(broken, 1) << "the shot limb flies off";
        }
    }
    g.ClearZombies();
}

} // namespace
} // namespace horde::test
