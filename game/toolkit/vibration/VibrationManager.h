#pragma once
// Haptic feedback in three strengths. A request that comes less than MinDelay (unscaled
// seconds) after an equal or stronger one is dropped; a stronger one always goes through.
//
//   auto* v = go->AddComponent<VARN::Toolkit::Vibration::VibrationManager>(&deviceService);
//   VARN::Toolkit::Vibration::VibrationManager::Vibrate(VibrationType::SMALL);   // static entry
//
// - The master switch `Enabled` is the player's setting (the application settings copy it).
// - Lengths and amplitudes per strength are the table below; the device (Android vibrator
//   bridge) ignores amplitudes below SDK level 26; other platforms do nothing.
// - Every decision is logged while LogEnabled.
// - Vibrate with no manager in the scene does nothing.
#include "engine/vibration/VibrationService.h"
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/vibration/VibrationType.h"

#include <cstdint>
#include <vector>

namespace VARN::Toolkit::Vibration {

// The Android vibrator as the game reaches it: one-shots and waveforms, with the amplitude
// dropped below SDK level 26. `sdkLevel` -1 means unknown (reading it failed).
class AndroidVibrationManager {
public:
    explicit AndroidVibrationManager(engine::vibration::VibrationService* service = nullptr,
                                     int sdkLevel = 26)
        : service_(service), sdkLevel_(sdkLevel) {}

    int SdkLevel() const { return sdkLevel_; }
    void CreateOneShot(int64_t milliseconds);
    void CreateOneShot(int64_t milliseconds, int amplitude);
    void CreateWaveform(const std::vector<int64_t>& timings, int repeat);
    void CreateWaveform(const std::vector<int64_t>& timings, const std::vector<int>& amplitudes, int repeat);
    bool HasVibrator() const;
    bool HasAmplituideControl() const;
    void Cancel();
    bool IsSupport() const { return true; }

private:
    engine::vibration::VibrationService* service_;
    int sdkLevel_;
};

// The iOS taptic engine: not supported in this game, every call does nothing.
class IosTapticManager {
public:
    enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
    enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };
    static void Notification(NotificationFeedback) {}
    static void Impact(ImpactFeedback) {}
    static void Selection() {}
    static bool IsSupport() { return false; }
};

class VibrationManager : public UniqueInstance<VibrationManager> {
public:
    // `service` (may be null: nothing vibrates) must outlive the manager.
    explicit VibrationManager(engine::vibration::VibrationService* service = nullptr, int sdkLevel = 26)
        : android(service, sdkLevel) {}

    bool Enabled = true;
    float MinDelay = 0.1f;
    int64_t AndroidSmallLen = 25;
    int AndroidSmallAmplitude = 64;
    int64_t AndroidMediumLen = 100;
    int AndroidMediumAmplitude = 128;
    int64_t AndroidBigLen = 300;
    int AndroidBigAmplitude = -1; // the device's default
    bool LogEnabled = true;
    float lastVibrationFrameTime = -1.0f;
    VibrationType lastVibrationType = VibrationType::SMALL;
    AndroidVibrationManager android;

    // The game's entry point: the scene's manager vibrates (none: nothing happens).
    static void Vibrate(VibrationType type);
    // Answers whether the device was asked to vibrate.
    bool Request(VibrationType type);
    // The master switch of the scene's manager (ignored without one).
    static void SetEnabled(bool enabled);
};

// The scene's vibration receiver (the damage listeners' service), backed by the manager.
class ManagerVibrationService : public VibrationReceiver {
public:
    void Vibrate(VibrationType type) override { VibrationManager::Vibrate(type); }
};

} // namespace VARN::Toolkit::Vibration
