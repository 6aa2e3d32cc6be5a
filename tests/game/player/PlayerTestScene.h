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
#include "game/health/Damageable.h"
#include "game/player/Player.h"
#include "game/player/PlayerArmsController.h"
#include "game/player/PlayerEquipment.h"
#include "game/player/weapons/Weapon.h"
#include "game/player/weapons/WeaponAttachments.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace horde::test {

// A weapon that counts what the player asks of it and only uses a round per shot (no muzzle,
// bullets or animators needed).
class FakeWeapon : public Weapon {
public:
    // Not owned, and null until AddWeapon() sets it. SetCapacity() needs it to be set.
    Magazine* magazine = nullptr;
    int shots = 0;
    int reloads = 0;
    int endReloads = 0;
    int equips = 0;
    int initializes = 0;

    // Fills the weapon as well as resizing it, so a capacity of 1 means exactly one shot before it
    // is empty.
    void SetCapacity(int capacity) {
        magazine->ammunitionTotal = capacity;
        ammunitionCurrent_ = capacity;
    }
    // Leaves the capacity alone and does not clamp to it.
    void SetAmmo(int rounds) { ammunitionCurrent_ = rounds; }
    int ammo() const { return GetAmmunitionCurrent(); }

    void Initialize(IWeaponOwner* owner) override {
        ++initializes;
        // The base class still does its work here, and the refill seen after an equipment change
        // depends on it.
        Weapon::Initialize(owner);
    }
    void Equip(bool) override { ++equips; }
    // Adds no rounds and starts no clip, so a test has to finish the reload itself.
    void Reload() override { ++reloads; }
    void EndReload() override {
        ++endReloads;
        Weapon::EndReload();
    }
    bool Fire(float) override {
        ++shots;
        // Stops at zero: one round left becomes none, and a further shot leaves none. The shot is
        // counted either way.
        ammunitionCurrent_ = std::max(0, ammunitionCurrent_ - 1);
        return true;
    }
};

class FakeEquipment : public PlayerEquipment {
public:
    std::vector<FakeWeapon*> weapons;
    // An index into weapons, with -1 for nothing equipped.
    int equipped = -1;

    void Initialize(const std::vector<std::string>&, const std::vector<std::string>&) override {}
    Weapon* GetEquippedWeapon() const override {
        // Any index outside the list gives null, which is how a scene without a weapon reports
        // that it has none.
        return equipped >= 0 && equipped < static_cast<int>(weapons.size())
                   ? weapons[static_cast<size_t>(equipped)]
                   : nullptr;
    }
    int GetNextWeaponIdx() const override {
        // Wraps round: with two weapons 0 leads to 1 and 1 back to 0. From -1 the first weapon
        // comes next.
        return weapons.empty() ? -1 : (equipped + 1) % static_cast<int>(weapons.size());
    }
    Weapon* EquipWeapon(int index, bool) override {
        equipped = index;
        // Raised after the index is stored, so that listeners asking for the equipped weapon get
        // the new one.
        onEquipmentChanged.Invoke();
        return GetEquippedWeapon();
    }
};

class PlayerScene {
public:
    explicit PlayerScene(bool withWeapon = true) {
        // The same step as the default frame, so one frame normally goes with one physics step.
        scene.clock().SetFixedDeltaTime(1.0f / 60.0f);
        collector.SetScreenSize(1000, 600);
        if (!PlayerAssets::HasInstance()) { // one per test, shared by its scenes
            auto* assets = scene.CreateObject("PlayerAssets")->AddComponent<PlayerAssets>();
            engine::data::LoadErrors errors;
            // EXPECT and not ASSERT, as the latter returns from the function and cannot be used in
            // a constructor.
            EXPECT_TRUE(assets->Load(HORDE_CONTENT_DIR, errors));
        }
        engine::GameObject* floor = scene.CreateObject("Floor");
        floor->AddComponent<engine::BoxCollider>(
            engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {200, 1, 200}});
        // The order gives the team numbers: 0 is the player's side and 1 is the default for
        // AddEnemy().
        def.teams = {TeamDef{"blue"}, TeamDef{"red"}};
        root = scene.CreateObject("Game");
        root->AddComponent<CoreDefProvider>(&def);
        player = Player::Create(scene, root, "Player");
        equipment = player->gameObject().AddComponent<FakeEquipment>();
        if (withWeapon) {
            weapon = AddWeapon();
            // Set directly, which raises no change event. It comes before SetEquipment() so that
            // the player finds a weapon in hand.
            equipment->equipped = 0;
        }
        player->SetEquipment(equipment);
        // Past the first interval of any weapon: the game clock starts with a shot "at 0".
        Frames(30);
    }

    // Adds the weapon to the list but does not equip it, so a second call gives a weapon to change
    // to.
    FakeWeapon* AddWeapon() {
        engine::GameObject* go = scene.CreateObject("Weapon", player->GetWeaponBone());
        auto* magazine = scene.CreateObject("Magazine", go)->AddComponent<Magazine>();
        magazine->ammunitionTotal = 10;
        auto* attachments = go->AddComponent<WeaponAttachmentManager>();
        attachments->SetEquipped(magazine, nullptr);
        auto* w = go->AddComponent<FakeWeapon>();
        w->magazine = magazine;
        w->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(attachments);
        // One shot every 0.1 s, the interval on which the tests base their counts.
        w->roundsPerMinutes = 600;
        w->firingDistance = 20.0f;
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
    // The input frame is built anew each time, so a finger that is down without new events counts
    // as resting.
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }

    // Declared before the scene, so it is destroyed after it. The provider in the scene holds a
    // pointer to it.
    CoreDef def;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    engine::input::InputCollector collector;
    Player* player = nullptr;
    FakeEquipment* equipment = nullptr;
    FakeWeapon* weapon = nullptr;
};

} // namespace horde::test
