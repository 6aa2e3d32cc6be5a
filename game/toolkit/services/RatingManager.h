#pragma once
// Sends the player to the store page of the running platform to rate the game.
//
//   RatingManager::TryOpenRating();   // false (and an error) without an instance or a page
#include "game/toolkit/UniqueInstance.h"
#include "game/toolkit/services/PlatformServices.h"

#include <string>
#include <vector>

namespace VARN::Toolkit {

struct RatingPlatformConf {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string ratingUrl;
};
template <class V> void visit(RatingPlatformConf& r, V& v) {
    v("platform", r.platform);
    v("ratingUrl", r.ratingUrl);
}

struct RatingConf {
    std::vector<RatingPlatformConf> platformsConf;
};
template <class V> void visit(RatingConf& r, V& v) {
    v("platformsConf", r.platformsConf);
}

class RatingManager : public UniqueInstance<RatingManager> {
public:
    explicit RatingManager(PlatformServices* platform = nullptr);

    RatingConf conf;

    // Opens the store page of the running platform through the instance.
    static bool TryOpenRating();
    // Answers whether a page was found and handed to the platform.
    bool OpenRating();

private:
    PlatformServices* platform_;
};

} // namespace VARN::Toolkit
