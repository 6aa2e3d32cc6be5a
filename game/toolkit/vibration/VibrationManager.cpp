#include "game/toolkit/vibration/VibrationManager.h"

#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <cstdio>

namespace VARN::Toolkit::Vibration {

namespace {

// An unknown level of -1 also falls below this, so it is handled as a device without amplitude
// support.
constexpr int kAmplitudeLevel = 26;

std::string TypeName(VibrationType t) {
    // A value without a registered name is logged as its number.
    const std::string_view n = engine::data::EnumName(t);
    return n.empty() ? std::to_string(static_cast<int>(t)) : std::string(n);
}

} // namespace

void AndroidVibrationManager::CreateOneShot(int64_t milliseconds) {
    CreateOneShot(milliseconds, engine::vibration::kDefaultAmplitude);
}

void AndroidVibrationManager::CreateOneShot(int64_t milliseconds, int amplitude) {
    if (service_ == nullptr) {
        return;
    }
    service_->OneShot(milliseconds,
                      sdkLevel_ < kAmplitudeLevel ? engine::vibration::kDefaultAmplitude : amplitude);
}

void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings, int repeat) {
    if (service_ != nullptr) {
        service_->Waveform(timings, {}, repeat);
    }
}

void AndroidVibrationManager::CreateWaveform(const std::vector<int64_t>& timings,
                                             const std::vector<int>& amplitudes, int repeat) {
    if (service_ == nullptr) {
        return;
    }
    // The timings still play on older levels; an empty list stands for no amplitudes, as in the
    // overload without them.
    service_->Waveform(timings, sdkLevel_ < kAmplitudeLevel ? std::vector<int>{} : amplitudes, repeat);
}

bool AndroidVibrationManager::HasVibrator() const {
    return service_ != nullptr && service_->HasVibrator();
}

bool AndroidVibrationManager::HasAmplituideControl() const {
    return service_ != nullptr && sdkLevel_ >= kAmplitudeLevel && service_->HasAmplitudeControl();
}

void AndroidVibrationManager::Cancel() {
    if (service_ != nullptr) {
        service_->Cancel();
    }
}

void VibrationManager::Vibrate(VibrationType type) {
    if (VibrationManager* m = Instance()) {
        m->Request(type);
    }
}

void VibrationManager::SetEnabled(bool enabled) {
    if (VibrationManager* m = Instance()) {
        m->Enabled = enabled;
    }
}

bool VibrationManager::Request(VibrationType type) {
    if (!Enabled) {
        if (LogEnabled) {
            engine::Log::Debug("Vibration disabled");
        }
        return false;
    }
    const float now = static_cast<float>(scene().clock().unscaledTime());
    const float dt = now - lastVibrationFrameTime;
    if (dt < MinDelay && lastVibrationType >= type) {
        if (LogEnabled) {
            char delay[32];
            std::snprintf(delay, sizeof delay, "%g", static_cast<double>(dt));
            engine::Log::Debug("Vibration ignored (lower or equal type " + TypeName(type) + " / " +
                               TypeName(lastVibrationType) + " and delay not done " + delay + ") ");
        }
        return false;
    }
    lastVibrationFrameTime = now;
    lastVibrationType = type;
    int64_t length = 0;
    int amplitude = -1;
    switch (type) {
    case VibrationType::BIG:
        length = AndroidBigLen;
        amplitude = AndroidBigAmplitude;
        break;
    case VibrationType::MEDIUM:
        length = AndroidMediumLen;
        amplitude = AndroidMediumAmplitude;
        break;
    case VibrationType::SMALL:
        length = AndroidSmallLen;
        amplitude = AndroidSmallAmplitude;
        break;
    }
    android.CreateOneShot(length, amplitude);
    if (LogEnabled) {
        engine::Log::Debug("Vibrate " + TypeName(type));
    }
    return true;
}

} // namespace VARN::Toolkit::Vibration
