/*
 * Forwards the screens' requests to the controllers whose pointers sit in app_ and game_. Those
 * structs are copies taken at construction, so pointers filled in afterwards in the originals are
 * not seen here. A null pointer gives a neutral answer: 0, false, nothing done, or the callback
 * run at once.
 */
#include "game/app/AppLink.h"

#include "game/core/AppController.h"
#include "game/core/TimeManager.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/SavedDataController.h"
#include "game/toolkit/abtests/ABFeaturesController.h"

namespace horde {

long long AppLink::PlayerLevel() const {
    return app_.app != nullptr ? app_.app->GetPlayerLevel() : 0;
}

int64_t AppLink::BestScore(long long levelIdx) const {
    if (app_.save == nullptr || levelIdx < 0) {
        return 0;
    }
    const auto& levels = app_.save->SavedData().levelsData;
    // Levels beyond the end of the saved list score 0; negative ones have already returned, so the
    // cast keeps the value.
    return levelIdx < static_cast<long long>(levels.size()) ? levels[static_cast<size_t>(levelIdx)].score : 0;
}

void AppLink::GoCurrentLevel() {
    if (app_.app != nullptr) {
        app_.app->GoCurrentLevel();
    }
}

void AppLink::Go() {
    if (app_.app != nullptr) {
        app_.app->Go();
    }
}

void AppLink::Quit() {
    // The time scale is reset first, so the controller's quit does not start in a frozen game.
    if (game_.timeManager != nullptr) {
        game_.timeManager->ResetTimeScale();
    }
    if (app_.app != nullptr) {
        app_.app->Quit();
    }
}

void AppLink::ShowInterstitial(const std::function<void()>& done) {
    if (app_.quill != nullptr) {
        app_.quill->ShowInterstitial(done);
    } else if (done) {
        // Runs before this method returns, so callers must be ready for done inside their own
        // call.
        done();
    }
}

bool AppLink::IsRewardedVideoAvailable() const {
    return app_.quill != nullptr && app_.quill->IsRewardedVideoAvailable();
}

void AppLink::ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& done) {
    if (app_.quill != nullptr) {
        app_.quill->ShowRewardedVideo(done, placement);
    } else if (done) {
        done(false);
    }
}

bool AppLink::IsFeatureActive(const std::string& feature) const {
    return app_.features != nullptr && app_.features->IsFeatureActive(feature);
}

} // namespace horde
