#pragma once
// Plays a weapon's sounds on an audio source of its object: the fire sound on every recoil kick
// (when linked to a RecoilAnimation) and named sounds on request (reload, equip...).
//
//   auto* sp = weapon->AddComponent<engine::anim::WeaponSoundPlayer>();
//   sp->SetSound("Fire", fireClip);  sp->Link(*recoil);
//   sp->Play("Reload");                 // false, with a warning once, for an unknown name
#include "engine/anim/RecoilAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

class WeaponSoundPlayer : public Component {
public:
    void SetSound(std::string name, audio::AudioClipPtr clip);
    // Plays the named sound as a one-shot on the object's AudioSource (added when missing).
    bool Play(std::string_view name, float volumeScale = 1.0f);
    // Plays "Fire" on every kick of `recoil` until unlinked or destroyed.
    void Link(RecoilAnimation& recoil);
    void Unlink() { link_.Reset(); }

private:
    std::vector<std::pair<std::string, audio::AudioClipPtr>> sounds_;
    Subscription link_;
};

} // namespace engine::anim
