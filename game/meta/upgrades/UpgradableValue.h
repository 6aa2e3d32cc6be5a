#pragma once
// Scene readers of an upgrade's current value.
//
//   auto* v = go->AddComponent<UpgradableFloatValue>("idle_income");
//   v->GetValue();              // the current level's value, or none (unknown id, no values)
//
//   auto* a = go->AddComponent<UpgradableActiveAtLevel>("range_target");
//   a->activeAtLevel = 2;       // 1-based: shown from the second level on
//   a->gameObjectsToActivate = {statue};
//
// The levels handler is found on first need: the `controller` when one is set, else the
// nearest UpgradableController among the object's ancestors, else the scene's (the readers of
// a level's sections); it is then kept (a later Setup of the controller makes a new handler,
// which this reader does not see).
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace horde {

class LevelsHandler;
class UpgradableController;

class UpgradableValue : public engine::Component {
public:
    explicit UpgradableValue(std::string typeId = {}) : type(std::move(typeId)) {}

    std::string type; // an upgrade id
    engine::Handle<UpgradableController> controller;

    // Null when no controller (or no Setup yet) could be found; tried again next time.
    LevelsHandler* Handler();

private:
    std::shared_ptr<LevelsHandler> handler_;
};

class UpgradableFloatValue : public UpgradableValue {
public:
    using UpgradableValue::UpgradableValue;
    std::optional<float> GetValue();
};

class UpgradableActiveAtLevel : public UpgradableValue {
public:
    using UpgradableValue::UpgradableValue;

    int activeAtLevel = 1; // 1-based level number
    std::vector<engine::Handle<engine::GameObject>> gameObjectsToActivate;
    std::vector<engine::Handle<engine::Component>> behavioursToEnable;
    bool focusCamOnShow = false; // read by nothing
    // Played at the first object when it appears after a purchase (optional).
    const VARN::Toolkit::Pooling::ObjectTemplate* onActivateFx = nullptr;
    engine::Event<engine::GameObject*> onShow;
    bool On = false;

    // The first refresh runs at Start (once the id and objects are set) and subscribes to the
    // handler's refreshes.
    void Start() override;
    void OnDestroy() override { sub_.Reset(); }
    void Refresh(bool first);

private:
    engine::Subscription sub_;
};

} // namespace horde
