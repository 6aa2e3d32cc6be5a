/*
 * Loads a script in two passes: unknown action and condition names are first pruned from a copy of
 * the JSON, then the record loader turns that copy into a TutoDef. Pruning has to come first, so
 * that the loader does not meet those names and the remaining steps load.
 */
#include "game/tuto/TutoDef.h"

#include "engine/log/Log.h"

namespace horde {

namespace {

using engine::data::Json;

// The name of an enum field, or empty when it is absent or not a string (the record loader
// reports wrong types itself).
std::string NameOf(const Json& node, const char* key) {
    if (!node.is_object()) {
        return {};
    }
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The index counts from zero in the source list, dropped steps included: a third step without an
// id is "#2".
std::string StepName(const Json& step, size_t index) {
    const std::string id = NameOf(step, "id");
    return id.empty() ? "#" + std::to_string(index) : id;
}

// Drops the actions of `list` whose name is unknown, warning once for each.
void DropUnknownActions(Json& step, const char* list, const std::string& file, const std::string& stepName) {
    auto it = step.find(list);
    if (it == step.end() || !it->is_array()) {
        return;
    }
    Json kept = Json::array();
    for (Json& action : *it) {
        const std::string name = NameOf(action, "action");
        // An empty name means absent or not a string; such an action is kept for the loader to
        // judge.
        if (!name.empty() && !engine::data::EnumFromName<TutoStepActionType>(name)) {
            engine::Log::Warning("Tuto asset " + file + ": step " + stepName + " has an unknown action \"" +
                                 name + "\"; the action is left out");
            continue;
        }
        kept.push_back(std::move(action));
    }
    *it = std::move(kept);
}

} // namespace

TutoDef LoadTutoDefJson(const Json& json, const std::string& file, engine::data::LoadErrors& errors) {
    // Works on a copy because the caller's JSON is const and steps are removed below.
    Json clean = json;
    if (clean.is_object()) {
        auto steps = clean.find("steps");
        if (steps != clean.end() && steps->is_array()) {
            Json kept = Json::array();
            for (size_t i = 0; i < steps->size(); ++i) {
                Json step = (*steps)[i];
                const std::string stepName = StepName(step, i);
                const std::string cond = NameOf(step, "validateCondition");
                if (!cond.empty() && !engine::data::EnumFromName<TutoStepValidateConditionType>(cond)) {
                    engine::Log::Warning("Tuto asset " + file + ": step " + stepName +
                                         " has an unknown condition \"" + cond + "\"; the step is left out");
                    // The step goes with all its actions and later ones move up: without source
                    // step 1, steps 0, 2 and 3 become 0, 1 and 2.
                    continue;
                }
                // An entry that is not an object is passed on untouched, leaving it to the loader.
                if (step.is_object()) {
                    DropUnknownActions(step, "startActions", file, stepName);
                    DropUnknownActions(step, "leaveActions", file, stepName);
                }
                kept.push_back(std::move(step));
            }
            *steps = std::move(kept);
        }
    }
    return engine::data::Load<TutoDef>(clean, file, errors);
}

TutoDef LoadTutoDef(const std::string& path, engine::data::LoadErrors& errors) {
    std::optional<Json> json = engine::data::ReadJsonFile(path, errors);
    if (!json) {
        return {};
    }
    return LoadTutoDefJson(*json, path, errors);
}

} // namespace horde
