#pragma once
// Coins earned while the application is away: an hourly rate (an upgrade) times the time since
// the saved timestamp, between a minimum and a cap.
//
//   idle->savedDataController = save; idle->inventory = inv; idle->conf = &meta.idleConf;
//   idle->rewardsPerHour = rateReader; idle->wallClock = &clock;
//   idle->InitIdle();                       // at start: a long absence asks for the popup
//   if (idle->ShouldGiveIdleRewards()) { long long n = idle->GetPendingIdleRewards(); ... }
//   idle->ApplyPendingIdleRewards();        // pays; the timestamp becomes the offer's time
//   idle->OnApplicationPause(true);         // the timestamp becomes now, saved
//
// - A timestamp out of range or in the future (clock moved back) counts as no idle time.
// - A fresh save holds 0 (year 1): the first start counts the capped duration, offered as a
//   welcome (IsWelcome), also when InitIdle follows a data reset.
// - Without a rate value the reward is 0 and nothing is offered.
// - The pending reward lives in memory: killed with the popup open, nothing is paid and the
//   absence is counted again at the next start.
// Missing references: each call that needs the saved data or the inventory does nothing
// (queries answer 0 / false).
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/storage/WallClock.h"

#include <cstdint>
#include <functional>

namespace engine {
class Transform;
}
namespace VARN::AppCommon {
class AppInventoryController;
}

namespace horde {

class AppController;
class SavedDataController;
class UpgradableFloatValue;
struct IdleConf;

class IdleController : public engine::Component {
public:
    engine::Handle<AppController> appController; // the source of the coin animation
    engine::Handle<SavedDataController> savedDataController;
    engine::Handle<VARN::AppCommon::AppInventoryController> inventory;
    const IdleConf* conf = nullptr; // defaults when null
    engine::Handle<UpgradableFloatValue> rewardsPerHour;
    const engine::WallClock* wallClock = nullptr; // the system clock when null

    int idleSpeed = 1;
    bool shouldGiveRewards = false;
    bool justStarted = true;
    engine::Event<int, engine::Transform*> onWinCurrenciesToShow;
    int64_t pendingIdleRewards = 0;
    int64_t pendingIdleTime = 0; // ticks
    bool hasPending = false;
    bool rvApplied = false;
    bool debugPaused = false;

    void InitIdle();
    // Counted idle time in seconds (0 for a bad or future timestamp), at most the cap.
    double GetIdleDurations() const;
    bool IsMinIdleDurationDone() const;
    int64_t GetCurrentIdleRewards() const;
    bool HasRewards() const { return GetCurrentIdleRewards() > 0; }
    bool ShouldGiveIdleRewards() const;
    // The saved timestamp is still a fresh save's (0, never counted): the reward on offer is a
    // new player's welcome (the capped duration), not coins earned while away.
    bool IsWelcome() const;
    bool FeatureActive() const { return true; }

    // Freezes the offer: pending amount and time = now.
    int64_t GetPendingIdleRewards();
    void ApplyPendingIdleRewards();

    // Whether a rewarded video is available (the publisher gateway).
    bool CanMultiplyIdle() const;
    // Shows a rewarded video; when watched, ApplyRVRewards; then `callback(watched)`.
    void MultiplyIdleRewards(const std::function<void(bool)>& callback);
    // Multiplies the pending amount once per offer.
    void ApplyRVRewards();
    void DidWinCurrenciesFrom(engine::Transform* source);

    void SetIdleSpeed(int speed) { idleSpeed = speed < 1 ? 1 : speed; }
    void ResetShouldGiveIdleRewards() { shouldGiveRewards = false; }
    void DebugAddMinIdleTime();

    // The platform's notification: sent to the background (true) or back (false).
    void OnApplicationPause(bool paused);
    // Key P toggles a debug pause.
    void Update() override;

    // Now, in saved ticks.
    int64_t NowTicks() const;
    engine::Transform* SourceTransform() const;

private:
    SavedDataController* Save() const;
    const IdleConf& Conf() const;
    engine::SystemWallClock systemClock_;
};

} // namespace horde
