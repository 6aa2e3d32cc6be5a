#pragma once
// Where sound goes: the audio system hands each started, changed and stopped voice to a
// backend. The window's backend plays them through the device; the null backend records them
// for tests and headless runs.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine::audio {

using VoiceId = uint64_t;

struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;
    AudioClipPtr asset;  // the clip itself (its file and whether it streams); may be null
    std::string group;   // mixer group name; empty = master
    float volume = 1.0f; // source volume, 0..1
    float gain = 1.0f;   // what the device plays at: volume x mixer gain x listener on/off
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float spatialBlend = 0.0f; // 0 = 2D, 1 = 3D
    glm::vec3 position{0.0f};
    std::string sourceName; // object name, for logs
};

// The ears: where the enabled listener (the camera) stands and looks, in world space.
struct ListenerInfo {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    bool operator==(const ListenerInfo&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const VoiceInfo& voice) = 0;
    // Volume, pitch, gain or position changed.
    virtual void Update(const VoiceInfo& voice) = 0;
    virtual void Stop(VoiceId id) = 0;
    // The listener moved (3D sound).
    virtual void SetListener(const ListenerInfo& /*listener*/) {}
    // The clips a game may play, handed over once when the backend is installed (and again for
    // clips added later): a device backend decodes them here rather than on first play.
    virtual void Preload(std::span<const AudioClipPtr> /*clips*/) {}
    // Once per frame after the voices were updated (streams decode their next block here).
    virtual void Tick(float /*realDelta*/) {}
};

// Records every call; nothing is played.
class NullAudioBackend : public AudioBackend {
public:
    void Start(const VoiceInfo& voice) override { started.push_back(voice); }
    void Update(const VoiceInfo& voice) override { updated.push_back(voice); }
    void Stop(VoiceId id) override { stopped.push_back(id); }
    void SetListener(const ListenerInfo& l) override { listener = l; }

    std::vector<VoiceInfo> started;
    std::vector<VoiceInfo> updated;
    std::vector<VoiceId> stopped;
    ListenerInfo listener;

    // Number of starts of `clip`.
    int StartCount(const std::string& clip) const {
        int n = 0;
        for (const auto& v : started) {
            n += v.clip == clip ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        started.clear();
        updated.clear();
        stopped.clear();
    }
};

} // namespace engine::audio
