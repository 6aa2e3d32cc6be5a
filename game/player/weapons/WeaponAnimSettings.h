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

struct WeaponAnimSettings {
    // Arms rig controller while this weapon is equipped; null leaves the rig's own.
    engine::anim::AnimatorOverridePtr controller;
    engine::anim::RecoilAnimData recoil; // code defaults; not authored in JSON yet
    float fireRate = 600.0f;             // rounds per minute given to the recoil component
    glm::vec3 ikOffset{0.0f};
    glm::vec3 leftClavicleOffset{0.0f};
    glm::vec3 rightClavicleOffset{0.0f};
    glm::vec3 rightHandSprintOffset{0.0f}; // Euler degrees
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
    v("fireRate", r.fireRate);
    v("ikOffset", r.ikOffset);
    v("leftClavicleOffset", r.leftClavicleOffset);
    v("rightClavicleOffset", r.rightClavicleOffset);
    v("rightHandSprintOffset", r.rightHandSprintOffset);
    v("hasEquipOverride", r.hasEquipOverride);
    v("useFireClip", r.useFireClip);
    v("hasFireOut", r.hasFireOut);
    v("useSprintTriggerDiscipline", r.useSprintTriggerDiscipline);
    v("fireClips", r.fireClips);
    v("pitch", r.pitch);
    v("volume", r.volume);
}

} // namespace horde
