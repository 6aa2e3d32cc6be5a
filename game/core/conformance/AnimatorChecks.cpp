// Animator names: what the player, the weapons and the zombies play, set and receive.
#include "engine/anim/AnimationEvents.h"
#include "game/core/ContentLoader.h"
#include "game/core/conformance/ConformanceChecks.h"
#include "game/player/CharacterAnimationEventHandler.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/weapons/CombatContent.h"
#include "game/player/weapons/WeaponAnimatorNames.h"
#include "game/zombies/ZombieAnimatorNames.h"

#include <algorithm>
#include <set>

namespace horde::conformance {

using engine::anim::AnimatorController;
using engine::anim::AnimatorParameterType;
using Type = AnimatorParameterType;

namespace {

// The layer and state index of `state` (on `layer`, or on any when -1); false when absent.
bool FindState(const AnimatorController& c, std::string_view state, int layer, size_t& li, size_t& si) {
    for (li = 0; li < c.layers().size(); ++li) {
        if (layer >= 0 && static_cast<int>(li) != layer) {
            continue;
        }
        const auto& states = c.layers()[li].states;
        for (si = 0; si < states.size(); ++si) {
            if (states[si].name == state) {
                return true;
            }
        }
    }
    return false;
}

const engine::anim::AnimationClipDef* ClipOf(const AnimatorController& c, size_t li, size_t si) {
    const int clip = c.layers()[li].states[si].clip;
    return clip >= 0 ? &c.clips()[static_cast<size_t>(clip)] : nullptr;
}

} // namespace

void CheckAnimator(const CheckedContent::Controller& ctrl, const AnimatorNeeds& needs, LoadErrors& errors) {
    const AnimatorController* c = ctrl.controller.get();
    if (c == nullptr) {
        return;
    }
    for (const auto& [name, type] : needs.parameters) {
        const auto& params = c->parameters();
        auto it = std::find_if(params.begin(), params.end(),
                               [&name = name](const auto& p) { return p.name == name; });
        if (it == params.end()) {
            errors.push_back({ctrl.file, "/parameters",
                              "no " + std::string(engine::data::EnumName(type)) + " parameter " +
                                  Quoted(name) + ", which " + needs.who + " sets"});
        } else if (it->type != type) {
            errors.push_back({ctrl.file, "/parameters/" + std::to_string(it - params.begin()) + "/type",
                              "parameter " + Quoted(name) + " is a " +
                                  std::string(engine::data::EnumName(it->type)) + "; " + needs.who +
                                  " sets it as a " + std::string(engine::data::EnumName(type))});
        }
    }
    for (std::string_view layer : needs.layers) {
        const auto& layers = c->layers();
        if (std::none_of(layers.begin(), layers.end(), [&](const auto& l) { return l.name == layer; })) {
            errors.push_back(
                {ctrl.file, "/layers", "no layer " + Quoted(layer) + ", which " + needs.who + " weighs"});
        }
    }
    size_t li = 0;
    size_t si = 0;
    for (std::string_view state : needs.states) {
        if (!FindState(*c, state, -1, li, si)) {
            errors.push_back(
                {ctrl.file, "/layers", "no state " + Quoted(state) + ", which " + needs.who + " plays"});
        }
    }
    for (const auto& [state, layer] : needs.statesOnLayer) {
        if (!FindState(*c, state, layer, li, si)) {
            errors.push_back({ctrl.file, "/layers/" + std::to_string(layer) + "/states",
                              "no state " + Quoted(state) + " on layer " + std::to_string(layer) +
                                  ", where " + needs.who + " plays it"});
        }
    }
    for (const auto& [state, parameter] : needs.speedParameters) {
        if (!FindState(*c, state, -1, li, si)) {
            continue; // reported above
        }
        const int p = c->layers()[li].states[si].speedParameter;
        if (p < 0 || c->parameters()[static_cast<size_t>(p)].name != parameter) {
            errors.push_back(
                {ctrl.file,
                 "/layers/" + std::to_string(li) + "/states/" + std::to_string(si) + "/speedParameter",
                 "state " + Quoted(state) + " must play at the speed of " + Quoted(parameter) + ", which " +
                     needs.who + " sets to fit its reload time"});
        }
    }
    for (const auto& [state, function] : needs.stateEvents) {
        if (!FindState(*c, state, -1, li, si)) {
            continue;
        }
        const auto* clip = ClipOf(*c, li, si);
        const bool raised = clip != nullptr && std::any_of(clip->events.begin(), clip->events.end(),
                                                           [&function = function](const auto& e) {
                                                               return e.function == function;
                                                           });
        if (!raised) {
            errors.push_back({ctrl.file,
                              "/layers/" + std::to_string(li) + "/states/" + std::to_string(si) + "/clip",
                              "the clip of state " + Quoted(state) + " raises no " + Quoted(function) +
                                  " event, which " + needs.who + " waits for"});
        }
    }
}

void CheckClipEvents(const CheckedContent::Controller& ctrl,
                     const engine::anim::AnimationEventReceiver* receiver, std::string_view who,
                     LoadErrors& errors) {
    const AnimatorController* c = ctrl.controller.get();
    if (c == nullptr) {
        return;
    }
    for (size_t ci = 0; ci < c->clips().size(); ++ci) {
        const auto& events = c->clips()[ci].events;
        for (size_t ei = 0; ei < events.size(); ++ei) {
            if (receiver == nullptr || !receiver->Handles(events[ei].function)) {
                errors.push_back(
                    {ctrl.file,
                     "/clips/" + std::to_string(ci) + "/events/" + std::to_string(ei) + "/function",
                     "event " + Quoted(events[ei].function) + " has no receiver on " + std::string(who)});
            }
        }
    }
}

void CheckPlayerAnimators(const CheckedContent& content, LoadErrors& errors) {
    using namespace player_anim;
    AnimatorNeeds arms;
    arms.who = "the player";
    arms.parameters = {{kRightHandWeight, Type::Float}, {kTacSprintWeight, Type::Float},
                       {kGrenadeWeight, Type::Float},   {kGait, Type::Float},
                       {kThrowGrenade, Type::Trigger},  {kHolstered, Type::Bool}};
    arms.layers = {kTriggerDiscipline, kRightHand, kTacSprint};
    arms.statesOnLayer = {{kUnholster, kHolsterLayer}};
    CheckAnimator(content.arms, arms, errors);
    const CharacterAnimationEventHandler handler;
    CheckClipEvents(content.arms, &handler, "the player's arms rig", errors);

    AnimatorNeeds body;
    body.who = "the player";
    body.parameters = {{kDeath, Type::Trigger}};
    CheckAnimator(content.body, body, errors);
    CheckClipEvents(content.body, nullptr, "the player's body", errors);
}

namespace {

struct WeaponUse {
    std::string name; // the template's root name
    bool manual = false;
    bool fireOut = false;
    bool equipOverride = false;
    bool fireClip = true;
};

bool Flag(const engine::data::Json& settings, const char* name, bool fallback) {
    auto it = settings.find(name);
    return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

} // namespace

void CheckWeaponAnimators(const CheckedContent& content, LoadErrors& errors) {
    const CombatContent* combat = content.game.combat.get();
    if (combat == nullptr || !combat->loaded) {
        return;
    }
    using namespace weapon_anim;
    std::vector<WeaponUse> uses;
    std::set<std::pair<std::string, std::string>> asked; // (controller, name)
    const auto& library = combat->library();
    for (const std::string& id : library.Ids()) {
        const engine::data::Template* t = library.Find(id);
        const engine::data::ComponentDef* weapon = nullptr;
        for (const auto& c : t->root().components) {
            if (c.type == "Weapon" || c.type == "WeaponManual") {
                weapon = &c;
            }
        }
        if (weapon == nullptr) {
            continue;
        }
        WeaponUse use;
        use.name = t->root().name.value_or(id);
        use.manual = weapon->type == "WeaponManual";
        const engine::data::Json settings =
            weapon->fields.is_object() && weapon->fields.contains("weaponSettings")
                ? weapon->fields["weaponSettings"]
                : engine::data::Json::object();
        use.fireOut = Flag(settings, "hasFireOut", false);
        use.equipOverride = Flag(settings, "hasEquipOverride", false);
        use.fireClip = Flag(settings, "useFireClip", true);
        uses.push_back(use);

        // Its own animator: the first below the weapon.
        std::string controllerName;
        std::string animatorPath;
        ForEachComponent(*t, [&](const engine::data::NodeDef&, const engine::data::ComponentDef& c,
                                 const std::string& path) {
            if (c.type == "Animator" && animatorPath.empty()) {
                animatorPath = path;
                controllerName = StringField(c, "controller");
            }
        });
        if (animatorPath.empty()) {
            errors.push_back(
                {t->file(), "/root/components",
                 "the weapon " + use.name + " has no Animator below it (its fire and reload states)"});
            continue;
        }
        CheckedContent::Controller own{content.File("anim/" + controllerName + ".json"),
                                       combat->FindAnimator(controllerName)};
        // Weapons share controllers: each name is asked once per controller, by the first weapon.
        auto firstAsk = [&](std::string_view name) {
            return asked.insert({controllerName, std::string(name)}).second;
        };
        AnimatorNeeds needs;
        needs.who = "the weapon " + use.name;
        if (firstAsk(kReloadSpeed)) {
            needs.parameters = {{kReloadSpeed, Type::Float}};
        }
        std::vector<std::string_view> states{kIdle, kFire};
        if (use.fireOut) {
            states.push_back(kFireOut);
        }
        const auto reloads = use.manual ? std::vector<std::string_view>{kReloadStart, kReloadLoop, kReloadEnd}
                                        : std::vector<std::string_view>{kReloadTac, kReloadEmpty};
        states.insert(states.end(), reloads.begin(), reloads.end());
        for (std::string_view state : states) {
            if (!firstAsk(state)) {
                continue;
            }
            needs.states.push_back(state);
            if (std::find(reloads.begin(), reloads.end(), state) != reloads.end()) {
                needs.speedParameters.emplace_back(state, kReloadSpeed);
            }
        }
        CheckAnimator(own, needs, errors);
        if (firstAsk("events")) {
            CheckClipEvents(own, nullptr, "a weapon", errors);
        }
    }

    // What the weapons ask of the arms rig, each name once, on behalf of the first weapon that needs it.
    AnimatorNeeds arms;
    auto first = [&](auto pred) -> const WeaponUse* {
        auto it = std::find_if(uses.begin(), uses.end(), pred);
        return it == uses.end() ? nullptr : &*it;
    };
    auto need = [&](const WeaponUse* by, std::initializer_list<std::string_view> states, bool reload) {
        if (by == nullptr) {
            return;
        }
        AnimatorNeeds n;
        n.who = "the weapon " + by->name;
        for (std::string_view s : states) {
            n.states.push_back(s);
            if (reload) {
                n.speedParameters.emplace_back(s, kReloadSpeed);
            }
        }
        if (reload) {
            n.parameters = {{kReloadSpeed, Type::Float}};
            if (by->manual) {
                n.stateEvents = {{kReloadStart, "OnReloadLoop"},
                                 {kReloadLoop, "OnReloadLoop"},
                                 {kReloadEnd, "OnAnimationEndedReload"}};
            } else {
                n.stateEvents = {{kReloadTac, "OnAnimationEndedReload"},
                                 {kReloadEmpty, "OnAnimationEndedReload"},
                                 {kReloadTac, "OnAmmunitionFill"},
                                 {kReloadEmpty, "OnAmmunitionFill"}};
            }
        }
        CheckAnimator(content.arms, n, errors);
    };
    need(first([](const WeaponUse& u) { return !u.equipOverride; }), {kEquip}, false);
    need(first([](const WeaponUse& u) { return u.equipOverride; }), {kEquip, kEquipOverride, kIKMovement},
         false);
    need(first([](const WeaponUse& u) { return u.fireClip; }), {kFire}, false);
    need(first([](const WeaponUse& u) { return !u.manual; }), {kReloadTac, kReloadEmpty}, true);
    need(first([](const WeaponUse& u) { return u.manual; }), {kReloadStart, kReloadLoop, kReloadEnd}, true);
}

void CheckZombieAnimator(const CheckedContent& content, LoadErrors& errors) {
    if (!content.game.zombies.loaded) {
        return;
    }
    using namespace zombie_anim;
    AnimatorNeeds needs;
    needs.who = "a zombie";
    needs.parameters = {{kWalkSpeed, Type::Float},  {kWalkAnim, Type::Float}, {kIdleAnim, Type::Float},
                        {kAttackAnim, Type::Float}, {kMirror, Type::Bool},    {kAttackMirror, Type::Bool},
                        {kHitMirror, Type::Bool},   {kAttack, Type::Trigger}, {kHit, Type::Trigger}};
    needs.states = {kIdleToRun};
    CheckAnimator(content.zombies, needs, errors);
}

} // namespace horde::conformance
