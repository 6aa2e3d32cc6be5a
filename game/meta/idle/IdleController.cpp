#include "game/meta/idle/IdleController.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/AppController.h"
#include "game/items/AppInventoryController.h"
#include "game/meta/MetaDef.h"
#include "game/meta/idle/IdleTime.h"
#include "game/meta/upgrades/UpgradableValue.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/SavedDataController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace horde {

SavedDataController* IdleController::Save() const {
    return savedDataController.Get();
}

const IdleConf& IdleController::Conf() const {
    // Static, so the reference returned for a null conf stays valid after the call.
    static const IdleConf kDefaults;
    return conf != nullptr ? *conf : kDefaults;
}

int64_t IdleController::NowTicks() const {
    const engine::WallClock& clock = wallClock != nullptr ? *wallClock : systemClock_;
    return IdleTime::TicksFromUnixSeconds(clock.NowUnixSeconds());
}

engine::Transform* IdleController::SourceTransform() const {
    AppController* app = appController.Get();
    return app != nullptr ? &app->transform() : nullptr;
}

void IdleController::InitIdle() {
    // A save reset at start-up (an abandoned first run) is a new player's again: his welcome is
    // offered again, as the reset took the first one away.
    if ((justStarted || (IsWelcome() && !hasPending)) && IsMinIdleDurationDone()) {
        shouldGiveRewards = true;
    }
    justStarted = false;
    SavedDataController* save = Save();
    if (save != nullptr && save->SavedData().lastIdleGetTime < 0) {
        save->SavedData().lastIdleGetTime = NowTicks();
        save->SaveData();
    }
}

double IdleController::GetIdleDurations() const {
    SavedDataController* save = Save();
    if (save == nullptr) {
        return 0.0;
    }
    const int64_t t = save->SavedData().lastIdleGetTime;
    const int64_t now = NowTicks();
    // Tested before the subtraction: with t at least 0 and not after now, the difference cannot be
    // negative or overflow.
    if (!IdleTime::IsValidTicks(t) || t > now) {
        return 0.0;
    }
    // 36,000,000,000 ticks are 3600 s, which idleSpeed 2 turns into 7200 s. The speed applies
    // before the cap, so a higher speed reaches the cap sooner without raising it.
    const double elapsed = static_cast<double>(now - t) / static_cast<double>(IdleTime::kTicksPerSecond) *
                           std::max(idleSpeed, 1);
    return std::min(elapsed, std::max(Conf().maxIdleDurationSeconds, 0.0));
}

bool IdleController::IsMinIdleDurationDone() const {
    return GetIdleDurations() >= Conf().minIdleDurationSeconds;
}

int64_t IdleController::GetCurrentIdleRewards() const {
    UpgradableFloatValue* rate = rewardsPerHour.Get();
    const std::optional<float> perHour = rate != nullptr ? rate->GetValue() : std::nullopt;
    if (!perHour) {
        return 0;
    }
    // At 120 coins per hour, 5400 s are 1.5 hours and give 180 coins; the final cast drops any
    // fraction.
    const double hours = GetIdleDurations() / 3600.0;
    const float amount = *perHour * static_cast<float>(hours);
    if (!std::isfinite(amount)) {
        return 0;
    }
    // The int64 maximum rounds up to 2^63 as a float, so >= catches each positive amount too large
    // for the cast, which would be undefined.
    if (amount >= static_cast<float>(std::numeric_limits<int64_t>::max())) {
        return std::numeric_limits<int64_t>::max();
    }
    return static_cast<int64_t>(amount);
}

bool IdleController::ShouldGiveIdleRewards() const {
    // The flag alone is not enough: the duration and reward are recomputed here, so a request with
    // nothing to pay is refused.
    return shouldGiveRewards && IsMinIdleDurationDone() && GetCurrentIdleRewards() > 0;
}

bool IdleController::IsWelcome() const {
    SavedDataController* save = Save();
    return save != nullptr && save->SavedData().lastIdleGetTime == 0;
}

