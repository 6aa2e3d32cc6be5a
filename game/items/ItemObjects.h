#pragma once
// Where item objects (pickups, in-hand weapons, rarity effects) come from: the game's template
// library when the scene has one, else plain named objects, so headless runs and tests work
// without authored models.
//
//   scene.AddSystem<ItemTemplateSource>(&library);
//   GameObject* go = InstantiateItemObject(scene, "pickup_pistol", parent, pos, rot);
//
// Names the library lacks are looked up in `moreLibraries` in order (the weapon models live in
// their own library). An empty name gives an empty object named "Item". A name that neither the library nor
// the code-built objects know logs a warning once per name and gives an empty object of that name.
#include "engine/scene/SceneSystem.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
namespace data {
class Template;
class TemplateLibrary;
} // namespace data
} // namespace engine

namespace horde {

class ItemTemplateSource : public engine::SceneSystem {
public:
    // Builds a code-made object of that name under the parent; null when it knows none.
    using Builder =
        std::function<engine::GameObject*(engine::Scene&, const std::string&, engine::GameObject*)>;

    explicit ItemTemplateSource(const engine::data::TemplateLibrary* library = nullptr) : library(library) {}
    const engine::data::TemplateLibrary* library = nullptr;
    std::vector<const engine::data::TemplateLibrary*> moreLibraries;
    Builder codeBuilt;            // tried when the library has no template of the name
    std::set<std::string> warned; // names already reported missing
};

// World pose; `parent` may be null. `preferred` (a resolved template) wins over `name`.
engine::GameObject* InstantiateItemObject(engine::Scene& scene, const std::string& name,
                                          engine::GameObject* parent, const glm::vec3& worldPosition,
                                          const glm::quat& worldRotation,
                                          const engine::data::Template* preferred = nullptr);

// The in-hand template named by a pickup template's LootObject ("itemTemplate"); empty when the
// pickup is unknown or names none.
std::string PickupItemTemplate(engine::Scene& scene, const std::string& pickupTemplate);

} // namespace horde
