#pragma once
// An end-of-wave reward chest and the loot object it spawned (none until loot joins).
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace horde {

class Chest : public engine::Component {
public:
    bool IsOpen() const { return open_; }
    void OpenNow() { open_ = true; }

    engine::GameObject* spawnedLoot() const { return loot_.Get(); }
    void SetSpawnedLoot(engine::GameObject* loot) {
        loot_ = loot ? loot->handle() : engine::Handle<engine::GameObject>{};
    }

private:
    bool open_ = false;
    engine::Handle<engine::GameObject> loot_;
};

} // namespace horde
