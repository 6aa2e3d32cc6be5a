// Every shipped weapon, taken from its pickup into the player's equipment in a running game,
// reloads in the reload time of its item row: a tactical reload (rounds left) and an empty one.
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemCatalog.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"
#include "game/level/Section.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponManual.h"
#include "game/session/Game.h"
#include "game/testing/TempFolder.h"

#include <gtest/gtest.h>

namespace horde {
namespace {

constexpr double kReloadDt = 1.0 / 60.0;

TEST(ShippedWeaponReload, EachWeaponReloadsInItsRowsTimeTacticalAndEmpty) {
    test::TempFolder data;
    GameServices services;
    services.contentDir = HORDE_CONTENT_DIR;
    services.dataDir = data.path();
    services.seed = 3;
    services.level = 1;
    services.autoStart = false; // warmed up: the player stands ready and no zombie comes
    engine::data::LoadErrors errors;
    auto game = Game::Create(std::move(services), errors);
    ASSERT_NE(game, nullptr);
    engine::Scene& scene = game->scene();
    CoreController& core = game->core();
    Player* player = core.CurrentPlayer();
    ASSERT_NE(player, nullptr);
    auto* equipment = player->GetComponent<EquipmentManager>();
    const ItemCatalog& items = *game->content().items;
    const RarityDefinition* common = items.FindRarity("rarity_common");
    ASSERT_NE(common, nullptr);
    auto* spawner =
        scene.CreateObject("Spawner", &core.CurrentSection()->gameObject())->AddComponent<LootSpawner>();
    GameInput idle;
    auto run = [&](auto done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kReloadDt) && !done(); ++i) {
            game->Step(idle, kReloadDt);
        }
        return done();
    };

    int weapons = 0;
    for (const auto& item : items.items) {
        const auto* data = dynamic_cast<const WeaponData*>(item.get());
        if (data == nullptr) {
            continue;
        }
        ++weapons;
        const WeaponStats* row = data->FirstStatsFor(common);
        ASSERT_NE(row, nullptr) << data->id;
        // Taken from its pickup, as from a chest.
        LootObject* pickup = spawner->SpawnPickup(player->transform().position(), data, common, 0);
        ASSERT_NE(pickup, nullptr) << data->id;
        pickup->LootInto(*equipment);
        ASSERT_TRUE(run([&] { return !player->equipping && !player->reloading; }, 3.0)) << data->id;
        Weapon* weapon = equipment->GetEquippedWeapon();
        ASSERT_NE(weapon, nullptr) << data->id;
        ASSERT_FLOAT_EQ(weapon->GetReloadTime(), row->reloadTime) << data->id;
        const bool manual = dynamic_cast<WeaponManual*>(weapon) != nullptr;
        const int capacity = weapon->GetAmmunitionTotal();
        for (bool empty : {false, true}) {
            const int missing = empty ? capacity : 2;
            weapon->FillAmmunition(-missing);
            const double start = scene.clock().time();
            player->Reload();
            ASSERT_TRUE(player->reloading) << data->id;
            ASSERT_TRUE(run([&] { return !player->reloading; }, row->reloadTime + 3.0)) << data->id;
            const double took = scene.clock().time() - start;
            // Each clip of the reload may end up to a frame late: one clip, or a shell reload's
            // start, a loop per shell and its end.
            const int clips = manual ? missing + 2 : 1;
            EXPECT_NEAR(took, row->reloadTime, (clips + 1) * kReloadDt)
                << data->id << (empty ? " empty" : " tactical") << " reload";
            EXPECT_TRUE(weapon->IsFull()) << data->id;
        }
    }
    EXPECT_EQ(weapons, 6) << "the shipped weapons";
}

} // namespace
} // namespace horde
