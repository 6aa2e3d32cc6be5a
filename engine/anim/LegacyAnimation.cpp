/*
 * Tracks one playing clip as an index into clips_ plus elapsed seconds; an index of -1 means
 * stopped. Play sets both, Step advances the time and then wraps it or stops, and the queries
 * check the index before touching the list. It advances time but poses nothing itself.
 */
#include "engine/anim/LegacyAnimation.h"

#include "engine/log/WarnOnce.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace engine::anim {

int LegacyAnimation::Find(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        // With duplicate names the clip added first is found.
        if (clips_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool LegacyAnimation::Play(std::string_view name) {
    const int i = Find(name);
    if (i < 0) {
        WarnOnce("Animation", "unknown clip \"" + std::string(name) + "\"");
        // A failed call leaves the current clip running.
        return false;
    }
    playing_ = i;
    time_ = 0.0f;
    return true;
}

bool LegacyAnimation::Play() {
    if (clips_.empty()) {
        WarnOnce("Animation", "no clip to play");
        return false;
    }
    playing_ = 0;
    time_ = 0.0f;
    return true;
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

float LegacyAnimation::normalizedTime() const {
    if (playing_ < 0) {
        return 0.0f;
    }
    const float len = clips_[static_cast<size_t>(playing_)].length;
    // A clip without length counts as finished, which also avoids dividing by zero.
    return len > 0.0f ? time_ / len : 1.0f;
}

std::string_view LegacyAnimation::current() const {
    // The view points into the stored clip, so it should not be kept across AddClip, which may
    // reallocate the list.
    return playing_ >= 0 ? std::string_view(clips_[static_cast<size_t>(playing_)].name) : std::string_view();
}

void LegacyAnimation::Step(float dt) {
    // The negated test also rejects NaN. A zero delta changes nothing, so even a clip of zero
    // length stays playing until time moves.
    if (playing_ < 0 || !(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    const auto& clip = clips_[static_cast<size_t>(playing_)];
    time_ += dt;
    if (clip.length <= 0.0f) {
        playing_ = -1;
    } else if (time_ >= clip.length) {
        if (clip.loop) {
            // Keeps the excess so loops do not drift: with length 2, time 1.9 and dt 0.3, playback
            // resumes at 0.2. A step spanning several loops also lands correctly.
            time_ = std::fmod(time_, clip.length);
        } else {
            playing_ = -1;
        }
    }
}

void LegacyAnimation::Update() {
    Step(scene().clock().deltaTime());
}

} // namespace engine::anim
