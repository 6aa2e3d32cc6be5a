#include "game/toolkit/services/PlatformServices.h"

#include "engine/log/Log.h"

namespace VARN::Toolkit {
namespace {
class Headless final : public PlatformServices {
public:
    RuntimePlatform Platform() const override { return RuntimePlatform::Headless; }
    bool OpenUrl(std::string_view url) override {
        engine::Log::Info("Open URL: " + std::string(url));
        return true;
    }
    std::optional<int> ReadSystemSetting(std::string_view) override { return std::nullopt; }
    void SetAutoRotation(bool) override {}
};
} // namespace

PlatformServices& HeadlessPlatform() {
    static Headless headless;
    return headless;
}

} // namespace VARN::Toolkit
