#pragma once
// Plays the engine's voices through OpenAL (OpenAL Soft on the desktop, the browser's audio in
// the web page): one OpenAL source per voice from a fixed pool, mono clips placed in the world
// around the listener, stereo music streamed from Ogg Vorbis in small blocks per frame.
//
//   auto sound = OpenAlBackend::OpenDevice();          // null, with one log line, without a device
//   engine::audio::AudioSystem::Of(scene).SetBackend(std::move(sound));   // decodes every clip
//
//   auto mix = OpenAlBackend::OpenLoopback(48000);     // tests: no device, the mix into a buffer
//   mix->Render(samples);                              // interleaved stereo floats
//
// The sound model:
// - Gain: a voice plays at the engine's gain (source volume x its mixer group's decibels as a
//   linear gain x the listener switch); the whole mix sits kHeadroom below full scale, and the
//   device's output limiter (where offered) catches what still piles up, so a loud scene does
//   not clip.
// - Position: spatial blend 0 plays at the listener's ears (no attenuation, no panning); 1
//   plays at the source's world position, panned around the listener and attenuated by the
//   inverse-distance rule of DistanceGain; between, the position slides towards the listener.
// - The engine's world is left-handed (+Z forward, +X right); OpenAL's is right-handed, so z
//   flips on the way in.
// - Stereo, with HRTF where the device offers it (the extension is asked for at run time).
//   Only the OpenAL 1.1 core and extensions checked at run time are used.
// - Clips decode at Preload (or, for a clip declared later, on its first play); a clip whose
//   file is missing or broken is skipped with one warning and stays silent. When every source
//   is busy, the oldest one-shot gives its source to the new voice.
#include "engine/audio/AudioBackend.h"
#include "frontend/audio/OggDecoder.h"

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace horde::frontend::audio {

class OpenAlBackend : public engine::audio::AudioBackend {
public:
    // The distance rule (OpenAL's inverse distance, clamped): full gain up to kReferenceDistance,
    // then ref / (ref + rolloff x (d - ref)), constant beyond kMaxDistance.
    static constexpr float kReferenceDistance = 2.0f;
    static constexpr float kMaxDistance = 60.0f;
    static constexpr float kRolloff = 1.0f;
    // The master gain under full scale: -6 dB.
    static constexpr float kHeadroom = 0.5f;
    static constexpr int kSources = 32;
    static float DistanceGain(float metres);

    // The default output device; null (with one log line) when there is none.
    static std::unique_ptr<OpenAlBackend> OpenDevice();
    // A device that mixes into Render's buffer (ALC_SOFT_loopback, float stereo, no HRTF);
    // null when the implementation lacks the extension.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    void Start(const engine::audio::VoiceInfo& voice) override;
    void Update(const engine::audio::VoiceInfo& voice) override;
    void Stop(engine::audio::VoiceId id) override;
    void SetListener(const engine::audio::ListenerInfo& listener) override;
    void Preload(std::span<const engine::audio::AudioClipPtr> clips) override;
    void Tick(float realDelta) override;

    // A clip from samples already in memory (a generated tone); replaces nothing already known.
    // False when the device refuses the samples.
    bool AddClip(const std::string& name, const Pcm& pcm);

    // Loopback only: mixes the next out.size() / 2 stereo frames into `out`; false otherwise.
    bool Render(std::span<float> out);
    bool hrtf() const { return hrtf_; }
    bool limiter() const { return limiter_; }
    // Clips decoded (or, for streams, read) and ready to play.
    size_t readyClips() const;
    // Voices holding a source.
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Clip {
        unsigned int buffer = 0;          // decoded clips
        std::vector<unsigned char> bytes; // streamed clips: the file, decoded as they play
        bool stream = false;
        bool ready = false;
    };
    struct Stream;
    struct Voice {
        engine::audio::VoiceId id = 0;
        unsigned int source = 0;
        bool oneShot = false;
        bool loop = false;
        float blend = 0.0f;
        glm::vec3 world{0.0f};
        uint64_t order = 0;
        std::unique_ptr<Stream> stream;
    };

    OpenAlBackend() = default;
    bool Init(void* device, bool loopback, const int* attributes);
    Clip& Load(const engine::audio::AudioClipPtr& asset, const std::string& name);
    static bool Upload(Clip& clip, const Pcm& pcm);
    Voice* Find(engine::audio::VoiceId id);
    unsigned int AcquireSource();
    void Release(Voice& v);
    void Place(const Voice& v);
    void Apply(const engine::audio::VoiceInfo& info, Voice& v);
    bool Refill(Stream& s, unsigned int buffer);
    void Service(Voice& v);

    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr; // ALCcontext
    void* render_ = nullptr;  // alcRenderSamplesSOFT, loopback only
    bool hrtf_ = false;
    bool limiter_ = false;
    std::unordered_map<std::string, Clip> clips_;
    std::vector<unsigned int> freeSources_;
    std::vector<Voice> voices_;
    engine::audio::ListenerInfo listener_;
    uint64_t nextOrder_ = 0;
};

} // namespace horde::frontend::audio
