#pragma once
// The checks of ContentConformance.h and the helpers they share (internal to the module).
#include "game/core/conformance/ContentConformance.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::anim {
class AnimationEventReceiver;
}

namespace horde::conformance {

using engine::data::LoadErrors;

// A name as errors quote it: "Idle".
std::string Quoted(std::string_view s);

// ---- Templates ----------------------------------------------------------------------------

// Every component entry of a template's own nodes (not of the templates it includes), with the
// node and the JSON path of the entry ("/root/children/1/components/0").
void ForEachComponent(const engine::data::Template& t,
                      const std::function<void(const engine::data::NodeDef&,
                                               const engine::data::ComponentDef&, const std::string&)>& fn);
// A string field of a component entry; empty when absent or not a string.
std::string StringField(const engine::data::ComponentDef& c, std::string_view name);
// Whether the template's root node carries a component of that type.
bool RootHas(const engine::data::Template& t, std::string_view type);

// ---- Animators ----------------------------------------------------------------------------

// What one user asks of a controller.
struct AnimatorNeeds {
    std::string who; // "the player", "the weapon Rifle"...
    std::vector<std::pair<std::string_view, engine::anim::AnimatorParameterType>> parameters;
    std::vector<std::string_view> states; // on any layer
    std::vector<std::string_view> layers;
    std::vector<std::pair<std::string_view, int>> statesOnLayer;
    // States whose speed must follow a float parameter (reloads follow the reload time).
    std::vector<std::pair<std::string_view, std::string_view>> speedParameters;
    // Events that a state's clip must raise (what ends a reload, loads a shell).
    std::vector<std::pair<std::string_view, std::string_view>> stateEvents;
};
// One error per missing or mistyped name, against the controller's file.
void CheckAnimator(const CheckedContent::Controller& c, const AnimatorNeeds& needs, LoadErrors& errors);
// One error per clip event that `receiver` does not handle (none handles any when null).
void CheckClipEvents(const CheckedContent::Controller& c,
                     const engine::anim::AnimationEventReceiver* receiver, std::string_view who,
                     LoadErrors& errors);

// ---- The checks ---------------------------------------------------------------------------

void CheckPlayerAnimators(const CheckedContent& content, LoadErrors& errors);
void CheckWeaponAnimators(const CheckedContent& content, LoadErrors& errors);
void CheckZombieAnimator(const CheckedContent& content, LoadErrors& errors);
void CheckTemplateNames(const CheckedContent& content, LoadErrors& errors);
void CheckSprites(const CheckedContent& content, LoadErrors& errors);
void CheckTextures(const CheckedContent& content, LoadErrors& errors);
void CheckLocaleKeys(const CheckedContent& content, LoadErrors& errors);
void CheckSpawnFlows(const CheckedContent& content, LoadErrors& errors);
void CheckZoneFilters(const CheckedContent& content, LoadErrors& errors);
void CheckWaveGoals(const CheckedContent& content, LoadErrors& errors);
void CheckSounds(const CheckedContent& content, LoadErrors& errors);

} // namespace horde::conformance
