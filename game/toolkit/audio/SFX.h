#pragma once
// One-shot sound effects: an SFX describes the sound; playing it creates a short-lived object
// with an audio source (an SFXInstance) that removes itself when the sound ends.
//
//   SFX click{.clip = lib.Find("Click"), .group = am->SfxGroup()};
//   SFXInstance* i = click.Play(*buttonObject);   // null when there is neither clip nor template
//   i->RisingPitchShiftingScale(SFXInstance::majorScale, combo);   // a rising note per combo step
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}
namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace VARN::Toolkit::Audio {

class SFXInstance;

struct SFX {
    float spatialBlend = 0.0f; // 0 = 2D, 1 = 3D
    // Built instead of the default object when set; it must carry an audio source.
    const Pooling::ObjectTemplate* customTemplate = nullptr;
    engine::audio::AudioClipPtr clip;
    engine::audio::MixerGroupId group = -1; // -1: the master

    SFXInstance* Play(engine::GameObject& parent) const;
};

class SFXInstance : public engine::Component {
public:
    static const std::vector<int> majorScale;
    static const std::vector<int> majorScaleMirrored;
    static const std::vector<int> majorScaleLoop;
    static const std::vector<int> test;

    bool autoDestroyOnEnd = true;

    // The source on this object (null when there is none).
    engine::audio::AudioSource* audioSource() const;

    // Pitch 1.06^semitoneCount.
    void RisingPitchShiftingSemiTone(int semitoneCount);
    // The sum of the first `count` steps of `scale` (wrapping around), as semitones; 0 for
    // count <= 0 or an empty scale.
    void RisingPitchShiftingScale(const std::vector<int>& scale, int count);

    void Update() override;
    void OnDisable() override;

private:
    void End();
    bool ending_ = false;
};

} // namespace VARN::Toolkit::Audio
