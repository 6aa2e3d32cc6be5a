#pragma once
// Dresses the first-person arms in the player's skin: sleeves, cuffs, gloves and hands modelled
// per skin (content/models/player/arms_<skin>.obj, meshes UpperArm, Forearm, HandR, HandL, each
// along its bone's +Z from the joint). Without a model for a skin the arms keep what they wear.
//
//   look->Setup(bones);                          // the rig's six bone renderers
//   look->Wear(*PlayerArmsModelFor("Nurse"));
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/FirstPersonRig.h"

#include <array>
#include <string>

namespace horde {

struct ArmsModel {
    engine::render::MeshPtr upperArm, forearm, handRight, handLeft;
    bool complete() const { return upperArm && forearm && handRight && handLeft; }
};

class PlayerArmsLook : public engine::Component {
public:
    void Setup(const ArmsRigBones& bones);
    // Puts the model on both arms; an incomplete model changes nothing (with a warning).
    void Wear(const ArmsModel& model, const std::string& skinName);
    const std::string& wearing() const { return wearing_; }

private:
    std::array<engine::Handle<engine::render::MeshRenderer>, 6> renderers_;
    engine::render::MaterialPtr material_;
    std::string wearing_;
};

} // namespace horde
