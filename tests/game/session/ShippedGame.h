#pragma once
// A game of the shipped content, played the way a person plays it: the look dragged by a
// finger (the bot's aim, at a point the test chooses), keys held, interface elements tapped
// through the screen, the automatic fire doing the shooting. The end-to-end tests build one
// per scene and play a few seconds of it.
//
//   ShippedGame g(1, 3);                         // level 1, seed 3, waves held back
//   Zombie* z = g.SpawnZombie("Boss", 7.0f);     // 7 m ahead, standing still, harmless
//   g.Take("rifle", "rarity_common", 0);         // into the hands, as the loot screen's Take
//   g.aim = [&] { return g.PartPosition(*z, ZombieBodyPartType::HEAD); };
//   g.Seconds(2.0);
//   g.Tap("ActivableButton");                    // through the interface
//
// The level's own waves are held back (their spawner is off and the first zombies are
// removed without counting as kills), so only the test's zombies are on the field.
#include "engine/input/InputCollector.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/health/Damageable.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemCatalog.h"
#include "game/items/ItemRuntime.h"
#include "game/items/LootObject.h"
#include "game/items/LootSpawner.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/session/Bot.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace horde::test {

class ShippedGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Where the look is dragged each frame; none: the finger stays where it is.
    std::function<std::optional<glm::vec3>()> aim;

    ShippedGame(long long level, uint64_t seed) {
        GameServices services;
        services.contentDir = HORDE_CONTENT_DIR;
        services.dataDir = (std::filesystem::path(::testing::TempDir()) / "horde_shipped_game").string();
        services.seed = seed;
        services.level = level;
        engine::data::LoadErrors errors;
        game_ = Game::Create(std::move(services), errors);
        if (game_ == nullptr) {
            ADD_FAILURE() << "the shipped content does not load: " << errors.front().ToString();
            return;
        }
        ui().SetScreenSize(kScriptReferenceScreen);
        input_.SetScreenSize(static_cast<int>(kScriptReferenceScreen.x),
                             static_cast<int>(kScriptReferenceScreen.y));
        RunUntil([&] { return core().CurrentState() == &core().GS_WAVE; }, 10.0);
        if (ZombiesSpawner* spawner = core().zombiesSpawner()) {
            spawner->SetEnabled(false);
        }
        if (ZombiesController* zombies = core().zombiesController()) {
            zombies->Clear();
        }
        Seconds(0.5); // the start's look-straight and the weapon's equip are done
    }
    ~ShippedGame() {
        if (game_) {
            game_->Shutdown();
        }
    }
    bool ok() const { return game_ != nullptr; }

    Game& game() { return *game_; }
    engine::Scene& scene() { return game_->scene(); }
    CoreController& core() { return game_->core(); }
    Player& player() { return *core().CurrentPlayer(); }
    EquipmentManager& equipment() { return *player().GetComponent<EquipmentManager>(); }
    engine::ui::UiSystem& ui() { return *scene().GetSystem<engine::ui::UiSystem>(); }
    engine::input::InputCollector& input() { return input_; }
    const ItemCatalog& items() { return *game_->content().items; }
    double Time() { return scene().clock().time(); }

    // One frame: the aim's drag and the held keys, a tap's touch when one is playing.
    void Frame() {
        if (aim) {
            if (std::optional<glm::vec3> at = aim()) {
                bot_.LookAt(scene(), player(), *at, input_);
            }
        }
        GameInput in;
        in.frame = input_.BuildFrame();
        if (script_ && !script_->finished()) {
            script_->Update(kFrame, in);
        }
        game_->Step(in, kFrame);
        if (onFrame) {
            onFrame();
        }
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
            Frame();
        }
    }
    // Frames until `done` holds, at most `seconds`; whether it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    // Runs after each frame (measurements).
    std::function<void()> onFrame;

    // Taps the interface element (a script's "tap" line: it waits for the element to show).
    void Tap(const std::string& element) {
        script_ = std::make_unique<InputScriptPlayer>(InputScript::Parse("tap " + element + "\n"), *game_);
        RunUntil([&] { return script_->finished(); }, 11.0);
        Frame(); // the release
        EXPECT_TRUE(script_->warnings().empty()) << script_->warnings().front();
    }

    // A point `distance` metres ahead of the player on the ground, `side` metres to its right.
    glm::vec3 Ahead(float distance, float side = 0.0f) {
        const engine::Transform& t = player().transform();
        glm::vec3 forward = t.forward();
        forward.y = 0.0f;
        forward = glm::normalize(forward);
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        return t.position() + forward * distance + right * side;
    }
    // A zombie of `kind` standing still and harmless where the test puts it, facing the player.
    Zombie* SpawnZombie(const std::string& kind, const glm::vec3& at) {
        Zombie* z = core().zombiesController()->SpawnZombie(kind, at, &player().gameObject());
        EXPECT_NE(z, nullptr) << kind;
        if (z != nullptr) {
            glm::vec3 toPlayer = player().transform().position() - at;
            toPlayer.y = 0.0f;
            if (glm::length(toPlayer) > 1e-3f) {
                z->transform().SetRotation(engine::LookRotation(glm::normalize(toPlayer)));
            }
            z->canMove = false;
            if (ZombieAttack* attack = z->zombieAttack.Get()) {
                attack->canAttack = false;
            }
        }
        return z;
    }
    Zombie* SpawnZombie(const std::string& kind, float distance, float side = 0.0f) {
        return SpawnZombie(kind, Ahead(distance, side));
    }
    // Removes every zombie without counting kills (the wave goal stays where it is).
    void ClearZombies() { core().zombiesController()->Clear(); }

    // The middle of the zombie's first part of that type now (its hit volume's); its feet when
    // it has none.
    static glm::vec3 PartPosition(const Zombie& z, ZombieBodyPartType type) {
        if (const ZombieBodyPart* part = FindPart(z, type)) {
            if (const engine::Collider* c = part->collider.Get()) {
                return c->bounds().center;
            }
            return part->transform().position();
        }
        return z.transform().position();
    }
    static ZombieBodyPart* FindPart(const Zombie& z, ZombieBodyPartType type) {
        for (const engine::Handle<ZombieBodyPart>& h : z.bodyParts) {
            if (ZombieBodyPart* p = h.Get(); p != nullptr && p->type == type) {
                return p;
            }
        }
        return nullptr;
    }

    // The item's pickup, made by a loot spawner like a chest's and taken into the equipment as
    // the loot screen's Take does; the weapon is then equipped and in the hands.
    ItemRuntime* Take(const std::string& itemId, const std::string& rarityId, int level) {
        const ItemData* data = items().FindItem(itemId);
        const RarityDefinition* rarity = items().FindRarity(rarityId);
        EXPECT_TRUE(data && rarity) << itemId << " " << rarityId;
        if (spawner_ == nullptr) {
            spawner_ = scene().CreateObject("TestLoot", core().curDynamicCont())->AddComponent<LootSpawner>();
        }
        LootObject* pickup = spawner_->SpawnPickup(player().transform().position(), data, rarity, level);
        EXPECT_NE(pickup, nullptr) << itemId;
        ItemRuntime* taken = pickup != nullptr ? pickup->Loot() : nullptr;
        EXPECT_NE(taken, nullptr) << itemId;
        if (taken != nullptr) {
            equipment().AddToEquipment(taken);
        }
        Seconds(1.0); // the equip
        return taken;
    }

    // What a burst at a boss showed: when each shot left and the blows the boss took (damage ->
    // count).
    struct Burst {
        std::vector<double> shotTimes;
        std::map<int, int> blows;
    };
    // Fires `shots` shots with the weapon in hand at the torso of a boss that cannot die,
    // `distance` metres ahead, then takes the boss away.
    Burst FireAtBoss(int shots, float distance = 7.0f, double timeout = 15.0) {
        Burst b;
        ClearZombies();
        player().CanShoot = false;
        Zombie* boss = SpawnZombie("Boss", distance);
        if (boss == nullptr) {
            return b;
        }
        boss->damageable->SetInitHp(1000000);
        engine::SubscriptionBag subs;
        subs += boss->damageable->onHit.Subscribe(
            [&](const VARN::Damageable::DamageableHitData& hit) { ++b.blows[hit.initialDamage]; });
        aim = [boss]() -> std::optional<glm::vec3> { return PartPosition(*boss, ZombieBodyPartType::BODY); };
        Seconds(0.5); // on target before the first shot
        const int shotsBefore = player().ShotsFired();
        onFrame = [&] {
            if (player().ShotsFired() - shotsBefore > static_cast<int>(b.shotTimes.size())) {
                b.shotTimes.push_back(Time());
            }
        };
        player().CanShoot = true;
        RunUntil([&] { return static_cast<int>(b.shotTimes.size()) >= shots; }, timeout);
        player().CanShoot = false;
        Seconds(0.3); // the last bullets land
        onFrame = nullptr;
        aim = nullptr;
        ClearZombies();
        return b;
    }
    // Mean time between the burst's shots.
    static double MeanInterval(const Burst& b) {
        return b.shotTimes.size() < 2 ? 0.0
                                      : (b.shotTimes.back() - b.shotTimes.front()) / (b.shotTimes.size() - 1);
    }

private:
    std::unique_ptr<Game> game_;
    engine::input::InputCollector input_;
    Bot bot_;
    std::unique_ptr<InputScriptPlayer> script_;
    LootSpawner* spawner_ = nullptr;
};

} // namespace horde::test
