#include "game/player/projectiles/HitFeed.h"

#include "engine/scene/Scene.h"

namespace horde {

HitFeed& HitFeed::Of(engine::Scene& scene) {
    if (HitFeed* feed = scene.GetSystem<HitFeed>()) {
        return *feed;
    }
    return *scene.AddSystem<HitFeed>();
}

} // namespace horde
