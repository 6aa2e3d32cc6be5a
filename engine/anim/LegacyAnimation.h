#pragma once
// The legacy clip player: a list of named clips, one playing at a time, stepped in Update on
// scaled time. Used for simple props (a chest lid, a door).
//
//   auto* la = go->AddComponent<engine::anim::LegacyAnimation>(std::vector<AnimationClipDef>{...});
//   la->Play("Open");          // false, with a warning once, for an unknown clip
//   la->IsPlaying("Open");
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace engine::anim {

class LegacyAnimation : public Component {
public:
    LegacyAnimation() = default;
    explicit LegacyAnimation(std::vector<AnimationClipDef> clips) : clips_(std::move(clips)) {}

    void AddClip(AnimationClipDef clip) { clips_.push_back(std::move(clip)); }
    const std::vector<AnimationClipDef>& clips() const { return clips_; }
    bool HasClip(std::string_view name) const { return Find(name) >= 0; }

    // Starts `name` from its beginning; false for an unknown clip.
    bool Play(std::string_view name);
    // Plays the first clip.
    bool Play();
    void Stop() { playing_ = -1; }
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip (0 when stopped).
    float time() const { return playing_ >= 0 ? time_ : 0.0f; }
    float normalizedTime() const;
    // Name of the playing clip; empty when stopped.
    std::string_view current() const;

    // Steps by `dt` seconds: a clip that is not looping stops at its end.
    void Step(float dt);
    void Update() override;

private:
    int Find(std::string_view name) const;
    std::vector<AnimationClipDef> clips_;
    int playing_ = -1;
    float time_ = 0.0f;
};

} // namespace engine::anim
