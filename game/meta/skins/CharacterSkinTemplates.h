#pragma once
// The pooled object templates of character skins, one per template name, made on first request
// and kept for the scene's life, so a character's skin comes from (and goes back to) the object
// pools like every other short-lived object.
//
//   auto& skins = CharacterSkinTemplates::Of(scene);
//   skins.builder = [&lib](Scene& s, const std::string& name, GameObject* parent) { ... };
//   const ObjectTemplate& t = skins.For("Skin_Soldier_Blue");
//
// Each copy is an object of the template's name with a CharacterSkin at its root. `builder`
// (optional) builds the authored model of a name under the given parent, or returns null for a
// plain object; a CharacterSkin is added when the model has none.
#include "engine/scene/SceneSystem.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class CharacterSkinTemplates : public engine::SceneSystem {
public:
    using Builder =
        std::function<engine::GameObject*(engine::Scene&, const std::string&, engine::GameObject*)>;

    // The scene's instance, created on first use.
    static CharacterSkinTemplates& Of(engine::Scene& scene);

    Builder builder;
    const VARN::Toolkit::Pooling::ObjectTemplate& For(const std::string& name);

private:
    std::map<std::string, std::unique_ptr<VARN::Toolkit::Pooling::ObjectTemplate>, std::less<>> made_;
};

} // namespace horde
