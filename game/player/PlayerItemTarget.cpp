#include "game/player/PlayerItemTarget.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/health/Damageable.h"
#include "game/player/Player.h"
#include "game/player/projectiles/CombatTemplates.h"
#include "game/player/projectiles/Grenade.h"
#include "game/player/projectiles/Throwable.h"

#include <algorithm>

namespace horde {

Player* PlayerItemTarget::player() const {
    return GetComponent<Player>();
}

void PlayerItemTarget::MultiplyDamages(float factor) {
    // The factor replaces the previous boost and does not stack on it. With a perk at 1.5, a boost
    // of 2 sends 3, and setting the boost back to 1 sends 1.5.
    boostDamage_ = factor;
    if (Player* p = player()) {
        p->MultiplyDamages(boostDamage_ * perkDamage_);
    }
}

void PlayerItemTarget::MultiplyFireRate(float factor) {
    boostFireRate_ = factor;
    if (Player* p = player()) {
        p->MultiplyFireRate(boostFireRate_ * perkFireRate_);
    }
}

void PlayerItemTarget::MultiplySpeed(float factor) {
    if (Player* p = player()) {
        p->MultiplySpeed(factor);
    }
}

void PlayerItemTarget::SetInfiniteAmmo(bool on) {
    if (Player* p = player()) {
        p->SetInfiniteAmmo(on);
    }
}

void PlayerItemTarget::SetInvincible(bool on) {
    if (Player* p = player()) {
        p->SetInvincible(on);
    }
}

VARN::Damageable::Damageable* PlayerItemTarget::HealthComponent() {
    Player* p = player();
    return p ? p->damageable() : nullptr;
}

engine::GameObject* PlayerItemTarget::SpawnThrowable(const std::string& templateName) {
    Player* p = player();
    CombatTemplates* ct = CombatTemplates::Instance();
    // Any missing link, be it the instance, its library or the template, ends as a null tpl and a
    // null return.
    const engine::data::Template* t = ct && ct->library() ? ct->library()->Find(templateName) : nullptr;
    const VARN::Toolkit::Pooling::ObjectTemplate* tpl = t ? ct->For(t, false) : nullptr;
    if (p == nullptr || tpl == nullptr) {
        return nullptr;
    }
    Throwable* thrown = p->SpawnThrowable(*tpl);
    return thrown ? &thrown->gameObject() : nullptr;
}

void PlayerItemTarget::SetupThrowable(engine::GameObject& throwable, int damages) {
    if (Grenade* g = throwable.GetComponentInChildren<Grenade>(true)) {
        g->Setup(damages);
    }
}

void PlayerItemTarget::ThrowGrenade() {
    if (Player* p = player()) {
        p->ThrowGrenade();
    }
}

engine::Component& PlayerItemTarget::EffectRunner() {
    Player* p = player();
    // The return type is a reference, so this component stands in when there is no Player.
    return p ? static_cast<engine::Component&>(*p) : *this;
}

void PlayerItemTarget::AddMaxHealth(int delta) {
    VARN::Damageable::Damageable* d = HealthComponent();
    if (d == nullptr || delta == 0) {
        return;
    }
    // The health is read before SetInitHp, so the sum below starts from the value held before the
    // maximum changed.
    const int hp = d->CurrentHp();
    // The maximum never drops below 1, which also keeps the clamp's lower bound, at most 1, from
    // exceeding its upper one. From 40 of 100, a delta of +25 gives 65 of 125, and -70 gives 30 of
    // 30.
    const int max = std::max(1, d->InitHp() + delta);
    d->SetInitHp(max);
    // A gain heals by what it adds; a loss keeps the health within the new maximum, never killing.
    d->SetCurrentHp(std::clamp(hp + std::max(delta, 0), std::min(hp, 1), max));
}

void PlayerItemTarget::SetPerkMultipliers(float damage, float fireRate) {
    perkDamage_ = damage;
    perkFireRate_ = fireRate;
    if (Player* p = player()) {
        p->MultiplyDamages(boostDamage_ * perkDamage_);
        p->MultiplyFireRate(boostFireRate_ * perkFireRate_);
    }
}

} // namespace horde
