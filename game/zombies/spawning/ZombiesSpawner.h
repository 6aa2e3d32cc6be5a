#pragma once
// The spawner of a section: takes each wave's settings. Creating zombies joins with the zombie
// templates and the zone selectors; for now it keeps the settings of the wave in progress.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/zombies/spawning/ZombieSpawnConfig.h"

#include <vector>

namespace engine {
class Transform;
}

namespace horde {

class ZombiesSpawner : public engine::Component {
public:
    void Setup(engine::Transform* player, engine::Transform* arena, const ZombieSpawnConfig& settings,
               ZombieSpawnFlowType flow, const std::vector<ZombieWeight>& zombies, int zombieCount);

    const ZombieSpawnConfig& settings() const { return settings_; }
    ZombieSpawnFlowType flow() const { return flow_; }
    const std::vector<ZombieWeight>& zombies() const { return zombies_; }
    int zombieCount() const { return zombieCount_; }
    int setupCount() const { return setupCount_; }

private:
    ZombieSpawnConfig settings_;
    ZombieSpawnFlowType flow_ = ZombieSpawnFlowType::Continuous;
    std::vector<ZombieWeight> zombies_;
    int zombieCount_ = 0;
    int setupCount_ = 0;
    engine::Handle<engine::GameObject> player_;
    engine::Handle<engine::GameObject> arena_;
};

} // namespace horde
