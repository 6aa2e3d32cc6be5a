#pragma once
// Follows the device's auto-rotation setting: each time the application gets focus, all four
// orientations are allowed when "accelerometer_rotation" is on, forbidden otherwise (an
// unreadable setting counts as off). Does nothing visible without a device.
#include "engine/scene/Component.h"
#include "game/toolkit/services/PlatformServices.h"

namespace VARN::Toolkit {

class ScreenAutorotation : public engine::Component {
public:
    explicit ScreenAutorotation(PlatformServices* platform = nullptr);

    // Platform focus notification.
    void OnApplicationFocus(bool hasFocus);
    // The last setting read (false before the first focus).
    bool rotationAllowed() const { return allowed_; }

private:
    PlatformServices* platform_;
    bool allowed_ = false;
};

} // namespace VARN::Toolkit
