// The OpenAL mix rendered into a buffer (loopback device, no sound card): the scene's sources
// and listener go through the audio system to the backend, and the samples tell where and how
// loud each source sounds.
#include "frontend/audio/OpenAlBackend.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace engine;
using namespace engine::audio;
using horde::frontend::audio::OpenAlBackend;
using horde::frontend::audio::Pcm;

constexpr int kRate = 48000;

// One second of a mono sine at `amplitude` of full scale.
Pcm Tone(float amplitude) {
    Pcm pcm;
    pcm.sampleRate = 22050;
    pcm.channels = 1;
    pcm.samples.resize(22050);
    for (size_t i = 0; i < pcm.samples.size(); ++i) {
        const double s =
            amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / 22050.0);
        pcm.samples[i] = static_cast<int16_t>(std::lround(s * 32767.0));
    }
    return pcm;
}

struct Levels {
    double left = 0.0, right = 0.0, peak = 0.0;
};

struct LoopbackFixture : ::testing::Test {
    Scene scene;
    AudioSystem* audio = nullptr;
    OpenAlBackend* mix = nullptr;
    GameObject* camera = nullptr;

    void SetUp() override {
        auto backend = OpenAlBackend::OpenLoopback(kRate);
        if (!backend) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
        ASSERT_TRUE(backend->AddClip("Tone", Tone(0.5f)));
        ASSERT_TRUE(backend->AddClip("Loud", Tone(1.0f)));
        mix = backend.get();
        audio = &AudioSystem::Of(scene);
        audio->clips().Add({"Tone", 1.0f, ""});
        audio->clips().Add({"Loud", 1.0f, ""});
        audio->SetBackend(std::move(backend));
        camera = scene.CreateObject("Camera");
        camera->AddComponent<AudioListener>();
    }

    AudioSource* Emitter(const char* clip, glm::vec3 at, float blend = 1.0f) {
        GameObject* go = scene.CreateObject(std::string("Emitter_") + clip);
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(audio->clips().Find(clip));
        s->SetSpatialBlend(blend);
        s->SetLoop(true);
        s->Play();
        return s;
    }

    // A frame of the scene (so the listener and the voices reach the device), then the RMS of
    // each channel and the peak over a tenth of a second, after the device's gain ramps settle.
    Levels Listen() {
        scene.Frame(1.0 / 60.0);
        std::vector<float> buffer(2 * 4800);
        mix->Render(buffer);
        mix->Render(buffer);
        Levels l;
        for (size_t i = 0; i < buffer.size(); i += 2) {
            l.left += buffer[i] * buffer[i];
            l.right += buffer[i + 1] * buffer[i + 1];
            l.peak = std::max({l.peak, std::abs(double(buffer[i])), std::abs(double(buffer[i + 1]))});
        }
        const double n = static_cast<double>(buffer.size() / 2);
        l.left = std::sqrt(l.left / n);
        l.right = std::sqrt(l.right / n);
        return l;
    }
};

TEST_F(LoopbackFixture, SourceOnTheRightIsLouderOnTheRightAndTurningSwapsIt) {
    Emitter("Tone", {3.0f, 0.0f, 0.0f});
    Levels l = Listen();
    EXPECT_GT(l.right, 0.01);
    EXPECT_GT(l.right, 2.0 * l.left) << "left " << l.left << " right " << l.right;

    // The listener turns round: the same source is now on its left.
    camera->transform().SetRotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)));
    l = Listen();
    EXPECT_GT(l.left, 2.0 * l.right) << "left " << l.left << " right " << l.right;
}

TEST_F(LoopbackFixture, TwiceAsFarIsQuieterByTheDistanceRule) {
    AudioSource* s = Emitter("Tone", {0.0f, 0.0f, 4.0f});
    const Levels near = Listen();
    s->transform().SetPosition({0.0f, 0.0f, 8.0f});
    const Levels far = Listen();
    const double expected = OpenAlBackend::DistanceGain(8.0f) / OpenAlBackend::DistanceGain(4.0f);
    ASSERT_GT(near.left + near.right, 0.01);
    EXPECT_NEAR((far.left + far.right) / (near.left + near.right), expected, 0.05 * expected);
    // Ahead: both ears alike.
    EXPECT_NEAR(near.left, near.right, 0.1 * near.left);

    // Flat sounds (interface, music) ignore distance.
    s->SetSpatialBlend(0.0f);
    const Levels flat = Listen();
    EXPECT_GT(flat.left + flat.right, 1.5 * (near.left + near.right));
}

TEST_F(LoopbackFixture, TwoFullScaleSourcesTogetherDoNotClip) {
    Emitter("Loud", {0.0f, 0.0f, 0.0f}, 0.0f);
    Emitter("Loud", {0.0f, 0.0f, 0.0f}, 0.0f);
    const Levels l = Listen();
    EXPECT_GT(l.peak, 0.3) << "the pair should still be loud";
    EXPECT_LE(l.peak, 1.0);
}

TEST_F(LoopbackFixture, MixerGroupDecibelsScaleTheOutput) {
    audio->mixer().AddGroup("SFX");
    audio->mixer().ExposeVolume("SFXVolume", "SFX");
    AudioSource* s = Emitter("Tone", {0.0f, 0.0f, 0.0f}, 0.0f);
    s->SetOutputGroup(audio->mixer().FindGroup("SFX"));
    const Levels full = Listen();
    audio->mixer().SetFloat("SFXVolume", -6.0f);
    const Levels half = Listen();
    EXPECT_NEAR(half.left / full.left, AudioMixer::DecibelsToGain(-6.0f), 0.03);
    audio->mixer().SetFloat("SFXVolume", -100.0f);
    EXPECT_LT(Listen().left, 1e-4);
}

TEST(OpenAlBackend, ClipWithAMissingFileStaysSilentAndTheRestPlays) {
    auto mix = OpenAlBackend::OpenLoopback(kRate);
    if (!mix) {
        GTEST_SKIP() << "this OpenAL has no loopback device";
    }
    auto missing = std::make_shared<const AudioClip>(AudioClip{"Gone", 1.0f, "no/such/file.ogg"});
    std::vector<AudioClipPtr> clips{missing};
    mix->Preload(clips);
    EXPECT_EQ(mix->readyClips(), 0u);
    VoiceInfo v;
    v.id = 1;
    v.clip = "Gone";
    v.asset = missing;
    mix->Start(v);
    EXPECT_EQ(mix->voiceCount(), 0u);
    ASSERT_TRUE(mix->AddClip("Tone", Tone(0.5f)));
    v.id = 2;
    v.clip = "Tone";
    v.asset = nullptr;
    mix->Start(v);
    EXPECT_EQ(mix->voiceCount(), 1u);
}

} // namespace
