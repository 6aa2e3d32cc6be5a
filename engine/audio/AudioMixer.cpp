#include "engine/audio/AudioMixer.h"

#include "engine/log/WarnOnce.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
constexpr float kSilenceDb = -80.0f;
constexpr float kMaxDb = 20.0f;
// Gives GroupName something lasting to refer to when the id is out of range.
const std::string kNoName;
} // namespace

AudioMixer::AudioMixer() {
    // Master must be entry 0: it is the fallback parent and the fallback group. Its parent of -1
    // ends the walk in EffectiveGain.
    groups_.push_back({"Master", -1, 0.0f});
}

// For a taken name the existing group keeps its parent and volume, and `parent` is ignored. An
// unknown parent warns through FindGroup and the group goes under Master.
MixerGroupId AudioMixer::AddGroup(std::string name, std::string_view parent) {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return static_cast<MixerGroupId>(i);
        }
    }
    MixerGroupId p = FindGroup(parent);
    groups_.push_back({std::move(name), p < 0 ? 0 : p, 0.0f});
    return static_cast<MixerGroupId>(groups_.size() - 1);
}

MixerGroupId AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return static_cast<MixerGroupId>(i);
        }
    }
    WarnOnce("AudioMixer", "unknown group \"" + std::string(name) + "\"");
    return -1;
}

// The reference points into groups_, so don't hold it across an AddGroup that may reallocate the
// vector.
const std::string& AudioMixer::GroupName(MixerGroupId id) const {
    return id >= 0 && id < groupCount() ? groups_[static_cast<size_t>(id)].name : kNoName;
}

bool AudioMixer::ExposeVolume(std::string name, std::string_view group) {
    const MixerGroupId g = FindGroup(group);
    if (g < 0) {
        return false;
    }
    for (auto& e : exposed_) {
        if (e.name == name) {
            // Exposing a known name again redirects it to the new group. Several names may drive
            // one group.
            e.group = g;
            return true;
        }
    }
    exposed_.push_back({std::move(name), g});
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (const auto& e : exposed_) {
        if (e.name == parameter) {
            if (std::isnan(decibels)) {
                WarnOnce("AudioMixer", "NaN value for \"" + std::string(parameter) + "\" ignored");
                return false;
            }
            // No range check is needed: ExposeVolume stores only ids that FindGroup returned, and
            // groups are never removed.
            groups_[static_cast<size_t>(e.group)].volumeDb = decibels;
            return true;
        }
    }
    WarnOnce("AudioMixer", "unknown parameter \"" + std::string(parameter) + "\"");
    return false;
}

// Returns the value as set, so -100 reads back as -100. On failure `decibels` is left untouched.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const auto& e : exposed_) {
        if (e.name == parameter) {
            decibels = groups_[static_cast<size_t>(e.group)].volumeDb;
            return true;
        }
    }
    WarnOnce("AudioMixer", "unknown parameter \"" + std::string(parameter) + "\"");
    return false;
}

bool AudioMixer::HasParameter(std::string_view parameter) const {
    for (const auto& e : exposed_) {
        if (e.name == parameter) {
            return true;
        }
    }
    return false;
}

void AudioMixer::SetGroupVolume(MixerGroupId id, float decibels) {
    if (id < 0 || id >= groupCount()) {
        WarnOnce("AudioMixer", "group id " + std::to_string(id) + " out of range");
        return;
    }
    if (std::isnan(decibels)) {
        WarnOnce("AudioMixer", "NaN group volume ignored");
        return;
    }
    groups_[static_cast<size_t>(id)].volumeDb = decibels;
}

float AudioMixer::GroupVolume(MixerGroupId id) const {
    // An invalid id reads as 0 dB, the same as a group at its default volume.
    return id >= 0 && id < groupCount() ? groups_[static_cast<size_t>(id)].volumeDb : 0.0f;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Cuts to exact silence; the formula would still give 0.0001 at -80 dB.
    if (decibels <= kSilenceDb) {
        return 0.0f;
    }
    // Amplitude scale: 0 dB gives 1, -20 dB gives 0.1, and anything from +20 dB up gives 10.
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

float AudioMixer::EffectiveGain(MixerGroupId id) const {
    if (id < 0 || id >= groupCount()) {
        // Ids out of range, including -1, use Master, so its volume still applies to ungrouped
        // sounds.
        id = 0;
    }
    float gain = 1.0f;
    // A parent always has a lower id than its child, so the loop ends. Two nested groups at -6 dB
    // give about 0.5 * 0.5 = 0.25, and one silent ancestor mutes everything below it.
    for (MixerGroupId g = id; g >= 0; g = groups_[static_cast<size_t>(g)].parent) {
        gain *= DecibelsToGain(groups_[static_cast<size_t>(g)].volumeDb);
    }
    return gain;
}

} // namespace engine::audio
