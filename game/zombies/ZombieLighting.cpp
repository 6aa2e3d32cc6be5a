#include "game/zombies/ZombieLighting.h"

#include "engine/scene/Scene.h"

namespace horde {

ZombieLighting& ZombieLighting::Of(engine::Scene& scene) {
    if (ZombieLighting* l = scene.GetSystem<ZombieLighting>()) {
        return *l;
    }
    return *scene.AddSystem<ZombieLighting>();
}

} // namespace horde
