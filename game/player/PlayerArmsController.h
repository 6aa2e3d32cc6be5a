#pragma once
// The player's animator assets: the first-person arms rig (reload, throw, equip, holster and
// footstep clips whose events drive the player) and the body (its death). They are content
// (content/player/arms.json, content/player/body.json), loaded once and held by the scene's
// PlayerAssets, where Player::Create takes them.
//
//   auto* assets = scene.CreateObject("PlayerAssets")->AddComponent<PlayerAssets>();
//   assets->Load(contentDir, errors);           // every problem reported; missing assets stay null
#include "engine/anim/AnimatorController.h"
#include "game/toolkit/UniqueInstance.h"

#include <string>

namespace horde {

class PlayerAssets : public VARN::Toolkit::UniqueInstance<PlayerAssets> {
public:
    engine::anim::AnimatorControllerPtr arms;
    engine::anim::AnimatorControllerPtr body;

    // Reads player/arms.json and player/body.json under `contentDir`; false when any failed.
    bool Load(const std::string& contentDir, engine::data::LoadErrors& errors);
};

// The scene's arms and body controllers; null without PlayerAssets or before loading.
engine::anim::AnimatorControllerPtr PlayerArmsController();
engine::anim::AnimatorControllerPtr PlayerBodyController();

} // namespace horde
