/*
 * Answers the screens' questions about progress, adverts and features by forwarding them to the
 * application's controllers. The constructor stores those controllers as handles, and the methods
 * resolve a handle at the time of the call, so a controller that is absent or gone yields 0, false
 * or no action. Adverts go to the publisher's instance, looked up anew on each call.
 */
#include "game/ui/meta/AppUILink.h"

#include "game/core/AppController.h"
#include "game/core/AppSettings.h"
#include "game/items/AppInventoryController.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/leaderboard/LeaderboardController.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/SavedDataController.h"
#include "game/toolkit/abtests/ABFeaturesController.h"
#include "game/tuto/TutoController.h"

#include <climits>

namespace horde {

namespace {
template <class T> engine::Handle<T> HandleOf(T* c) {
    return c ? c->template handle<T>() : engine::Handle<T>();
}
} // namespace

AppUILink::AppUILink(const GameScene& game, const AppScene& app) : core_(game.core), time_(game.timeManager) {
    meta_.app = HandleOf(app.app);
    meta_.save = HandleOf(app.save);
    meta_.inventory = HandleOf(app.inventory);
    meta_.upgrades = HandleOf(app.upgrades);
    meta_.idle = HandleOf(app.idle);
    meta_.leaderboard = HandleOf(app.leaderboard);
    meta_.settings = HandleOf(app.settings);
    if (app.tuto != nullptr) {
        // Captures a handle and not this, so the test depends on the tutorial alone. A tutorial
        // that has gone counts as not pending, the same answer as when the function stays unset.
        tutorialPending = [tuto = HandleOf(app.tuto)] {
            const TutoController* t = tuto.Get();
            return t != nullptr && !t->Ended();
        };
    }
    features_ = HandleOf(app.features);
}

long long AppUILink::PlayerLevel() const {
    AppController* app = meta_.app.Get();
    return app ? app->GetPlayerLevel() : 0;
}

int64_t AppUILink::BestScore(long long levelIdx) const {
    SavedDataController* save = meta_.save.Get();
    if (!save || levelIdx < 0) {
        return 0;
    }
    const auto& levels = save->SavedData().levelsData;
    // With three stored levels, index 2 reads the last score and index 3 gives 0, as for a level
    // with no record yet.
    return static_cast<size_t>(levelIdx) < levels.size() ? levels[static_cast<size_t>(levelIdx)].score : 0;
}

void AppUILink::GoCurrentLevel() {
    if (AppController* app = meta_.app.Get()) {
        app->GoCurrentLevel();
    }
}

void AppUILink::Go() {
    if (AppController* app = meta_.app.Get()) {
        app->Go();
    }
}

void AppUILink::Quit() {
    if (AppController* app = meta_.app.Get()) {
        app->Quit();
    }
}

void AppUILink::ShowInterstitial(const std::function<void()>& done) {
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->ShowInterstitial(done);
    } else if (done) {
        // Runs before this method returns, so a caller waiting on done still moves on when there
        // is no publisher.
        done();
    }
}

bool AppUILink::IsRewardedVideoAvailable() const {
    VARN::MetaQuill* quill = VARN::MetaQuill::Instance();
    return quill && quill->IsRewardedVideoAvailable();
}

void AppUILink::ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& done) {
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->ShowRewardedVideo(done, placement);
    } else if (done) {
        // False stands for an unwatched video; the caller gets this answer before the method
        // returns.
        done(false);
    }
}

bool AppUILink::IsFeatureActive(const std::string& feature) const {
    auto* features = features_.Get();
    return features && features->IsFeatureActive(feature);
}

long long AppUILink::SelectedLevel() const {
    AppController* app = meta_.app.Get();
    return app ? app->GetSelectedLevel() : 0;
}

int AppUILink::LevelStars(long long levelIdx) const {
    AppController* app = meta_.app.Get();
    // The range test has to come before the cast to int: 2147483648 would otherwise typically wrap
    // to a negative level.
    if (!app || levelIdx < 0 || levelIdx > INT_MAX) {
        return 0;
    }
    return app->GetLevelsStarsCount(static_cast<int>(levelIdx));
}

int64_t AppUILink::BestScoreOverall() const {
    AppController* app = meta_.app.Get();
    return app ? app->GetBestScore() : 0;
}

void AppUILink::ResetTutorial() {
    AppController* app = meta_.app.Get();
    if (app && app->tutoController) {
        app->tutoController->ResetTuto();
    }
}

} // namespace horde
