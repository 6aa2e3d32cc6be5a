/*
 * Plays sounds through the scene's audio system on the null backend, which records started,
 * updated and stopped voices for the tests to read. Sources come from the scene and usually play
 * into the SFX group. Starting and stopping show up in the records at once, while the passing of
 * time and changes to mixer or listener need a scene.Frame before they reach a voice. The last
 * test joins a weapon's recoil to its sound player.
 */
#include "engine/anim/RecoilAnimation.h"
#include "engine/anim/WeaponSoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/log/WarnOnce.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace engine::audio;

struct AudioFixture : ::testing::Test {
    Scene scene;
    AudioSystem* audio = nullptr;
    NullAudioBackend* backend = nullptr;
    AudioClipPtr shot, music;
    MixerGroupId sfx = -1;
    void SetUp() override {
        ResetWarnOnce();
        audio = &AudioSystem::Of(scene);
        backend = audio->nullBackend();
        // Fatal on purpose: the tests read the backend's lists through this pointer without
        // checking it again.
        ASSERT_NE(backend, nullptr);
        shot = audio->clips().Add({"Shot", 0.5f, ""});
        music = audio->clips().Add({"Theme", 2.0f, ""});
        sfx = audio->mixer().AddGroup("SFX");
        audio->mixer().AddGroup("Music");
        // The mixer's volumes are set through these exposed names, while sources and FindGroup use
        // the group itself, here SFX.
        audio->mixer().ExposeVolume("SFXVolume", "SFX");
        audio->mixer().ExposeVolume("MusicVolume", "Music");
    }
    // Routes the new source to SFX, so that its voices report that group and follow SFXVolume.
    AudioSource* Source(const char* name) {
        auto* s = scene.CreateObject(name)->AddComponent<AudioSource>();
        s->SetOutputGroup(sfx);
        return s;
    }
};

TEST_F(AudioFixture, NullBackendRecordsPlaysOneShotsAndStops) {
    AudioSource* src = Source("Gun");
    src->SetClip(shot);
    src->SetPitch(1.2f);
    src->Play();
    // A one-shot takes its own volume and gets its own voice beside the main clip, so both are
    // recorded.
    src->PlayOneShot(music, 0.5f);
    ASSERT_EQ(backend->started.size(), 2u);
    EXPECT_EQ(backend->started[0].clip, "Shot");
    EXPECT_EQ(backend->started[0].group, "SFX");
    EXPECT_FLOAT_EQ(backend->started[0].pitch, 1.2f);
    EXPECT_FALSE(backend->started[0].oneShot);
    EXPECT_TRUE(backend->started[1].oneShot);
    EXPECT_FLOAT_EQ(backend->started[1].volume, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    src->Play(); // restarts the main clip, the one-shot goes on
    EXPECT_EQ(backend->StartCount("Shot"), 2);
    EXPECT_EQ(backend->stopped.size(), 1u);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Three stops in total: the main voice replaced by the second Play, then the restarted main
    // voice and the one-shot, both ended by Stop.
    EXPECT_EQ(backend->stopped.size(), 3u);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioFixture, VoicesEndOnRealTimeEvenWhenGameTimeStops) {
    AudioSource* src = Source("Gun");
    src->SetClip(shot);
    src->Play();
    // Game time stands still from here, so only real time can bring the voice to its end: 0.3 s is
    // short of the 0.5 s clip, 0.6 s is past it.
    scene.clock().SetTimeScale(0.0f);
    scene.Frame(0.3);
    EXPECT_TRUE(src->isPlaying());
    scene.Frame(0.3);
    EXPECT_FALSE(src->isPlaying()) << "a 0.5 s clip ends after 0.6 s of real time";
    EXPECT_EQ(backend->stopped.size(), 1u);

    src->SetClip(music);
    src->SetLoop(true);
    src->Play();
    // Ten frames of 0.3 s make 3 s, longer than the 2 s clip, so without looping the voice would
    // have ended.
    for (int i = 0; i < 10; ++i) {
        scene.Frame(0.3);
    }
    EXPECT_TRUE(src->isPlaying()) << "looping";
    src->gameObject().SetActive(false);
    EXPECT_FALSE(src->isPlaying()) << "deactivation stops it";
}

TEST_F(AudioFixture, PlayOnAwakePlaysOncePerEnable) {
    // A sound-effect object: source created without a clip, clip set, then played by hand.
    AudioSourceDef def;
    def.playOnAwake = true;
    // There is no clip yet when the source is enabled, so playOnAwake has nothing to start.
    // Setting the clip later must not make it start on its own beside the manual Play.
    auto* fx = scene.CreateObject("SFX_Shot")->AddComponent<AudioSource>(def);
    fx->SetClip(shot);
    fx->Play();
    scene.Frame(0.016);
    EXPECT_EQ(backend->StartCount("Shot"), 1) << "no second start from playOnAwake";
    // A source that has its clip when enabled plays by itself, again on each re-enable.
    auto* ambient = scene.CreateObject("Ambient")->AddComponent<AudioSource>(def, music);
    EXPECT_TRUE(ambient->isPlaying());
    ambient->gameObject().SetActive(false);
    ambient->gameObject().SetActive(true);
    // One start on creation and one on reactivation.
    EXPECT_EQ(backend->StartCount("Theme"), 2);
}

TEST_F(AudioFixture, MixerGroupsScaleGainsInDecibels) {
    AudioSource* src = Source("Gun");
    src->SetClip(shot);
    src->SetLoop(true);
    src->SetVolume(0.8f);
    src->Play();
    EXPECT_FLOAT_EQ(backend->started[0].gain, 0.8f);
    // Plain conversion of -100 dB would leave a gain of 0.8 * 0.00001, which is not equal to 0 in
    // the check below. Such a low level must therefore count as full silence.
    EXPECT_TRUE(audio->mixer().SetFloat("SFXVolume", -100.0f));
    scene.Frame(0.016);
    ASSERT_FALSE(backend->updated.empty());
    EXPECT_FLOAT_EQ(backend->updated.back().gain, 0.0f);
    audio->mixer().SetFloat("SFXVolume", -6.0f);
    scene.Frame(0.016);
    // -6 dB is 10^(-6/20), about 0.501, multiplied by the source's own volume of 0.8: about 0.401.
    EXPECT_NEAR(backend->updated.back().gain, 0.8f * 0.501f, 1e-3f);
    float db = 0;
    EXPECT_TRUE(audio->mixer().GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, 0.0f) << "groups are independent";

    LogCapture log;
    EXPECT_FALSE(audio->mixer().SetFloat("Nope", 0.0f));
    EXPECT_FALSE(audio->mixer().SetFloat("Nope", 0.0f));
    EXPECT_FALSE(audio->mixer().SetFloat("SFXVolume", std::nanf("")));
    EXPECT_EQ(audio->mixer().FindGroup("Voices"), -1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Nope\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Voices\""), 1);
    float kept = 0;
    audio->mixer().GetFloat("SFXVolume", kept);
    // The refused NaN left the last valid level in place.
    EXPECT_FLOAT_EQ(kept, -6.0f);
}

