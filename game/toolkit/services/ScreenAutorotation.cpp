#include "game/toolkit/services/ScreenAutorotation.h"

namespace VARN::Toolkit {

ScreenAutorotation::ScreenAutorotation(PlatformServices* platform)
    : platform_(platform ? platform : &HeadlessPlatform()) {}

void ScreenAutorotation::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        return;
    }
    const auto setting = platform_->ReadSystemSetting("accelerometer_rotation");
    allowed_ = setting.has_value() && *setting != 0;
    platform_->SetAutoRotation(allowed_);
}

} // namespace VARN::Toolkit
