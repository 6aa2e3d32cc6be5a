#pragma once
// The player, reduced to what the game flow needs for now: health and its death notification,
// the equipment catalogue it was handed, enemy kills, the head node the first-person camera
// tracks and the forced look of the end of a wave.
//
//   Player* p = Player::Create(scene, parent, "Player");   // with TeamHandler and Character
//   p->TakeDamages(30);                                     // onDie once when health reaches 0
#include "engine/event/Event.h"
#include "game/core/CoreBehaviour.h"
#include "game/player/IInputsListener.h"

#include <string>
#include <vector>

namespace horde {

class Character;

// The player's view direction control; the end of a wave turns it straight ahead.
struct PlayerLook {
    bool forced = false;
    float lookStraightDuration = 0.0f; // of the last LookStraight request
    void LookStraight(float duration) {
        forced = true;
        lookStraightDuration = duration;
    }
};

class Player : public CoreBehaviour, public IInputsListener {
public:
    static Player* Create(engine::Scene& scene, engine::GameObject* parent, const std::string& name);

    float maxHealth = 100.0f;
    Character* character = nullptr;
    engine::GameObject* head = nullptr;
    PlayerLook playerLook;

    engine::Event<> onDie;

    float Health() const { return health_; }
    bool IsDead() const { return dead_; }
    // Negative or NaN amounts are refused with a warning; hits on a dead player do nothing.
    void TakeDamages(float amount);
    void Kill();

    // Keeps the catalogue of weapon and activable templates for the equipment.
    void Initialize(const std::vector<std::string>& weaponsPool,
                    const std::vector<std::string>& activablesPool);
    const std::vector<std::string>& weaponsPool() const { return weapons_; }
    const std::vector<std::string>& activablesPool() const { return activables_; }

    // A zombie of the section died.
    void OnEnemyKill() { ++enemyKills_; }
    int EnemyKills() const { return enemyKills_; }

    void Awake() override;

private:
    float health_ = 100.0f;
    bool dead_ = false;
    int enemyKills_ = 0;
    std::vector<std::string> weapons_;
    std::vector<std::string> activables_;
};

} // namespace horde
