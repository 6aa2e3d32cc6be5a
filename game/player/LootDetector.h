#pragma once
// The crosshair's loot finder: a ray of `detectionRange` metres from the main camera (or the
// player's head) against `mask`. Loot under the crosshair shows its preview and arms the take
// button, whose one click listener hands the loot to the player's equipment.
//
//   DetectableLoot* loot = nullptr;
//   detector->Detect(loot);   // once per frame, by the player
//
// onLootDetected is raised once per new loot, onLootLost once when the crosshair leaves it.
// A disabled detector does nothing and reports nothing.
#include "engine/event/Event.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <string>

namespace horde {

class Player;
class PlayerEquipment;

// A loot object the crosshair can find: it shows a preview of its item and, when taken, puts
// the item into the equipment.
class DetectableLoot : public engine::Component {
public:
    virtual void ShowPreview(bool show, PlayerEquipment* equipment) = 0;
    virtual void LootInto(PlayerEquipment& equipment) = 0;
};

// The on-screen take button.
class LootTakeButton : public engine::Component {
public:
    virtual void Show(bool show) = 0;
    virtual void AddClickListener(std::function<void()> listener) = 0;
    virtual void RemoveAllListeners() = 0;
};

class LootDetector : public engine::Component {
public:
    engine::LayerMask mask = engine::kDefaultRaycastLayers;
    float detectionRange = 5.0f;
    engine::Handle<LootTakeButton> btnLoot;

    bool lootFound = false;
    engine::Event<DetectableLoot*> onLootDetected;
    engine::Event<> onLootLost;

    DetectableLoot* lootDetected() const { return lootDetected_.Get(); }
    bool Detect(DetectableLoot*& detected);

    void Awake() override;

    template <class V> friend void visit(LootDetector& d, V& v) {
        v("mask", d.mask);
        v("detectionRange", d.detectionRange);
    }

private:
    PlayerEquipment* Equipment() const;
    engine::Handle<Player> player_;
    engine::Handle<DetectableLoot> lootDetected_;
};

} // namespace horde
