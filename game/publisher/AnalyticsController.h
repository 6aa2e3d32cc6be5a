#pragma once
// Reports the game's start, win and loss to the publisher gateway as progression events.
//
//   go->AddComponent<horde::AnalyticsController>(core);   // subscribes at once
//   auto* a = go->AddComponent<horde::AnalyticsController>();
//   a->app = app;                                           // Start subscribes to app's core
//
// The level is named "level_" + (CurrentLevelIdx + 1): index 0 is "level_1". The score sent is
// the run's score taken as a 32-bit int. Without a MetaQuill instance nothing is reported.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace horde {

class AppController;
class CoreController;

class AnalyticsController : public engine::Component {
public:
    explicit AnalyticsController(CoreController* coreGame = nullptr) : core(coreGame) {}

    engine::Handle<AppController> app;
    // The core controller whose notifications are reported; taken from `app` when not set.
    CoreController* core = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { subs_.Clear(); }

    static std::string LevelNumber(long long levelIdx);

private:
    void Subscribe();
    void Finished(bool won);
    bool subscribed_ = false;
    engine::SubscriptionBag subs_;
};

} // namespace horde
