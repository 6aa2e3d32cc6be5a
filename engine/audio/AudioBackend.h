#pragma once
// Where sound goes: the audio system hands each started, changed and stopped voice to a
// backend. The window's backend plays them through the device; the null backend records them
// for tests and headless runs.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::audio {

using VoiceId = uint64_t;

struct VoiceInfo {
    VoiceId id = 0;
    std::string clip;
    std::string group;   // mixer group name; empty = master
    float volume = 1.0f; // source volume, 0..1
    float gain = 1.0f;   // volume x mixer gain x listener on/off
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    float spatialBlend = 0.0f; // 0 = 2D, 1 = 3D
    glm::vec3 position{0.0f};
    std::string sourceName; // object name, for logs
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Start(const VoiceInfo& voice) = 0;
    // Volume, pitch, gain or position changed.
    virtual void Update(const VoiceInfo& voice) = 0;
    virtual void Stop(VoiceId id) = 0;
    // The listener moved (3D sound).
    virtual void SetListener(const glm::vec3& /*position*/, const glm::vec3& /*forward*/) {}
};

// Records every call; nothing is played.
class NullAudioBackend : public AudioBackend {
public:
    void Start(const VoiceInfo& voice) override { started.push_back(voice); }
    void Update(const VoiceInfo& voice) override { updated.push_back(voice); }
    void Stop(VoiceId id) override { stopped.push_back(id); }

    std::vector<VoiceInfo> started;
    std::vector<VoiceInfo> updated;
    std::vector<VoiceId> stopped;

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
