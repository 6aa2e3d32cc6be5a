#include "game/toolkit/services/RatingManager.h"

namespace VARN::Toolkit {

RatingManager::RatingManager(PlatformServices* platform)
    : platform_(platform ? platform : &HeadlessPlatform()) {}

bool RatingManager::TryOpenRating() {
    RatingManager* instance = Instance();
    if (instance == nullptr) {
        engine::Log::Error("TryOpenRating but there is not RatingManager instance in the scene.");
        return false;
    }
    return instance->OpenRating();
}

bool RatingManager::OpenRating() {
    const RuntimePlatform current = platform_->Platform();
    for (const auto& p : conf.platformsConf) {
        if (p.platform == current) {
            platform_->OpenUrl(p.ratingUrl);
            return true;
        }
    }
    engine::Log::Error("OpenRating called but no conf defined for current platform.");
    return false;
}

} // namespace VARN::Toolkit
