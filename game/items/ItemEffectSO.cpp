#include "game/items/ItemEffectSO.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Task.h"
#include "game/health/Damageable.h"
#include "game/items/IItemEffectTarget.h"
#include "game/items/ItemRuntime.h"

namespace horde {

// Without a runtime, Value and Duration give the row's unscaled numbers.
int EffectContext::Level() const {
    return runtime ? runtime->itemDef.level : 0;
}

namespace {

using Restore = void (*)(IItemEffectTarget&);

// The restoring step lives on the player's object: if it goes first, nothing runs late.
engine::Task RestoreAfter(IItemEffectTarget* target, float seconds, Restore restore) {
    // The coroutine keeps only a target pointer, a number and a function pointer, so nothing
    // refers back to the EffectContext, which may be gone when the wait ends.
    co_await engine::WaitSeconds(seconds);
    restore(*target);
}

// Both steps are plain function pointers, so the lambdas passed in cannot capture. The restore
// step therefore sets a fixed neutral value, not the one found before: uses at 0 s and 3 s lasting
// 5 s each restore at 5 s and again at 8 s.
void RunTimed(const EffectContext& c, void (*apply)(IItemEffectTarget&, float), Restore restore) {
    if (c.player == nullptr) {
        return;
    }
    apply(*c.player, c.Value());
    c.player->EffectRunner().StartSequence(RestoreAfter(c.player, c.Duration(), restore));
}

} // namespace

void DamagesUpEffectSO::Execute(const EffectContext& c) const {
    RunTimed(
        c, [](IItemEffectTarget& t, float v) { t.MultiplyDamages(v); },
        [](IItemEffectTarget& t) { t.MultiplyDamages(1.0f); });
}

void FireRateUpEffectSO::Execute(const EffectContext& c) const {
    RunTimed(
        c, [](IItemEffectTarget& t, float v) { t.MultiplyFireRate(v); },
        [](IItemEffectTarget& t) { t.MultiplyFireRate(1.0f); });
}

void SpeedUpEffectSO::Execute(const EffectContext& c) const {
    RunTimed(
        c, [](IItemEffectTarget& t, float v) { t.MultiplySpeed(v); },
        [](IItemEffectTarget& t) { t.MultiplySpeed(1.0f); });
}

void InfiniteAmmoEffectSO::Execute(const EffectContext& c) const {
    RunTimed(
        c, [](IItemEffectTarget& t, float) { t.SetInfiniteAmmo(true); },
        [](IItemEffectTarget& t) { t.SetInfiniteAmmo(false); });
}

void InvincibleEffectSO::Execute(const EffectContext& c) const {
    RunTimed(
        c, [](IItemEffectTarget& t, float) { t.SetInvincible(true); },
        [](IItemEffectTarget& t) { t.SetInvincible(false); });
}

void HealEffectSO::Execute(const EffectContext& c) const {
    if (c.player == nullptr) {
        return;
    }
    if (auto* health = c.player->HealthComponent()) {
        // Truncation comes first, so 0.9 heals nothing, and the check keeps zero and negative
        // amounts from reaching Heal.
        const int amount = TruncToInt(c.Value());
        if (amount > 0) {
            health->Heal(amount);
        }
    }
}

void GrenadeEffectSO::Execute(const EffectContext& c) const {
    if (c.player == nullptr) {
        return;
    }
    engine::GameObject* grenade = c.player->SpawnThrowable(grenadeTemplate);
    if (grenade == nullptr) {
        engine::Log::Warning("GrenadeEffectSO " + id + ": no grenade from template \"" + grenadeTemplate +
                             "\".");
        return;
    }
    // ThrowGrenade takes no argument, so the target must already know the grenade from the earlier
    // calls; keep the order spawn, set up, deactivate, throw.
    c.player->SetupThrowable(*grenade, TruncToInt(c.Value()));
    grenade->SetActive(false);
    c.player->ThrowGrenade();
}

std::unique_ptr<ItemEffectSO> LoadItemEffect(const engine::data::Json& j, const std::string& file,
                                             const std::string& path, engine::data::LoadErrors& errors) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        errors.push_back({file, path + "/type", "an effect needs a \"type\""});
        return nullptr;
    }
    const std::string type = j["type"].get<std::string>();
    std::unique_ptr<ItemEffectSO> e;
    // Each string equals its class's TypeName. A new effect needs a branch here, and any field of
    // its own must be read below, as grenadeTemplate is.
    if (type == "DamagesUpEffectSO") {
        e = std::make_unique<DamagesUpEffectSO>();
    } else if (type == "FireRateUpEffectSO") {
        e = std::make_unique<FireRateUpEffectSO>();
    } else if (type == "SpeedUpEffectSO") {
        e = std::make_unique<SpeedUpEffectSO>();
    } else if (type == "InfiniteAmmoEffectSO") {
        e = std::make_unique<InfiniteAmmoEffectSO>();
    } else if (type == "InvincibleEffectSO") {
        e = std::make_unique<InvincibleEffectSO>();
    } else if (type == "HealEffectSO") {
        e = std::make_unique<HealEffectSO>();
    } else if (type == "GrenadeEffectSO") {
        e = std::make_unique<GrenadeEffectSO>();
    } else {
        errors.push_back({file, path + "/type", "unknown effect type \"" + type + "\""});
        return nullptr;
    }
    engine::data::Reader r(j, file, errors, engine::data::Strictness::Strict, path);
    std::string typeField;
    r("type", typeField);
    r("id", e->id);
    if (auto* g = dynamic_cast<GrenadeEffectSO*>(e.get())) {
        r("grenadeTemplate", g->grenadeTemplate);
    }
    r.Finish();
    // Field errors do not turn the result into null, so callers must look at the error list as
    // well.
    return e;
}

} // namespace horde
