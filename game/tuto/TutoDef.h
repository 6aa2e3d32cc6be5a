#pragma once
// The tutorial's script: an ordered list of steps, each with start actions, leave actions and
// the one event that completes it.
//
//   engine::data::LoadErrors errors;
//   TutoDef def = LoadTutoDef("content/tuto/tuto.json", errors);
//
// Loading: a file that cannot be read or is not JSON, and fields of the wrong type, are errors
// (file and JSON path). An action or a condition whose name is unknown is one warning naming the
// asset and the step: the action is left out, a step with an unknown condition is left out, and
// the rest of the script loads.
#include "engine/data/Record.h"

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace horde {

enum class TutoStepActionType {
    TA_SHOW_LEVEL_OBJ = 0,
    TA_HIDE_LEVEL_OBJ = 1,
    TA_SET_MSG = 2,
    TA_SHOW_TARGET = 3,
    TA_GIVE_COINS = 4,
    TA_SET_TAP_HAND_VISIBLE = 5,
    TA_SET_MASK_ZONE_UI = 6,
    TA_SHOW_RIGHT_AIM = 7,
    TA_SPAWN_ZOMBIES = 8,
    TA_SHOW_LEFT_MOVE = 9,
    TA_FORCE_NEXT_LOOT = 10,
    TA_SET_PLAYER_CAN_SHOOT = 11,
};
constexpr auto EnumEntries(TutoStepActionType) {
    using A = TutoStepActionType;
    return std::array{std::pair{A::TA_SHOW_LEVEL_OBJ, "TA_SHOW_LEVEL_OBJ"},
                      std::pair{A::TA_HIDE_LEVEL_OBJ, "TA_HIDE_LEVEL_OBJ"},
                      std::pair{A::TA_SET_MSG, "TA_SET_MSG"},
                      std::pair{A::TA_SHOW_TARGET, "TA_SHOW_TARGET"},
                      std::pair{A::TA_GIVE_COINS, "TA_GIVE_COINS"},
                      std::pair{A::TA_SET_TAP_HAND_VISIBLE, "TA_SET_TAP_HAND_VISIBLE"},
                      std::pair{A::TA_SET_MASK_ZONE_UI, "TA_SET_MASK_ZONE_UI"},
                      std::pair{A::TA_SHOW_RIGHT_AIM, "TA_SHOW_RIGHT_AIM"},
                      std::pair{A::TA_SPAWN_ZOMBIES, "TA_SPAWN_ZOMBIES"},
                      std::pair{A::TA_SHOW_LEFT_MOVE, "TA_SHOW_LEFT_MOVE"},
                      std::pair{A::TA_FORCE_NEXT_LOOT, "TA_FORCE_NEXT_LOOT"},
                      std::pair{A::TA_SET_PLAYER_CAN_SHOOT, "TA_SET_PLAYER_CAN_SHOOT"}};
}

enum class TutoStepValidateConditionType {
    TVC_NONE = 0,
    TVC_LEVEL_COMPLETE = 1,
    TVC_MAINMENU_SHOWN = 2,
    TVC_INCREMENTAL_UPGRADED = 3,
    TVC_GAME_OVER = 4,
    TVC_GAME_START = 5,
    TVC_LEVEL_UP = 6,
    TVC_REACH_COINS = 7,
    TVC_DURATION = 8,
    TVC_KILL = 9,
    TVC_MOVE_TO_TARGET = 10,
    TVC_WAVE_COMPLETE = 11,
    TVC_WAVE_STARTED = 12,
    TVC_LOOT_CHOICE_SHOWN = 13,
    TVC_THROW_GRENADE = 14,
};
constexpr auto EnumEntries(TutoStepValidateConditionType) {
    using C = TutoStepValidateConditionType;
    return std::array{std::pair{C::TVC_NONE, "TVC_NONE"},
                      std::pair{C::TVC_LEVEL_COMPLETE, "TVC_LEVEL_COMPLETE"},
                      std::pair{C::TVC_MAINMENU_SHOWN, "TVC_MAINMENU_SHOWN"},
                      std::pair{C::TVC_INCREMENTAL_UPGRADED, "TVC_INCREMENTAL_UPGRADED"},
                      std::pair{C::TVC_GAME_OVER, "TVC_GAME_OVER"},
                      std::pair{C::TVC_GAME_START, "TVC_GAME_START"},
                      std::pair{C::TVC_LEVEL_UP, "TVC_LEVEL_UP"},
                      std::pair{C::TVC_REACH_COINS, "TVC_REACH_COINS"},
                      std::pair{C::TVC_DURATION, "TVC_DURATION"},
                      std::pair{C::TVC_KILL, "TVC_KILL"},
                      std::pair{C::TVC_MOVE_TO_TARGET, "TVC_MOVE_TO_TARGET"},
                      std::pair{C::TVC_WAVE_COMPLETE, "TVC_WAVE_COMPLETE"},
                      std::pair{C::TVC_WAVE_STARTED, "TVC_WAVE_STARTED"},
                      std::pair{C::TVC_LOOT_CHOICE_SHOWN, "TVC_LOOT_CHOICE_SHOWN"},
                      std::pair{C::TVC_THROW_GRENADE, "TVC_THROW_GRENADE"}};
}

struct TutoAction {
    TutoStepActionType action = TutoStepActionType::TA_SET_MSG;
    // Object id, message key, coin amount or spawn position id.
    std::string actionData;
    bool actionBool = false;
    // Item and rarity ids for TA_FORCE_NEXT_LOOT.
    std::string actionObject;
    std::string actionObject2;
    glm::vec3 actionPos{0.0f};
    // Mask zone size; x is also the item level for TA_FORCE_NEXT_LOOT.
    glm::vec2 actionSize{0.0f};
};
template <class V> void visit(TutoAction& r, V& v) {
    v("action", r.action);
    v("actionData", r.actionData);
    v("actionBool", r.actionBool);
    v("actionObject", r.actionObject);
    v("actionObject2", r.actionObject2);
    v("actionPos", r.actionPos);
    v("actionSize", r.actionSize);
}

struct TutoStep {
    std::string id;
    std::vector<TutoAction> startActions;
    std::vector<TutoAction> leaveActions;
    TutoStepValidateConditionType validateCondition = TutoStepValidateConditionType::TVC_NONE;
    // Seconds for TVC_DURATION, a coin amount for TVC_REACH_COINS.
    std::string validateConditionData;
    // Seconds of interface time the step stays at least, so its message can be read: a
    // validating event that comes sooner completes the step once this time has passed.
    float minDuration = 0.0f;
};
template <class V> void visit(TutoStep& r, V& v) {
    v("id", r.id);
    v("startActions", r.startActions);
    v("leaveActions", r.leaveActions);
    v("validateCondition", r.validateCondition);
    v("validateConditionData", r.validateConditionData);
    v("minDuration", r.minDuration);
}

struct TutoDef {
    std::vector<TutoStep> steps;
};
template <class V> void visit(TutoDef& r, V& v) {
    v("steps", r.steps);
}

// Reads a script from its JSON text; `file` names the asset in messages.
TutoDef LoadTutoDefJson(const engine::data::Json& json, const std::string& file,
                        engine::data::LoadErrors& errors);
// Reads a script file. A missing or unreadable file is an error and gives an empty script.
TutoDef LoadTutoDef(const std::string& path, engine::data::LoadErrors& errors);

} // namespace horde
