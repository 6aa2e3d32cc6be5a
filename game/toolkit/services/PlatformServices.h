#pragma once
// What the game asks of the device: the running platform, opening a store page, reading a
// system setting and the allowed screen orientations.
//
// Components that need it are given one; HeadlessPlatform() serves runs without a device
// (tests, the simulator): it logs the addresses it is asked to open and reports every
// setting as missing.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace VARN::Toolkit {

enum class RuntimePlatform { Headless, Android, IPhone, Desktop };
constexpr auto EnumEntries(RuntimePlatform) {
    return std::array{
        std::pair{RuntimePlatform::Headless, "Headless"}, std::pair{RuntimePlatform::Android, "Android"},
        std::pair{RuntimePlatform::IPhone, "IPhone"}, std::pair{RuntimePlatform::Desktop, "Desktop"}};
}

class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    virtual RuntimePlatform Platform() const = 0;
    // True inside an authoring tool (pause handling differs there).
    virtual bool IsEditor() const { return false; }
    // Opens a web address or store page; false when it could not be handed over.
    virtual bool OpenUrl(std::string_view url) = 0;
    // An integer system setting ("accelerometer_rotation"); none when unreadable.
    virtual std::optional<int> ReadSystemSetting(std::string_view name) = 0;
    // Allows (or forbids) the four orientations and asks for automatic rotation.
    virtual void SetAutoRotation(bool allowed) = 0;
};

// The process-wide headless implementation.
PlatformServices& HeadlessPlatform();

} // namespace VARN::Toolkit
