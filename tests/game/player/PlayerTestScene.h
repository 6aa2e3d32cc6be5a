#pragma once
// A player standing on a floor in an otherwise empty scene, with a stand-in weapon and
// equipment, driven frame by frame with touch input.
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/Character.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/TeamHandler.h"
#include "game/player/Player.h"
#include "game/player/PlayerArmsController.h"
#include "game/player/PlayerEquipment.h"
#include "game/player/PlayerWeapon.h"
#include "game/zombies/Damageable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace horde::test {

// Counts what the player asks of it; a magazine and a rate like a real weapon.
class FakeWeapon : public PlayerWeapon {
public:
    int capacity = 10;
    int ammo = 10;
    float rpm = 600.0f;
    float range = 20.0f;
    int shots = 0;
    int reloads = 0;
    int endReloads = 0;
    int equips = 0;
    int initializes = 0;

    void Initialize(Player*) override {
        ++initializes;
        ammo = capacity;
    }
    void Equip(bool) override { ++equips; }
    void Reload() override { ++reloads; }
    void ReloadLoop() override {}
    void ReloadLoopEnd() override {}
    void EndReload() override { ++endReloads; }
    void Fire(float) override {
        ++shots;
        ammo = std::max(0, ammo - 1);
    }
    void FillAmmunition(int amount) override {
        ammo = amount == 0 ? capacity : std::min(capacity, ammo + amount);
    }
    void EjectCasing() override {}
    int GetAmmunitionCurrent() const override { return ammo; }
    int GetAmmunitionTotal() const override { return capacity; }
    float GetRateOfFire() const override { return rpm; }
    float GetRange() const override { return range; }
};

class FakeEquipment : public PlayerEquipment {
public:
    std::vector<FakeWeapon*> weapons;
    int equipped = -1;
    std::vector<std::string> added;

    void Initialize(const std::vector<std::string>&, const std::vector<std::string>&) override {}
    PlayerWeapon* GetEquippedWeapon() const override {
        return equipped >= 0 && equipped < static_cast<int>(weapons.size())
                   ? weapons[static_cast<size_t>(equipped)]
                   : nullptr;
    }
    int GetNextWeaponIdx() const override {
        return weapons.empty() ? -1 : (equipped + 1) % static_cast<int>(weapons.size());
    }
    void EquipWeapon(int index, bool) override {
        equipped = index;
        onEquipmentChanged.Invoke();
    }
    void AddToEquipment(const std::string& item) override { added.push_back(item); }
};

class PlayerScene {
public:
    explicit PlayerScene(bool withWeapon = true) {
        scene.clock().SetFixedDeltaTime(1.0f / 60.0f);
        collector.SetScreenSize(1000, 600);
        if (!PlayerAssets::HasInstance()) { // one per test, shared by its scenes
            auto* assets = scene.CreateObject("PlayerAssets")->AddComponent<PlayerAssets>();
            engine::data::LoadErrors errors;
            EXPECT_TRUE(assets->Load(HORDE_CONTENT_DIR, errors));
        }
        engine::GameObject* floor = scene.CreateObject("Floor");
        floor->AddComponent<engine::BoxCollider>(
            engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {200, 1, 200}});
        def.teams = {TeamDef{"blue"}, TeamDef{"red"}};
        root = scene.CreateObject("Game");
        root->AddComponent<CoreDefProvider>(&def);
        player = Player::Create(scene, root, "Player");
        equipment = player->gameObject().AddComponent<FakeEquipment>();
        if (withWeapon) {
            weapon = AddWeapon();
            equipment->equipped = 0;
        }
        player->SetEquipment(equipment);
        // Past the first interval of any weapon: the game clock starts with a shot "at 0".
        Frames(30);
    }

    FakeWeapon* AddWeapon() {
        engine::GameObject* go = scene.CreateObject("Weapon", player->GetWeaponBone());
        auto* w = go->AddComponent<FakeWeapon>();
        equipment->weapons.push_back(w);
        return w;
    }

    // A zombie-like target: a team-1 box of 1 m at (x, 1.7, z).
    engine::GameObject* AddEnemy(glm::vec3 at, int team = 1) {
        engine::GameObject* go = scene.CreateObject("Enemy", root);
        go->AddComponent<TeamHandler>(team);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>();
        return go;
    }

    void Frame(float dt = 1.0f / 60.0f) {
        engine::input::InputSystem::Of(scene).SetFrame(collector.BuildFrame());
        scene.Frame(dt);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }

    CoreDef def;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    engine::input::InputCollector collector;
    Player* player = nullptr;
    FakeEquipment* equipment = nullptr;
    FakeWeapon* weapon = nullptr;
};

} // namespace horde::test
