/*
 * Turns a sound description into a playing object under a parent, built from a template or from
 * scratch. The SFXInstance on it then watches the audio source and destroys the object when
 * playback stops or the object is disabled. Callers can use the returned instance to shift the
 * pitch while it lives.
 */
#include "game/toolkit/audio/SFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <cmath>

namespace VARN::Toolkit::Audio {

// Each number is the step in semitones to the next note. These seven add up to 12, so an eighth
// step continues the climb at 14.
const std::vector<int> SFXInstance::majorScale{2, 2, 1, 2, 2, 2, 1};
// Climbs 12 semitones and descends the same 12, so 14 steps lead back to the starting pitch.
const std::vector<int> SFXInstance::majorScaleMirrored{2, 2, 1, 2, 2, 2, 1, -1, -2, -2, -2, -1, -2, -2};
const std::vector<int> SFXInstance::majorScaleLoop{2, 2, 1, 2, 2, 2, -13};
const std::vector<int> SFXInstance::test{2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

SFXInstance* SFX::Play(engine::GameObject& parent) const {
    if (customTemplate == nullptr && !clip) {
        return nullptr;
    }
    engine::Scene& scene = parent.scene();
    engine::GameObject* go = nullptr;
    SFXInstance* instance = nullptr;
    if (customTemplate != nullptr) {
        go = customTemplate->Build(scene, &parent);
        if (go == nullptr) {
            return nullptr;
        }
        instance = go->GetComponent<SFXInstance>();
        // A template may carry its own SFXInstance, whose autoDestroyOnEnd is then kept; an added
        // one has the default, true.
        if (instance == nullptr) {
            instance = go->AddComponent<SFXInstance>();
        }
    } else {
        go = scene.CreateObject("SFX", &parent);
        auto* src = go->AddComponent<engine::audio::AudioSource>();
        src->SetSpatialBlend(spatialBlend);
        src->SetPlayOnAwake(true);
        instance = go->AddComponent<SFXInstance>();
        instance->autoDestroyOnEnd = true;
    }
    go->transform().SetLocalPosition(glm::vec3(0.0f));
    engine::audio::AudioSource* src = instance->audioSource();
    // The branch without a template adds a source itself, so customTemplate is not null here.
    if (src == nullptr) {
        engine::Log::Error("The sound effect template " + customTemplate->name() + " has no audio source");
        scene.Destroy(go);
        return nullptr;
    }
    // Clip and group override the template's own when set; otherwise the source keeps what it was
    // built with.
    if (clip) {
        src->SetClip(clip);
    }
    if (group >= 0) {
        src->SetOutputGroup(group);
    }
    go->SetName(src->clip() ? "SFX_" + src->clip()->name : std::string("SFX_noclip"));
    src->Play();
    return instance;
}

engine::audio::AudioSource* SFXInstance::audioSource() const {
    return GetComponent<engine::audio::AudioSource>();
}

void SFXInstance::RisingPitchShiftingSemiTone(int semitoneCount) {
    if (auto* src = audioSource()) {
        // 12 semitones give about 2.01, close to an octave up; a negative count lowers the pitch.
        src->SetPitch(static_cast<float>(std::pow(1.06, semitoneCount)));
    }
}

void SFXInstance::RisingPitchShiftingScale(const std::vector<int>& scale, int count) {
    int n = 0;
    if (!scale.empty()) {
        for (int i = 0; i < count; ++i) {
            // With majorScale and a count of 3 the sum is 2 + 2 + 1 = 5, a pitch of about 1.34.
            n += scale[static_cast<size_t>(i) % scale.size()];
        }
    }
    RisingPitchShiftingSemiTone(n);
}

void SFXInstance::End() {
    // Both Update() and OnDisable() can lead here for the same object; the flag lets Destroy be
    // requested once.
    if (!ending_) {
        ending_ = true;
        scene().Destroy(&gameObject());
    }
}

void SFXInstance::Update() {
    if (!autoDestroyOnEnd) {
        return;
    }
    engine::audio::AudioSource* src = audioSource();
    if (src == nullptr || !src->isPlaying()) {
        End();
    }
}

void SFXInstance::OnDisable() {
    // A sound parented to an object that is hidden or pooled ends with it.
    End();
}

} // namespace VARN::Toolkit::Audio
