#include "game/player/Player.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Character.h"
#include "game/core/ComboController.h"
#include "game/core/TeamHandler.h"

#include <cmath>

namespace horde {

Player* Player::Create(engine::Scene& scene, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<TeamHandler>(0);
    auto* c = go->AddComponent<Character>();
    c->skinContainer = scene.CreateObject("Skin", go);
    engine::GameObject* head = scene.CreateObject("Head", go);
    head->transform().SetLocalPosition({0.0f, 1.7f, 0.0f});
    go->AddComponent<ComboController>();
    auto* p = go->AddComponent<Player>();
    p->head = head;
    return p;
}

void Player::Awake() {
    if (character == nullptr) {
        character = GetComponent<Character>();
    }
    if (comboController == nullptr) {
        comboController = GetComponent<ComboController>();
    }
    health_ = maxHealth;
}

void Player::OnEnemyKill() {
    ++enemyKills_;
    onEnemyKill.Invoke();
    if (comboController != nullptr) {
        comboController->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::KILL);
    }
}

void Player::OnEnemyHit(PartType part) {
    onEnemyHit.Invoke(part);
    if (part == PartType::HEAD) {
        ++headshots_;
        if (comboController != nullptr) {
            comboController->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::HEADSHOT);
        }
    }
}

void Player::OnEnemyDismembered(PartType part) {
    if (part != PartType::LEG && part != PartType::ARM) {
        return;
    }
    ++dismemberments_;
    if (comboController != nullptr) {
        comboController->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::DISMEMBER);
    }
}

void Player::TakeDamages(float amount) {
    if (std::isnan(amount) || amount < 0.0f) {
        engine::Log::Warning("Player.TakeDamages: refused damage amount " + std::to_string(amount));
        return;
    }
    if (dead_) {
        return;
    }
    health_ -= amount;
    if (health_ <= 0.0f) {
        health_ = 0.0f;
        dead_ = true;
        onDie.Invoke();
    }
}

void Player::Kill() {
    if (!dead_) {
        TakeDamages(health_);
    }
}

void Player::Initialize(const std::vector<std::string>& weaponsPool,
                        const std::vector<std::string>& activablesPool) {
    weapons_ = weaponsPool;
    activables_ = activablesPool;
}

} // namespace horde
