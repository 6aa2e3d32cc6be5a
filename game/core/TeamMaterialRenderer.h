#pragma once
// Tints a renderer with its team's material: the renderer on this object takes the material the
// TeamDef of the nearest TeamHandler above names (TeamMaterialLibrary), now and after every
// team change.
//
//   body->AddComponent<MeshRenderer>(capsule, neutral);
//   body->AddComponent<TeamMaterialRenderer>();   // under an object with a TeamHandler
//
// Without a TeamHandler above it or a renderer on its object it logs an error once and does
// nothing; a team without a definition leaves the material as it is.
#include "engine/event/Event.h"
#include "game/core/CoreBehaviour.h"

namespace engine::render {
class Renderer;
}

namespace horde {

class TeamHandler;

class TeamMaterialRenderer : public CoreBehaviour {
public:
    TeamHandler* parentTeamHandler = nullptr;         // found above at creation when unset
    engine::render::Renderer* selfRenderer = nullptr; // found on this object when unset

    void Awake() override;
    // Sets the renderer's shared material to the team's (nothing without a TeamDef).
    void ApplyTeamMaterial();

private:
    engine::Subscription teamSub_;
};

} // namespace horde
