#pragma once
// The combat content of a content folder: weapon, bullet, casing, grenade and effect templates,
// and the weapon items.
//
//   weapons/templates/<id>.json   templates (pistol, rifle, shotgun, bullet, grenade...)
//   weapons/items/<name>.json     one WeaponItemConf each (its name defaults to the file's stem)
//   anim/<name>.json              animator controllers, which templates name by stem:
//                                 { "type": "Animator", "fields": { "controller": "weapon" } }
//
//   engine::data::LoadErrors errors;
//   auto combat = LoadCombatContent("content", errors);      // every problem, file and path
//   scene.CreateObject("CombatTemplates")->AddComponent<CombatTemplates>(&combat->library());
//   Weapon* rifle = CreateWeapon(*combat, "rifle", scene, socket);  // built, configured
//
// A content folder without a weapons folder gives empty content (`loaded` false) and no error.
#include "engine/anim/AnimatorController.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Record.h"
#include "engine/data/Template.h"
#include "engine/render/ModelFile.h"
#include "game/player/weapons/WeaponItemConf.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Scene;
class GameObject;
} // namespace engine

namespace horde {

class Weapon;

// Registers the combat components (weapons and their attachments, projectiles, casings,
// throwables, explosions, timed release) and, unless already registered under these names, the
// engine components their templates use: "Rigidbody", "BoxCollider", "SphereCollider",
// "CapsuleCollider", "Light", "ParticleSystem", "AudioSource", "ImpulseSource" and
// "PrimitiveMesh" (a mesh renderer of a box, sphere, cylinder or capsule of one colour), and
// "Model" (a mesh renderer of a mesh of `models`, by name, in a tint; an error without them).
void RegisterCombatComponents(engine::data::ComponentRegistry& registry,
                              engine::render::ModelLibrary* models = nullptr);

class CombatContent {
public:
    CombatContent();
    const engine::data::TemplateLibrary& library() const { return *library_; }
    engine::data::TemplateLibrary& library() { return *library_; }
    const engine::data::ComponentRegistry& registry() const { return *registry_; }
    // The item of that name; null when unknown.
    const WeaponItemConf* FindItem(std::string_view name) const;
    // The models the templates' "Model" components name (content/models).
    engine::render::ModelLibrary& models() { return *models_; }
    // The animator controller anim/<name>.json; null when unknown.
    engine::anim::AnimatorControllerPtr FindAnimator(std::string_view name) const;
    const std::map<std::string, WeaponItemConf, std::less<>>& items() const { return items_; }
    bool loaded = false;

private:
    friend std::unique_ptr<CombatContent> LoadCombatContent(const std::string&, engine::data::LoadErrors&);
    std::unique_ptr<engine::render::ModelLibrary> models_;
    std::unique_ptr<engine::data::ComponentRegistry> registry_;
    std::unique_ptr<engine::data::TemplateLibrary> library_;
    std::map<std::string, WeaponItemConf, std::less<>> items_;
    std::map<std::string, engine::anim::AnimatorControllerPtr, std::less<>> animators_;
};

// Never null; check `errors`.
std::unique_ptr<CombatContent> LoadCombatContent(const std::string& contentDir,
                                                 engine::data::LoadErrors& errors);

// Builds the weapon template `id` under `parent` and configures it from the item of the same name
// (when there is one). Null, with an error, for an unknown template or one without a Weapon.
Weapon* CreateWeapon(const CombatContent& content, std::string_view id, engine::Scene& scene,
                     engine::GameObject* parent);

} // namespace horde
