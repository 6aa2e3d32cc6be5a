/*
 * Plays voices by mixing mono float samples in SDL's audio callback. Start, Update and Stop change
 * voices_ under the device lock; SDL holds the same lock while the callback runs, so Mix takes
 * none itself. Clip loads or makes the samples for a name once and shares them with each voice
 * that plays it.
 */
#include "frontend/SdlAudio.h"

#include "engine/log/Log.h"

#include <cmath>
#include <functional>

namespace horde::frontend {

namespace {
constexpr int kRate = 44100;

// Makes a short tone from the name's hash, so a name sounds the same each time within a run. Pitch
// falls between 180 and 879 Hz and length between 0.12 and 0.30 seconds; a remainder of 260 gives
// 440 Hz.
std::vector<float> Synthesise(const std::string& name) {
    const size_t h = std::hash<std::string>{}(name);
    const float freq = 180.0f + static_cast<float>(h % 700);
    const float seconds = 0.12f + static_cast<float>((h >> 12) % 10) * 0.02f;
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Rises to full level in 2.5 ms, since 0.0025 * 400 = 1, while the exponential fades the
        // tone out.
        const float env = std::exp(-t * 18.0f) * std::min(1.0f, t * 400.0f);
        s[i] = 0.3f * env * std::sin(6.2831853f * freq * t);
    }
    return s;
}
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string contentDir) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("No audio: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    // Built before the device exists because the callback needs its address. Its device id stays 0
    // until the open succeeds, so on failure the destructor closes nothing.
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(0, std::move(contentDir)));
    want.userdata = backend.get();
    // The final 0 allows no changes to the format: SDL converts for the hardware itself, and Mix
    // can count on mono floats at kRate.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        engine::Log::Warning(std::string("No audio device: ") + SDL_GetError());
        return nullptr;
    }
    backend->device_ = dev;
    // SDL opens devices paused, so the callback first runs after device_ is set.
    SDL_PauseAudioDevice(dev, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(SDL_AudioDeviceID device, std::string contentDir)
    : device_(device), contentDir_(std::move(contentDir)) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_) {
        // Closing ends the callback before the voices it reads are destroyed.
        SDL_CloseAudioDevice(device_);
    }
}

std::shared_ptr<const std::vector<float>> SdlAudioBackend::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) {
        return it->second;
    }
    std::vector<float> samples;
    const std::string path = contentDir_ + "/audio/" + name + ".wav";
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                              kRate) >= 0) {
            // SDL converts in place and the data may grow on the way, so the buffer gets the
            // largest size that any step needs.
            std::vector<Uint8> work(static_cast<size_t>(len) *
                                    static_cast<size_t>(std::max(1, cvt.len_mult)));
            std::copy(buf, buf + len, work.begin());
            cvt.buf = work.data();
            cvt.len = static_cast<int>(len);
            if (SDL_ConvertAudio(&cvt) == 0) {
                const auto* f = reinterpret_cast<const float*>(work.data());
                // len_cvt counts bytes after conversion: 4000 bytes are 1000 samples.
                samples.assign(f, f + cvt.len_cvt / static_cast<int>(sizeof(float)));
            }
        }
        SDL_FreeWAV(buf);
    }
    // A file that is missing, unreadable, impossible to convert or empty ends up here. The tone is
    // cached like a loaded clip, so the file is not tried again.
    if (samples.empty()) {
        samples = Synthesise(name);
    }
    auto clip = std::make_shared<const std::vector<float>>(std::move(samples));
    clips_.emplace(name, clip);
    return clip;
}

void SdlAudioBackend::Start(const engine::audio::VoiceInfo& v) {
    // The clip is fetched before locking, so reading a file does not hold up the callback. A pitch
    // of zero or less becomes 1, as Mix would otherwise stand still or step backwards.
    Voice voice{Clip(v.clip), 0.0, v.gain * v.volume, v.pitch > 0.0f ? v.pitch : 1.0f, v.loop};
    SDL_LockAudioDevice(device_);
    voices_[v.id] = std::move(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Update(const engine::audio::VoiceInfo& v) {
    SDL_LockAudioDevice(device_);
    // The position is kept, so a change does not restart the sound. A voice that Mix has already
    // finished and removed is ignored.
    if (auto it = voices_.find(v.id); it != voices_.end()) {
        it->second.gain = v.gain * v.volume;
        it->second.pitch = v.pitch > 0.0f ? v.pitch : 1.0f;
        it->second.loop = v.loop;
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Stop(engine::audio::VoiceId id) {
    SDL_LockAudioDevice(device_);
    voices_.erase(id);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(sizeof(float)));
}

// Steps through each clip by its pitch and takes the sample at the whole part of the position:
// pitch 1.5 reads samples 0, 1, 3, 4.
void SdlAudioBackend::Mix(float* out, int frames) {
    // SDL expects the callback to fill the whole buffer, and the voices below only add to it.
    std::fill(out, out + frames, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const auto& s = *v.samples;
        // An empty clip ends at once, which also keeps a looping one from reading sample 0.
        bool finished = s.empty();
        for (int i = 0; i < frames && !finished; ++i) {
            size_t k = static_cast<size_t>(v.position);
            if (k >= s.size()) {
                if (!v.loop) {
                    finished = true;
                    break;
                }
                v.position = 0.0;
                k = 0;
            }
            out[i] += s[k] * v.gain;
            v.position += v.pitch;
        }
        it = finished ? voices_.erase(it) : std::next(it);
    }
    // Several voices together can pass full scale, so the sum is limited to the range of the float
    // format.
    for (int i = 0; i < frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace horde::frontend