int64_t IdleController::GetPendingIdleRewards() {
    pendingIdleTime = NowTicks();
    pendingIdleRewards = GetCurrentIdleRewards();
    hasPending = true;
    // A new offer may be multiplied again, while the cleared request flag below keeps the same
    // absence from being offered twice.
    rvApplied = false;
    shouldGiveRewards = false;
    return pendingIdleRewards;
}

void IdleController::ApplyPendingIdleRewards() {
    if (!hasPending) {
        return;
    }
    SavedDataController* save = Save();
    auto* inv = inventory.Get();
    // Both references are checked before anything is written, so the timestamp cannot advance
    // without the coins being credited.
    if (save == nullptr || inv == nullptr) {
        engine::Log::Error("IdleController has no saved data or inventory: the idle reward is kept pending");
        return;
    }
    // The offer's time is stored instead of the current one, so time spent with the popup open
    // counts towards the next reward. It is set before the payment because that call does the
    // saving.
    save->SavedData().lastIdleGetTime = pendingIdleTime;
    inv->OnWinCurrency(pendingIdleRewards, SourceTransform()); // saves
    hasPending = false;
    rvApplied = false;
}

bool IdleController::CanMultiplyIdle() const {
    VARN::MetaQuill* quill = VARN::MetaQuill::Instance();
    return quill != nullptr && quill->IsRewardedVideoAvailable();
}

void IdleController::MultiplyIdleRewards(const std::function<void(bool)>& callback) {
    // Holds its own copy of the callback, as the video can end after this method has returned. The
    // multiplication comes first, so the callback already sees the new amount.
    auto done = [this, callback](bool watched) {
        if (watched) {
            ApplyRVRewards();
        }
        if (callback) {
            callback(watched);
        }
    };
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->ShowRewardedVideo(done, "idle");
    } else {
        done(false);
    }
}

void IdleController::ApplyRVRewards() {
    if (rvApplied) {
        return;
    }
    const int64_t mult = Conf().rewardedVideoMultiplier;
    int64_t result = 0;
    // 500 coins with a multiplier of 3 become 1500; a product beyond 64 bits is held at the
    // maximum.
    if (__builtin_mul_overflow(pendingIdleRewards, mult, &result)) {
        result = std::numeric_limits<int64_t>::max();
    }
    pendingIdleRewards = result;
    rvApplied = true;
}

void IdleController::DidWinCurrenciesFrom(engine::Transform* source) {
    // The event carries an int, so only the announced number is limited; the pending amount to be
    // paid stays whole.
    const int64_t clamped = std::clamp<int64_t>(pendingIdleRewards, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max());
    onWinCurrenciesToShow.Invoke(static_cast<int>(clamped), source);
}

void IdleController::DebugAddMinIdleTime() {
    SavedDataController* save = Save();
    if (save == nullptr) {
        return;
    }
    // Ageing the timestamp sends the test through the same duration and reward computation as a
    // real absence.
    const auto back = static_cast<int64_t>(Conf().minIdleDurationSeconds * IdleTime::kTicksPerSecond);
    save->SavedData().lastIdleGetTime -= back;
    save->SaveData();
}

void IdleController::OnApplicationPause(bool paused) {
    if (paused) {
        if (SavedDataController* save = Save()) {
            save->SavedData().lastIdleGetTime = NowTicks();
            save->SaveData();
        }
        return;
    }
    // An offer still waiting to be paid blocks a new request, which would otherwise overwrite its
    // frozen amount.
    if (!hasPending && IsMinIdleDurationDone() && GetCurrentIdleRewards() > 0) {
        shouldGiveRewards = true;
    }
}

void IdleController::Update() {
    if (engine::input::InputSystem::Of(scene()).GetKeyDown(engine::input::Key::P)) {
        debugPaused = !debugPaused;
        OnApplicationPause(debugPaused);
    }
}

} // namespace horde
