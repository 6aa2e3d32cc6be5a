#include "game/player/Player.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Character.h"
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
    auto* p = go->AddComponent<Player>();
    p->head = head;
    return p;
}

void Player::Awake() {
    if (character == nullptr) {
        character = GetComponent<Character>();
    }
    health_ = maxHealth;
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
