#include "frontend/audio/OpenAlBackend.h"

#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "frontend/audio/AlExtensions.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <algorithm>
#include <cstdlib>

namespace horde::frontend::audio {

namespace {

// A stream keeps three blocks of a quarter second queued: enough to ride out a slow frame,
// little enough to decode in a fraction of a millisecond per frame.
constexpr int kStreamBuffers = 3;
constexpr size_t kStreamBlockFrames = 11025;

ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}

glm::vec3 ToAl(const glm::vec3& v) {
    return {v.x, v.y, -v.z};
}

bool Extension(ALCdevice* device, const char* name) {
    return alcIsExtensionPresent(device, name) == ALC_TRUE;
}

} // namespace

struct OpenAlBackend::Stream {
    OggStream decoder;
    ALuint buffers[kStreamBuffers] = {};
    std::vector<int16_t> block;
    bool loop = false;
    bool ended = false;
};

float OpenAlBackend::DistanceGain(float metres) {
    const float d = std::clamp(metres, kReferenceDistance, kMaxDistance);
    return kReferenceDistance / (kReferenceDistance + kRolloff * (d - kReferenceDistance));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
#ifndef __EMSCRIPTEN__
    // OpenAL Soft reports each backend it fails to open on stderr; the one line below says it.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        engine::Log::Info("Sound: no audio device; the game plays silent");
        return nullptr;
    }
    std::vector<ALCint> attributes;
    if (Extension(device, "ALC_SOFT_HRTF")) {
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_TRUE});
    }
    if (Extension(device, "ALC_SOFT_output_limiter")) {
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    }
    attributes.push_back(0);
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    if (!backend->Init(device, false, attributes.data())) {
        engine::Log::Info("Sound: the audio device could not start; the game plays silent");
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    engine::Log::Debug(std::string("Sound: ") + (name ? name : "default device") +
                       (backend->hrtf_ ? ", HRTF" : ", stereo") + (backend->limiter_ ? ", limiter" : ""));
    return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open == nullptr || render == nullptr) {
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                   ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate};
    if (Extension(device, "ALC_SOFT_HRTF")) {
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    }
    if (Extension(device, "ALC_SOFT_output_limiter")) {
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
    }
    attributes.push_back(0);
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
    backend->render_ = reinterpret_cast<void*>(render);
    if (!backend->Init(device, true, attributes.data())) {
        return nullptr;
    }
    return backend;
}

bool OpenAlBackend::Init(void* device, bool /*loopback*/, const int* attributes) {
    device_ = device;
    ALCcontext* context = alcCreateContext(Dev(device), attributes);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(Dev(device));
        device_ = nullptr;
        return false;
    }
    context_ = context;
    if (Extension(Dev(device), "ALC_SOFT_HRTF")) {
        ALCint status = 0;
        alcGetIntegerv(Dev(device), ALC_HRTF_SOFT, 1, &status);
        hrtf_ = status == ALC_TRUE;
    }
    if (Extension(Dev(device), "ALC_SOFT_output_limiter")) {
        ALCint on = 0;
        alcGetIntegerv(Dev(device), ALC_OUTPUT_LIMITER_SOFT, 1, &on);
        limiter_ = on == ALC_TRUE;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, kHeadroom);
    SetListener(listener_);
    for (int i = 0; i < kSources; ++i) {
        ALuint s = 0;
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) {
            break; // an implementation with fewer sources: play with what it gave
        }
        alSourcef(s, AL_REFERENCE_DISTANCE, kReferenceDistance);
        alSourcef(s, AL_MAX_DISTANCE, kMaxDistance);
        freeSources_.push_back(s);
    }
    voices_.reserve(freeSources_.size());
    return !freeSources_.empty();
}

