#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/toolkit/audio/AudioManager.h"
#include "game/toolkit/audio/ButtonSounds.h"
#include "game/toolkit/audio/SFX.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <cmath>
#include <gtest/gtest.h>

namespace VARN::Toolkit::Audio {
namespace {

using engine::audio::AudioSource;
using engine::audio::AudioSystem;

class AudioTest : public ::testing::Test {
protected:
    // The listener sits on its own object and is handed to the manager as a handle; the master
    // switch has nothing to turn off without it. The shared clip lasts 0.25 s, a length the step
    // counts in the tests rely on.
    AudioTest() {
        root = scene.CreateObject("Audio");
        manager = root->AddComponent<AudioManager>();
        listener = scene.CreateObject("Camera")->AddComponent<engine::audio::AudioListener>();
        manager->listener = listener->handle<engine::audio::AudioListener>();
        clip = AudioSystem::Of(scene).clips().Add({"Click", 0.25f, ""});
    }
    float Param(const std::string& name) {
        // Starts at a value that no test expects, so a failed lookup cannot pass for 0 or -100 dB.
        float db = 1.0f;
        EXPECT_TRUE(manager->mixer().GetFloat(name, db));
        return db;
    }
    AudioSource* Music(const char* name) {
        auto* s = scene.CreateObject(name)->AddComponent<AudioSource>();
        // At 60 s the track outlasts each test, so a source that stops was stopped by the manager
        // and did not just run out.
        s->SetClip(AudioSystem::Of(scene).clips().Add({name, 60.0f, ""}));
        s->SetOutputGroup(manager->MusicGroup());
        return s;
    }
    void Step(int frames, double dt = 0.1) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(dt);
        }
    }

    // Declared before the scene, so it captures from the scene's construction to its destruction.
    engine::LogCapture log;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    AudioManager* manager = nullptr;
    engine::audio::AudioListener* listener = nullptr;
    engine::audio::AudioClipPtr clip;
};

TEST_F(AudioTest, SwitchesMuteOnlyTheirOwnGroup) {
    struct Row {
        bool sfx;
        bool music;
    };
    for (const Row& r : {Row{true, true}, Row{false, true}, Row{true, false}, Row{false, false}}) {
        manager->Setup(true, r.sfx, r.music);
        EXPECT_EQ(Param("SFXVolume"), r.sfx ? 0.0f : -100.0f);
        EXPECT_EQ(Param("MusicVolume"), r.music ? 0.0f : -100.0f);
        EXPECT_EQ(manager->mixer().EffectiveGain(manager->SfxGroup()) > 0.0f, r.sfx);
        EXPECT_EQ(manager->mixer().EffectiveGain(manager->MusicGroup()) > 0.0f, r.music);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "the manager makes the groups it drives";
    manager->Setup(false, true, true);
    EXPECT_FALSE(listener->enabled());
    EXPECT_FALSE(AudioSystem::Of(scene).audible());
    manager->SetMasterEnabled(true);
    EXPECT_TRUE(AudioSystem::Of(scene).audible());
}

TEST_F(AudioTest, SoundEffectInstanceGoesAwayWhenItsSoundEnds) {
    SFX sfx;
    EXPECT_EQ(sfx.Play(*root), nullptr); // neither clip nor template
    sfx.clip = clip;
    sfx.group = manager->SfxGroup();
    sfx.spatialBlend = 1.0f;
    SFXInstance* instance = sfx.Play(*root);
    ASSERT_NE(instance, nullptr);
    // The instance is destroyed later in the test, so it is watched through a handle, which then
    // yields null where the raw pointer would dangle.
    const auto h = instance->handle<SFXInstance>();
    EXPECT_EQ(instance->gameObject().name(), "SFX_Click");
    EXPECT_EQ(instance->gameObject().parent(), root);
    EXPECT_EQ(instance->audioSource()->outputGroup(), manager->SfxGroup());
    EXPECT_EQ(instance->audioSource()->spatialBlend(), 1.0f);
    EXPECT_EQ(AudioSystem::Of(scene).nullBackend()->StartCount("Click"), 1);
    // 0.1 s in, the 0.25 s clip is still playing; three more frames bring the time to 0.4 s.
    Step(1);
    EXPECT_TRUE(h.Get() != nullptr);
    Step(3); // 0.25 s clip
    EXPECT_EQ(h.Get(), nullptr);
}

TEST_F(AudioTest, SoundEffectEndsWithAParentThatIsHidden) {
    engine::GameObject* zombie = scene.CreateObject("Zombie");
    // The 5 s clip cannot end within the single 0.1 s frame below, so only hiding the parent can
    // account for the instance going away.
    SFX sfx{0.0f, nullptr, AudioSystem::Of(scene).clips().Add({"Groan", 5.0f, ""}), -1};
    const auto h = sfx.Play(*zombie)->handle<SFXInstance>();
    zombie->SetActive(false);
    Step(1);
    EXPECT_EQ(h.Get(), nullptr);
}

// The builder adds just an AudioSource, so Play has to supply the SFXInstance itself. A template
// is enough to play without a clip, and the object name then falls back to a fixed suffix.
TEST_F(AudioTest, CustomTemplateIsUsedAndNamedWithoutClip) {
    Pooling::ObjectTemplate tpl(
        "Boom",
        [](engine::Scene& s, engine::GameObject* parent) {
            auto* go = s.CreateObject("Boom", parent);
            go->AddComponent<AudioSource>();
            return go;
        },
        false);
    SFX sfx;
    sfx.customTemplate = &tpl;
    SFXInstance* instance = sfx.Play(*root);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->gameObject().name(), "SFX_noclip");
}

