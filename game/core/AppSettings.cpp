#include "game/core/AppSettings.h"

#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "game/save/SavedDataController.h"
#include "game/toolkit/audio/AudioManager.h"
#include "game/toolkit/vibration/VibrationManager.h"

namespace horde {

namespace {

constexpr const char* kShadowQualityKey = "Horde.ShadowQuality";

// The member pointer lets one function serve all three switches. Without a save controller they
// read as on.
bool Read(const engine::Handle<SavedDataController>& save, bool SavedData::*field) {
    SavedDataController* c = save.Get();
    return c != nullptr ? c->SavedData().*field : true;
}

bool Write(const engine::Handle<SavedDataController>& save, bool SavedData::*field, bool value) {
    SavedDataController* c = save.Get();
    if (c == nullptr) {
        engine::Log::Error("AppSettings has no saved data controller: the setting is not kept");
        return false;
    }
    c->SavedData().*field = value;
    c->SaveData();
    return true;
}

} // namespace

void AppSettings::OnInstanceCreated() {
    VARN::Toolkit::Vibration::VibrationManager::SetEnabled(VibrationsEnabled());
    engine::render::RenderWorld::Of(scene()).settings().shadows = ShadowQuality();
}

void AppSettings::Apply() {
    VARN::Toolkit::Vibration::VibrationManager::SetEnabled(VibrationsEnabled());
    engine::render::RenderWorld::Of(scene()).settings().shadows = ShadowQuality();
    SetupAudio();
}

engine::render::ShadowQuality AppSettings::ShadowQuality() const {
    engine::render::ShadowQuality q = engine::render::ShadowQuality::High;
    if (preferences != nullptr) {
        engine::render::ParseShadowQuality(preferences->GetString(kShadowQualityKey, "high"), q);
    } else {
        q = unsavedShadows_;
    }
    return q;
}

void AppSettings::SetShadowQuality(engine::render::ShadowQuality quality) {
    if (preferences != nullptr) {
        preferences->SetString(kShadowQualityKey, engine::render::ToString(quality));
        preferences->Save();
    } else {
        unsavedShadows_ = quality;
    }
    engine::render::RenderWorld::Of(scene()).settings().shadows = quality;
}

void AppSettings::OnEnable() {
    // Later disable and enable cycles do not run the audio setup again.
    if (!firstEnableDone_) {
        firstEnableDone_ = true;
        SetupAudio();
    }
}

void AppSettings::SetupAudio() {
    if (auto* audio = audioManager.Get()) {
        // Both values are read back from the save, so a setter must write before calling this.
        audio->Setup(true, AudioEnabled(), MusicEnabled());
    }
}

bool AppSettings::VibrationsEnabled() const {
    return Read(savedDataController, &SavedData::vibrationEnabled);
}

void AppSettings::SetVibrationsEnabled(bool enabled) {
    if (Write(savedDataController, &SavedData::vibrationEnabled, enabled)) {
        VARN::Toolkit::Vibration::VibrationManager::SetEnabled(enabled);
    }
}

bool AppSettings::AudioEnabled() const {
    return Read(savedDataController, &SavedData::audioEnabled);
}

void AppSettings::SetAudioEnabled(bool enabled) {
    if (Write(savedDataController, &SavedData::audioEnabled, enabled)) {
        SetupAudio();
    }
}

bool AppSettings::MusicEnabled() const {
    return Read(savedDataController, &SavedData::musicEnabled);
}

void AppSettings::SetMusicEnabled(bool enabled) {
    if (Write(savedDataController, &SavedData::musicEnabled, enabled)) {
        SetupAudio();
    }
}

} // namespace horde