TEST_F(AudioFixture, DisabledListenerSilencesEverything) {
    auto* listener = scene.CreateObject("Ears")->AddComponent<AudioListener>();
    AudioSource* src = Source("Gun");
    src->SetClip(music);
    src->Play();
    EXPECT_GT(backend->started.back().gain, 0.0f);
    listener->SetEnabled(false);
    // The voice picks up the listener's state in this frame. It is updated to gain 0 and not
    // stopped.
    scene.Frame(0.016);
    EXPECT_FLOAT_EQ(backend->updated.back().gain, 0.0f);
}

TEST_F(AudioFixture, BadInputWarnsAndPlaysNothing) {
    LogCapture log;
    AudioSource* src = Source("Gun");
    // No clip has been set, so there is nothing to start.
    src->Play();
    src->PlayOneShot(nullptr);
    src->SetVolume(std::nanf(""));
    EXPECT_EQ(audio->clips().Find("Missing"), nullptr);
    audio->clips().Find("Missing");
    EXPECT_TRUE(backend->started.empty());
    // The NaN is ignored and the default volume stays.
    EXPECT_FLOAT_EQ(src->volume(), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Missing\""), 1);
    // A clip is looked up by name, so one with an empty name is refused.
    EXPECT_EQ(audio->clips().Add({"", 1.0f, ""}), nullptr);
}

TEST_F(AudioFixture, NamedClipWithoutAssetIsDeclaredOnceAndKept) {
    LogCapture log;
    AudioClipPtr first = audio->clips().FindOrDeclare("pistol_fire", 0.3f);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->length, 0.3f);
    // The name is already declared, so the same clip comes back and the new length of 2.0 is
    // ignored.
    EXPECT_EQ(audio->clips().FindOrDeclare("pistol_fire", 2.0f), first);
    EXPECT_EQ(audio->clips().FindOrDeclare("Shot"), shot);
    EXPECT_EQ(audio->clips().FindOrDeclare(""), nullptr);
    // Unlike Find, declaring a missing name is an expected use and logs no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "pistol_fire"), 0);
}

TEST_F(AudioFixture, RecoilKickPlaysTheWeaponFireSound) {
    GameObject* weapon = scene.CreateObject("Weapon");
    auto* recoil = weapon->AddComponent<anim::RecoilAnimation>();
    auto* sounds = weapon->AddComponent<anim::WeaponSoundPlayer>();
    recoil->Init({}, 600.0f, anim::FireMode::Single);
    sounds->SetSound("Fire", shot);
    // Without this link the two components on the weapon know nothing of each other; with it, each
    // kick plays the sound stored under "Fire".
    sounds->Link(*recoil);
    recoil->Play();
    recoil->Play();
    // The second kick comes straight after the first and still starts its own voice. As one-shots,
    // the shots do not cut each other off.
    EXPECT_EQ(backend->StartCount("Shot"), 2);
    EXPECT_TRUE(backend->started.back().oneShot);
    LogCapture log;
    // A name with no sound set returns false and warns, and it starts nothing.
    EXPECT_FALSE(sounds->Play("Reload"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Reload\""), 1);
}

} // namespace