OpenAlBackend::~OpenAlBackend() {
    if (context_ == nullptr) {
        return;
    }
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    while (!voices_.empty()) {
        Stop(voices_.back().id);
    }
    for (ALuint s : freeSources_) {
        alDeleteSources(1, &s);
    }
    for (auto& [name, clip] : clips_) {
        if (clip.buffer != 0) {
            alDeleteBuffers(1, &clip.buffer);
        }
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(Dev(device_));
}

OpenAlBackend::Clip& OpenAlBackend::Load(const engine::audio::AudioClipPtr& asset, const std::string& name) {
    auto [it, added] = clips_.try_emplace(name);
    Clip& clip = it->second;
    if (!added || !asset || asset->file.empty()) {
        return clip; // known (ready or failed), or a clip without a file: silent
    }
    std::string error;
    clip.stream = asset->stream;
    if (clip.stream) {
        std::optional<std::vector<unsigned char>> bytes = ReadFileBytes(asset->file, error);
        OggStream probe;
        if (bytes && probe.Open(*bytes, error)) {
            clip.bytes = std::move(*bytes);
            clip.ready = true;
        }
    } else if (std::optional<Pcm> pcm = DecodeOggFile(asset->file, error)) {
        if (!Upload(clip, *pcm)) {
            error = "the device refused its samples";
        }
    }
    if (!clip.ready) {
        engine::WarnOnce("Sound", "clip \"" + name + "\" stays silent: " + error);
    }
    return clip;
}

bool OpenAlBackend::Upload(Clip& clip, const Pcm& pcm) {
    if (pcm.samples.empty() || pcm.sampleRate <= 0 || pcm.channels < 1 || pcm.channels > 2) {
        return false;
    }
    alGetError();
    alGenBuffers(1, &clip.buffer);
    alBufferData(clip.buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    clip.ready = alGetError() == AL_NO_ERROR;
    return clip.ready;
}

bool OpenAlBackend::AddClip(const std::string& name, const Pcm& pcm) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    auto [it, added] = clips_.try_emplace(name);
    return added && Upload(it->second, pcm);
}

void OpenAlBackend::Preload(std::span<const engine::audio::AudioClipPtr> clips) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    for (const auto& c : clips) {
        if (c) {
            Load(c, c->name);
        }
    }
}

size_t OpenAlBackend::readyClips() const {
    return static_cast<size_t>(
        std::count_if(clips_.begin(), clips_.end(), [](const auto& c) { return c.second.ready; }));
}

OpenAlBackend::Voice* OpenAlBackend::Find(engine::audio::VoiceId id) {
    for (Voice& v : voices_) {
        if (v.id == id) {
            return &v;
        }
    }
    return nullptr;
}

unsigned int OpenAlBackend::AcquireSource() {
    if (freeSources_.empty()) {
        // Every source is busy: the oldest one-shot (a shot, a casing) has been heard already.
        auto oldest = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
            if (it->oneShot && !it->stream && (oldest == voices_.end() || it->order < oldest->order)) {
                oldest = it;
            }
        }
        if (oldest == voices_.end()) {
            return 0;
        }
        Stop(oldest->id);
    }
    const ALuint s = freeSources_.back();
    freeSources_.pop_back();
    return s;
}

void OpenAlBackend::Place(const Voice& v) {
    if (v.blend <= 0.0f) {
        // Just ahead of the ears rather than on them: a source with no direction is spread over
        // every speaker and comes out quieter than the same sound placed in front.
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, -1.0f);
        alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
        return;
    }
    const glm::vec3 p = ToAl(listener_.position + v.blend * (v.world - listener_.position));
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSource3f(v.source, AL_POSITION, p.x, p.y, p.z);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, kRolloff);
}

void OpenAlBackend::Apply(const engine::audio::VoiceInfo& info, Voice& v) {
    v.blend = std::clamp(info.spatialBlend, 0.0f, 1.0f);
    v.world = info.position;
    alSourcef(v.source, AL_GAIN, std::max(0.0f, info.gain));
    alSourcef(v.source, AL_PITCH, std::clamp(info.pitch, 0.01f, 3.0f));
    Place(v);
}

