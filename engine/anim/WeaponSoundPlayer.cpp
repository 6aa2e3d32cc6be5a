/*
 * Keeps a small list of named clips and plays them as one-shots through an AudioSource on the same
 * object. Link hooks the recoil's onPlay event, so each RecoilAnimation::Play also requests
 * "Fire".
 */
#include "engine/anim/WeaponSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/GameObject.h"

namespace engine::anim {

// Names stay unique: setting a known name swaps its clip in place.
void WeaponSoundPlayer::SetSound(std::string name, audio::AudioClipPtr clip) {
    for (auto& [n, c] : sounds_) {
        if (n == name) {
            c = std::move(clip);
            return;
        }
    }
    sounds_.emplace_back(std::move(name), std::move(clip));
}

bool WeaponSoundPlayer::Play(std::string_view name, float volumeScale) {
    for (const auto& [n, c] : sounds_) {
        // A name stored with a null clip counts as missing and ends in the warning.
        if (n == name && c) {
            auto* src = GetComponent<audio::AudioSource>();
            if (!src) {
                src = gameObject().AddComponent<audio::AudioSource>();
            }
            src->PlayOneShot(c, volumeScale);
            // True means the clip was handed over; the source may still decline it, for instance
            // while inactive.
            return true;
        }
    }
    WarnOnce("WeaponSoundPlayer", gameObject().name() + ": no sound \"" + std::string(name) + "\"");
    return false;
}

void WeaponSoundPlayer::Link(RecoilAnimation& recoil) {
    // The callback captures `this`, so link_ must not outlive this component. Linking again
    // replaces the stored subscription.
    link_ = recoil.onPlay.Subscribe([this] { Play("Fire"); });
}

} // namespace engine::anim
