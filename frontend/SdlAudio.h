#pragma once
// Plays the engine's audio voices through the SDL audio device. A clip plays the WAV file
// "<content>/audio/<clip>.wav" when there is one, else a short tone synthesised from its name
// (so every sound is audible and distinct before real assets exist). Mono mix, 44.1 kHz.
#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace horde::frontend {

class SdlAudioBackend : public engine::audio::AudioBackend {
public:
    // Opens the default device; null (with a warning) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string contentDir);
    ~SdlAudioBackend() override;

    void Start(const engine::audio::VoiceInfo& voice) override;
    void Update(const engine::audio::VoiceInfo& voice) override;
    void Stop(engine::audio::VoiceId id) override;

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0.0;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };
    SdlAudioBackend(SDL_AudioDeviceID device, std::string contentDir);
    std::shared_ptr<const std::vector<float>> Clip(const std::string& name);
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    std::string contentDir_;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
    std::unordered_map<engine::audio::VoiceId, Voice> voices_; // guarded by the device lock
};

} // namespace horde::frontend