void OpenAlBackend::Start(const engine::audio::VoiceInfo& info) {
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    Clip& clip = Load(info.asset, info.clip);
    if (!clip.ready) {
        return;
    }
    if (Find(info.id) != nullptr) {
        Stop(info.id);
    }
    const ALuint source = AcquireSource();
    if (source == 0) {
        return;
    }
    Voice v;
    v.id = info.id;
    v.source = source;
    v.oneShot = info.oneShot;
    v.loop = info.loop;
    v.order = nextOrder_++;
    if (clip.stream) {
        v.stream = std::make_unique<Stream>();
        std::string error;
        if (!v.stream->decoder.Open(clip.bytes, error)) {
            engine::WarnOnce("Sound", "clip \"" + info.clip + "\" stays silent: " + error);
            freeSources_.push_back(source);
            return;
        }
        v.stream->loop = info.loop;
        v.stream->block.resize(kStreamBlockFrames * static_cast<size_t>(v.stream->decoder.channels()));
        alGenBuffers(kStreamBuffers, v.stream->buffers);
        alSourcei(source, AL_LOOPING, AL_FALSE);
        for (ALuint b : v.stream->buffers) {
            if (Refill(*v.stream, b)) {
                alSourceQueueBuffers(source, 1, &b);
            }
        }
    } else {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(clip.buffer));
        alSourcei(source, AL_LOOPING, info.loop ? AL_TRUE : AL_FALSE);
    }
    Apply(info, v);
    alSourcePlay(source);
    voices_.push_back(std::move(v));
}

void OpenAlBackend::Update(const engine::audio::VoiceInfo& info) {
    if (Voice* v = Find(info.id)) {
        alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
        Apply(info, *v);
    }
}

void OpenAlBackend::Release(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0); // also unqueues a stream's buffers
    if (v.stream) {
        alDeleteBuffers(kStreamBuffers, v.stream->buffers);
    }
    freeSources_.push_back(v.source);
}

void OpenAlBackend::Stop(engine::audio::VoiceId id) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id == id) {
            alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
            Release(voices_[i]);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void OpenAlBackend::SetListener(const engine::audio::ListenerInfo& listener) {
    listener_ = listener;
    if (context_ == nullptr) {
        return;
    }
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    const glm::vec3 p = ToAl(listener.position), f = ToAl(listener.forward), u = ToAl(listener.up);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
    for (const Voice& v : voices_) {
        if (v.blend > 0.0f && v.blend < 1.0f) {
            Place(v); // part-way to the listener: follows the listener
        }
    }
}

bool OpenAlBackend::Refill(Stream& s, unsigned int buffer) {
    if (s.ended) {
        return false;
    }
    const int channels = s.decoder.channels();
    size_t frames = s.decoder.Read(s.block);
    if (frames == 0 && s.loop) {
        s.decoder.Rewind();
        frames = s.decoder.Read(s.block);
    }
    if (frames == 0) {
        s.ended = true;
        return false;
    }
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.block.data(),
                 static_cast<ALsizei>(frames * static_cast<size_t>(channels) * sizeof(int16_t)),
                 s.decoder.sampleRate());
    return true;
}

void OpenAlBackend::Service(Voice& v) {
    Stream& s = *v.stream;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        if (Refill(s, b)) {
            alSourceQueueBuffers(v.source, 1, &b);
        }
    }
    ALint state = 0, queued = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    if (state != AL_PLAYING && queued > 0) {
        alSourcePlay(v.source); // starved by a long frame: carry on
    }
}

void OpenAlBackend::Tick(float /*realDelta*/) {
    if (context_ == nullptr) {
        return;
    }
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    for (Voice& v : voices_) {
        if (v.stream) {
            Service(v);
        }
    }
}

bool OpenAlBackend::Render(std::span<float> out) {
    if (render_ == nullptr || out.size() < 2) {
        return false;
    }
    alcMakeContextCurrent(static_cast<ALCcontext*>(context_));
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(Dev(device_), out.data(),
                                                      static_cast<ALCsizei>(out.size() / 2));
    return true;
}

} // namespace horde::frontend::audio
