#pragma once
// The player's animation assets: the first-person arms rig's controller (reload, throw, equip,
// holster and footstep clips whose events drive the player), the body's (its death), the arms
// rig's bones and motion, and each weapon's animation settings. They are content, loaded once
// and held by the scene's PlayerAssets, where Player::Create and the equipment take them:
//
//   player/arms.json          the arms controller          player/body.json   the body's
//   player/arms_rig.json      ArmsRigDef (optional: code defaults without it)
//   models/player/arms_<skin>.obj  the arms dressed in each skin (lower-case skin name; optional)
//   weapons/anim/<name>.json  WeaponAnimSettings fields for the weapon <name> (lower case),
//                             laid over the weapon's own settings; optional
//
//   auto* assets = scene.CreateObject("PlayerAssets")->AddComponent<PlayerAssets>();
//   assets->Load(contentDir, errors);           // every problem reported; missing assets stay null
#include "engine/anim/AnimatorController.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/PlayerArmsLook.h"
#include "game/toolkit/UniqueInstance.h"

#include <map>
#include <string>
#include <string_view>

namespace horde {

struct WeaponAnimSettings;

class PlayerAssets : public VARN::Toolkit::UniqueInstance<PlayerAssets> {
public:
    engine::anim::AnimatorControllerPtr arms;
    engine::anim::AnimatorControllerPtr body;
    ArmsRigDef rig;
    // Checked JSON objects of weapons/anim, by file stem.
    std::map<std::string, engine::data::Json, std::less<>> weaponAnimations;
    // The arms' model per skin, by lower-case skin name.
    std::map<std::string, ArmsModel, std::less<>> armsModels;

    // Reads the files above under `contentDir`; false when any failed.
    bool Load(const std::string& contentDir, engine::data::LoadErrors& errors);
};

// The scene's arms and body controllers; null without PlayerAssets or before loading.
engine::anim::AnimatorControllerPtr PlayerArmsController();
engine::anim::AnimatorControllerPtr PlayerBodyController();
// The scene's arms rig; the code defaults without PlayerAssets.
ArmsRigDef PlayerArmsRig();
// Lays the animation settings authored for the weapon `name` (case-insensitive) over
// `settings`; false, leaving them as they are, when none were authored.
bool ApplyWeaponAnimation(std::string_view name, WeaponAnimSettings& settings);
// The arms' model of a skin (case-insensitive); null when none was loaded.
const ArmsModel* PlayerArmsModelFor(std::string_view skinName);

} // namespace horde
