#pragma once
// An arms rig for weapon tests: an animator whose reload clips raise the ammunition-fill and
// reload-ended events, and a shooter that fires automatically at the weapon's rate (what the
// player does while an enemy is under the crosshair).
#include "CombatFixture.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/Record.h"

#include <gtest/gtest.h>

namespace horde::test {

inline engine::anim::AnimationClipDef Clip(std::string name, float length,
                                           std::vector<std::pair<float, std::string>> events = {}) {
    engine::anim::AnimationClipDef c;
    c.name = std::move(name);
    c.length = length;
    for (auto& [t, f] : events) {
        engine::anim::AnimationEventDef e;
        e.time = t;
        e.function = f;
        c.events.push_back(e);
    }
    return c;
}

// Base arms controller: Idle, Equip, Fire and the reload states, each reload back to Idle at
// its end; reload states play at "ReloadSpeed".
inline engine::anim::AnimatorControllerPtr ArmsController(float tacLength = 2.0f, float emptyLength = 2.0f) {
    using namespace engine::anim;
    AnimatorControllerDef def;
    def.name = "arms";
    def.parameters.push_back({"ReloadSpeed", AnimatorParameterType::Float, 1.0f});
    def.clips = {
        Clip("Idle", 1.0f),
        Clip("Fire", 0.1f),
        Clip("Reload_Tac_Clip", tacLength, {{0.8f, "OnAmmunitionFill"}, {1.0f, "OnAnimationEndedReload"}}),
        Clip("Reload_Empty_Clip", emptyLength,
             {{0.8f, "OnAmmunitionFill"}, {1.0f, "OnAnimationEndedReload"}}),
        Clip("ReloadStart_Clip", 0.5f, {{1.0f, "OnAnimationLoopReload"}}),
        Clip("ReloadLoop_Clip", 0.4f, {{1.0f, "OnAnimationLoopReload"}}),
        Clip("ReloadEnd_Clip", 0.6f, {{1.0f, "OnAnimationEndedReload"}})};
    AnimatorLayerDef layer;
    layer.name = "Base";
    layer.defaultState = "Idle";
    // The columns are state, clip, speed and the parameter that scales the speed. Equip borrows
    // the Idle clip, which carries no events, so entering it calls nothing on the shooter.
    layer.states = {{"Idle", "Idle", 1.0f, ""},
                    {"Equip", "Idle", 1.0f, ""},
                    {"Fire", "Fire", 1.0f, ""},
                    {"Reload_Tac", "Reload_Tac_Clip", 1.0f, "ReloadSpeed"},
                    {"Reload_Empty", "Reload_Empty_Clip", 1.0f, "ReloadSpeed"},
                    {"Reload_Start", "ReloadStart_Clip", 1.0f, "ReloadSpeed"},
                    {"Reload_Loop", "ReloadLoop_Clip", 1.0f, "ReloadSpeed"},
                    {"Reload_End", "ReloadEnd_Clip", 1.0f, "ReloadSpeed"}};
    // Reload_Start and Reload_Loop are left out on purpose of this list: they have no way back to
    // Idle here, and leaving them is up to the weapon's ReloadLoop and ReloadLoopEnd. Equip has no
    // exit either.
    for (const char* s : {"Fire", "Reload_Tac", "Reload_Empty", "Reload_End"}) {
        AnimatorTransitionDef t;
        t.from = s;
        t.to = "Idle";
        t.hasExitTime = true;
        t.exitTime = 1.0f;
        layer.transitions.push_back(t);
    }
    def.layers.push_back(layer);
    engine::data::LoadErrors errors;
    auto ctrl = AnimatorController::Create(def, "arms", errors);
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used in
    // a function that returns one.
    EXPECT_TRUE(errors.empty());
    return ctrl;
}

// Fires while `aiming`, reloads on an empty magazine, and follows the rig's reload events.
class Shooter : public engine::Component, public engine::anim::AnimationEventReceiver {
public:
    explicit Shooter(Weapon* w) : weapon(w) {
        On("OnAmmunitionFill",
           [this](const engine::anim::AnimationEvent& e) { weapon->FillAmmunition(e.intParameter); });
        On("OnAnimationEndedReload", [this](const engine::anim::AnimationEvent&) {
            reloading = false;
            weapon->EndReload();
            reloadEnds.push_back(static_cast<float>(scene().clock().time()));
        });
        On("OnAnimationLoopReload", [this](const engine::anim::AnimationEvent&) {
            ++loops;
            if (weapon->IsFull()) {
                weapon->ReloadLoopEnd();
            } else {
                weapon->ReloadLoop();
            }
        });
    }
    void TryReload() {
        if (!reloading && !weapon->IsFull()) {
            reloading = true;
            reloadStarts.push_back(static_cast<float>(scene().clock().time()));
            weapon->Reload();
        }
    }
    void Update() override {
        if (!aiming || reloading) {
            return;
        }
        if (!weapon->HasAmmunition()) {
            TryReload();
            return;
        }
        const float now = static_cast<float>(scene().clock().time());
        const float interval = FireCadence::Interval(weapon->GetRateOfFire());
        if (cadence.Ready(now, interval) && weapon->Fire(1.0f)) {
            cadence.Shot(now, interval, scene().clock().deltaTime());
            ++shots;
        }
    }

    Weapon* weapon;
    FireCadence cadence;
    bool aiming = true;
    bool reloading = false;
    int shots = 0;
    int loops = 0;
    // Scene times in seconds. Entry i of reloadEnds less entry i of reloadStarts is how long that
    // reload took, as long as each one ran to its end event.
    std::vector<float> reloadStarts;
    std::vector<float> reloadEnds;
};

// A combat scene whose owner has the arms rig and a shooter.
struct RigScene {
    explicit RigScene(int capacity, float reloadTime,
                      engine::anim::AnimatorControllerPtr ctrl = ArmsController(), bool manual = false) {
        auto* armsObj = cs.scene.CreateObject("Arms");
        arms = armsObj->AddComponent<engine::anim::Animator>(ctrl);
        cs.owner.arms = arms;
        parts = cs.MakeWeapon("Gun", capacity);
        if (manual) {
            // Same parts, shell-by-shell weapon.
            auto* go = &parts.weapon->gameObject();
            auto* mgr = go->GetComponent<WeaponAttachmentManager>();
            // The plain weapon goes before the manual one is added to the same object, and
            // parts.weapon is pointed at the new one so that the lines below set up the right
            // component. Apart from the attachment link and bullet template, the new weapon keeps
            // its own defaults.
            cs.scene.Destroy(parts.weapon);
            auto* m = go->AddComponent<WeaponManual>();
            m->attachmentManager.target = engine::Handle<WeaponAttachmentManagerBehaviour>::From(mgr);
            m->bulletObjectTemplate = cs.bulletTemplate.get();
            parts.weapon = m;
        }
        // Set before Initialize, so the weapon already has its reload time when it is set up.
        parts.weapon->reloadTime = reloadTime;
        parts.weapon->Initialize(&cs.owner);
        shooter = armsObj->AddComponent<Shooter>(parts.weapon);
    }
    CombatScene cs;
    engine::anim::Animator* arms = nullptr;
    WeaponParts parts;
    Shooter* shooter = nullptr;
};

} // namespace horde::test
