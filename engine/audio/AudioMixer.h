#pragma once
// The mixer: named groups in a tree under "Master", each with a volume in decibels, and named
// exposed parameters that drive a group's volume. A source's loudness is its own volume times
// the linear gain of its group and every ancestor.
//
//   mixer.AddGroup("SFX");  mixer.AddGroup("Music");
//   mixer.ExposeVolume("SFXVolume", "SFX");
//   mixer.SetFloat("SFXVolume", -100.0f);   // silences the sound effects
//
// Unknown groups and parameters warn once per name and do nothing (GetFloat answers false);
// NaN values are ignored with a warning. Volumes are clamped to [-80 dB... +20 dB] for the gain,
// -80 dB and below counting as silence, but the value set is stored as given.
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

using MixerGroupId = int; // -1: none (straight to the master)

class AudioMixer {
public:
    AudioMixer();

    // Adds a group under `parent` (default the master); returns its id, or the existing id when
    // the name is taken.
    MixerGroupId AddGroup(std::string name, std::string_view parent = "Master");
    // -1 (with a warning once) when unknown.
    MixerGroupId FindGroup(std::string_view name) const;
    const std::string& GroupName(MixerGroupId id) const;
    int groupCount() const { return static_cast<int>(groups_.size()); }

    // Exposes `group`'s volume as the parameter `name`; false when the group is unknown.
    bool ExposeVolume(std::string name, std::string_view group);
    // Sets an exposed parameter (dB); false when unknown.
    bool SetFloat(std::string_view parameter, float decibels);
    // Reads an exposed parameter; false when unknown.
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Whether `parameter` is exposed; no warning, for callers that create what is missing.
    bool HasParameter(std::string_view parameter) const;

    void SetGroupVolume(MixerGroupId id, float decibels);
    float GroupVolume(MixerGroupId id) const;
    // Linear gain of the group and its ancestors (1 for -1 = master).
    float EffectiveGain(MixerGroupId id) const;

    static float DecibelsToGain(float decibels);

private:
    struct Group {
        std::string name;
        MixerGroupId parent = -1;
        float volumeDb = 0.0f;
    };
    struct Exposed {
        std::string name;
        MixerGroupId group;
    };
    std::vector<Group> groups_;
    std::vector<Exposed> exposed_;
};

} // namespace engine::audio