TEST_F(AudioTest, PitchRisesBySemitones) {
    SFX sfx{0.0f, nullptr, clip, -1};
    SFXInstance* i = sfx.Play(*root);
    // The index counts steps of the scale, not semitones: three major steps are 2 + 2 + 1 = 5
    // semitones, each a factor of 1.06.
    i->RisingPitchShiftingScale(SFXInstance::majorScale, 3);
    EXPECT_NEAR(i->audioSource()->pitch(), std::pow(1.06, 5), 1e-5);
    i->RisingPitchShiftingScale(SFXInstance::majorScale, 9); // wraps: 12 + 2 + 2
    EXPECT_NEAR(i->audioSource()->pitch(), std::pow(1.06, 16), 1e-4);
    // Pitch is set from scratch on each call and does not build on the last one, so index 0 brings
    // it back to 1.
    i->RisingPitchShiftingScale(SFXInstance::majorScale, 0);
    EXPECT_FLOAT_EQ(i->audioSource()->pitch(), 1.0f);
}

TEST_F(AudioTest, CrossFadeSwapsTheMusicOverItsDuration) {
    AudioSource* a = Music("TrackA");
    AudioSource* b = Music("TrackB");
    manager->PlayMusic(a);
    EXPECT_TRUE(a->isPlaying());
    manager->CrossFadeMusic(b, 1.0f);
    // The new track counts as current as soon as the fade begins, not when it ends.
    EXPECT_EQ(manager->currentMusicSource.Get(), b);
    Step(5); // half way
    EXPECT_TRUE(a->isPlaying());
    // The two volumes mirror each other, so their sum stays at 1 during the fade.
    EXPECT_NEAR(a->volume() + b->volume(), 1.0f, 1e-4);
    EXPECT_LT(a->volume(), 1.0f);
    // 1.2 s in total, past the 1 s fade: the old source is stopped, not just turned down to zero.
    Step(7);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FLOAT_EQ(b->volume(), 1.0f);
    EXPECT_FALSE(manager->CrossFading());

    manager->CrossFadeMusic(a, 0.0f); // immediate
    Step(1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioTest, ButtonsAndTogglesPlayTheSharedClick) {
    auto* sounds = root->AddComponent<ButtonSoundsController>();
    // The clip is set in one place only. The click components below get no reference to it and
    // have to find the controller on their own.
    sounds->clickSound.clip = clip;
    auto* button = scene.CreateObject("Play")->AddComponent<engine::ui::Button>();
    button->gameObject().AddComponent<ButtonClickSound>();
    auto* toggle = scene.CreateObject("Music")->AddComponent<engine::ui::Toggle>();
    toggle->gameObject().AddComponent<ButtonClickSound>();
    // Both components must have started before the input arrives, or the press and the toggle
    // would go unheard.
    Step(1); // Start
    button->Press();
    // Flipping the current value guarantees a real change, whatever state the toggle starts in.
    toggle->SetIsOn(!toggle->isOn());
    EXPECT_EQ(AudioSystem::Of(scene).nullBackend()->StartCount("Click"), 2);
}

} // namespace
} // namespace VARN::Toolkit::Audio
