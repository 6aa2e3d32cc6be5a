/*
 * Turns the core game's start, win and game-over notifications into calls on the MetaQuill
 * instance. Subscription happens in Awake when a core was passed in, otherwise in Start through
 * app. The instance is looked up at each event, so it may be created after the subscription.
 */
#include "game/publisher/AnalyticsController.h"

#include "game/core/AppController.h"
#include "game/core/CoreController.h"
#include "game/core/ScoreController.h"
#include "game/publisher/MetaQuill.h"

namespace horde {

std::string AnalyticsController::LevelNumber(long long levelIdx) {
    return "level_" + std::to_string(levelIdx + 1);
}

void AnalyticsController::Awake() {
    if (core != nullptr) {
        Subscribe();
    }
}

void AnalyticsController::Start() {
    if (core == nullptr) {
        if (AppController* a = app.Get()) {
            core = a->coreGame;
        }
    }
    // Awake may have subscribed already; a second subscription would report each event twice.
    if (core != nullptr && !subscribed_) {
        Subscribe();
    }
}

void AnalyticsController::Subscribe() {
    subscribed_ = true;
    subs_ += core->onGameStarted.Subscribe([this] {
        if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
            quill->OnGameStarted(LevelNumber(core->CurrentLevelIdx()), {});
        }
    });
    subs_ += core->onGameWon.Subscribe([this] { Finished(true); });
    subs_ += core->onGameOver.Subscribe([this] { Finished(false); });
}

void AnalyticsController::Finished(bool won) {
    VARN::MetaQuill* quill = VARN::MetaQuill::Instance();
    if (quill == nullptr) {
        return;
    }
    const int64_t score = core->scoreController != nullptr ? core->scoreController->Score() : 0;
    // Keeps the low 32 bits: a score of 4294967301 is sent as 5.
    const auto score32 = static_cast<int32_t>(score);
    quill->OnGameFinished(won, static_cast<float>(score32), LevelNumber(core->CurrentLevelIdx()), {});
}

} // namespace horde
