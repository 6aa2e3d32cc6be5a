#include "game/meta/upgrades/UpgradableValue.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace horde {

LevelsHandler* UpgradableValue::Handler() {
    if (!handler_) {
        UpgradableController* c = controller.Get();
        if (c == nullptr) {
            c = gameObject().GetComponentInParent<UpgradableController>();
        }
        // Readers in a level's sections live under the game, not under the application.
        if (c == nullptr) {
            c = scene().FindComponent<UpgradableController>();
        }
        if (c != nullptr) {
            handler_ = c->CurrentLevelsHandler();
        }
    }
    return handler_.get();
}

std::optional<float> UpgradableFloatValue::GetValue() {
    LevelsHandler* h = Handler();
    if (h == nullptr) {
        return std::nullopt;
    }
    // The cast gives null for a null level as well as for a level of another definition type, so
    // both end as no value.
    const auto* handler = dynamic_cast<const LevelHandler<UpgradableFloat>*>(
        h->GetLevel(SavedDataTUType(SavedDataTUCategory::UPGRADE, type)));
    if (handler == nullptr || !handler->levelDef) {
        return std::nullopt;
    }
    return handler->levelDef->value;
}

void UpgradableActiveAtLevel::Start() {
    Refresh(true);
    if (LevelsHandler* h = Handler()) {
        sub_ = h->onRefreshed.Subscribe([this] { Refresh(false); });
    }
}

void UpgradableActiveAtLevel::Refresh(bool first) {
    LevelsHandler* h = Handler();
    const BaseLevelHandler* handler =
        h != nullptr ? h->GetLevel(SavedDataTUType(SavedDataTUCategory::UPGRADE, type)) : nullptr;
    const int levelIdx = handler != nullptr ? handler->levelIdx : 0;
    // levelIdx counts from 0 and activeAtLevel from 1. With activeAtLevel 2, index 0 gives 1 >= 2,
    // off, and index 1 gives 2 >= 2, on. A missing handler or level counts as index 0.
    const bool active = levelIdx + 1 >= activeAtLevel;
    engine::GameObject* firstObject = nullptr;
    for (const auto& go : gameObjectsToActivate) {
        if (engine::GameObject* o = go.Get()) {
            o->SetActive(active);
            // The first live object gives the event its argument and the effect its position.
            if (firstObject == nullptr) {
                firstObject = o;
            }
        }
    }
    for (const auto& b : behavioursToEnable) {
        if (engine::Component* c = b.Get()) {
            c->SetEnabled(active);
        }
    }
    const bool previous = On;
    On = active;
    if (previous != active && !first && firstObject != nullptr) {
        onShow.Invoke(firstObject);
        if (onActivateFx != nullptr) {
            VARN::Toolkit::Pooling::PoolsManager::InstantiateTemplate<engine::GameObject>(
                scene(), *onActivateFx, nullptr, firstObject->transform().position());
        }
    }
}

} // namespace horde
