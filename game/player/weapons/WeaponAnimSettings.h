#pragma once
// Animation settings shared by the weapons of one model: the arms rig's controller for the
// weapon (an override set whose clips the weapon inspects by name), the recoil handed to the
// recoil component, the offsets the procedural pass reads, the flags of the firing and equip
// animations, and the fire sounds.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/RecoilAnimation.h"
#include "engine/data/Record.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace horde {

struct WeaponSoundRange {
    float min = 1.0f;
    float max = 1.0f;
};
template <class V> void visit(WeaponSoundRange& r, V& v) {
    v("min", r.min);
    v("max", r.max);
}

// Where a hand holds the weapon while the rig is idle: a pose in the weapon's own frame (X right,
// Y up, Z along the barrel). It stands in for the hand placement of the weapon's own clips.
struct GripPose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f}; // Euler degrees
};
template <class V> void visit(GripPose& r, V& v) {
    v("position", r.position);
    v("rotation", r.rotation);
}

struct WeaponAnimSettings {
    // Arms rig controller while this weapon is equipped; null leaves the rig's own.
    engine::anim::AnimatorOverridePtr controller;
    engine::anim::RecoilAnimData recoil; // code defaults; authored in weapons/anim/<name>.json
    float fireRate = 600.0f;             // rounds per minute given to the recoil component
    glm::vec3 ikOffset{0.0f};
    glm::vec3 leftClavicleOffset{0.0f};
    glm::vec3 rightClavicleOffset{0.0f};
    glm::vec3 rightHandSprintOffset{0.0f}; // Euler degrees
    glm::vec3 aimPointOffset{0.0f};
    float adsBlend = 0.0f; // 0: aim from the weapon's ADS pose, 1: from the camera point
    GripPose rightGrip{{0.0f, -0.06f, -0.08f}, {0.0f, 0.0f, 0.0f}};
    GripPose leftGrip{{0.0f, -0.06f, 0.12f}, {0.0f, 0.0f, 0.0f}};
    bool hasEquipOverride = false;
    bool useFireClip = true;
    bool hasFireOut = false;
    bool useSprintTriggerDiscipline = false;
    std::vector<std::string> fireClips; // audio clip names, one drawn per shot
    WeaponSoundRange pitch{0.95f, 1.05f};
    WeaponSoundRange volume{0.9f, 1.0f};
};
// The controller is not a plain field: it is set from a loaded asset by whoever builds the weapon.
template <class V> void visit(WeaponAnimSettings& r, V& v) {
    v("recoil", r.recoil);
    v("fireRate", r.fireRate);
    v("ikOffset", r.ikOffset);
    v("leftClavicleOffset", r.leftClavicleOffset);
    v("rightClavicleOffset", r.rightClavicleOffset);
    v("rightHandSprintOffset", r.rightHandSprintOffset);
    v("aimPointOffset", r.aimPointOffset);
    v("adsBlend", r.adsBlend);
    v("rightGrip", r.rightGrip);
    v("leftGrip", r.leftGrip);
    v("hasEquipOverride", r.hasEquipOverride);
    v("useFireClip", r.useFireClip);
    v("hasFireOut", r.hasFireOut);
    v("useSprintTriggerDiscipline", r.useSprintTriggerDiscipline);
    v("fireClips", r.fireClips);
    v("pitch", r.pitch);
    v("volume", r.volume);
}

} // namespace horde
