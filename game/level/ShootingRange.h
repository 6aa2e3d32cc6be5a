#pragma once
// A practice area: one harmless zombie stands on each spawn point and comes back five seconds
// after it dies, of the same kind and at the same point.
//
//   range->spawnPoints = {a->handle(), b->handle()};
//   range->zombieTemplates = {walker->handle()};   // one drawn per point, shared generator
//
// Range zombies have no target and neither move nor attack. Their health is their kind's times
// the value of the `targetHpUpgrade` upgrade ("target toughness"), read at each spawn, 1 without
// a value; a value that is not a positive number is refused with a warning. A point that is
// gone by the time its zombie comes back is skipped; without templates the range stays empty
// (with a warning).
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Task.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace horde {

class UpgradableFloatValue;
class Zombie;

class ShootingRange : public engine::Component {
public:
    static constexpr float kRespawnDelay = 5.0f;

    std::vector<engine::Handle<engine::GameObject>> spawnPoints;
    std::vector<engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate>> zombieTemplates;
    std::string targetHpUpgrade; // an upgrade id; empty: targets keep their kind's health

    // The health ratio the next target gets.
    float TargetHpRatio();

    // The first time only: one zombie per point, at once.
    void OnEnable() override;
    // The zombies standing now, in no particular order.
    std::vector<Zombie*> Zombies() const;

private:
    // One per spawn point: its kind of zombie, the one standing there and its death watch.
    struct Slot {
        engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate> tpl;
        engine::Handle<engine::GameObject> point;
        engine::Handle<Zombie> zombie;
        engine::Subscription deathSub;
    };
    engine::Task SpawnSequence(size_t slot, float delay);
    void Spawn(size_t slot);

    engine::Handle<UpgradableFloatValue> hpReader_;
    bool started_ = false;
    std::vector<Slot> slots_;
};

} // namespace horde
