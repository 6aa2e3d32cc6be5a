#pragma once
// Puts loaded weapon content to use in a game scene: bullets, casings, muzzle flashes and
// grenades resolve their templates through it (CombatTemplates), and item objects find the
// weapon models by name (ItemTemplateSource), so a weapon item taken from loot or the starting
// equipment builds its model in the player's hands.
//
//   UseWeaponContent(scene, root, *content.combat);   // the content outlives the scene's objects
//
// Content that did not load (no weapons/ folder) changes nothing and returns null.
namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class CombatContent;
class CombatTemplates;

// The scene's CombatTemplates, now reading `content` (created under `parent` when the scene had
// none).
CombatTemplates* UseWeaponContent(engine::Scene& scene, engine::GameObject* parent,
                                  const CombatContent& content);

} // namespace horde
