/*
 * Connects a team handler to a renderer. Awake finds both and subscribes to team changes; each
 * change then looks the team's material up in the scene's library and puts it on the renderer.
 */
#include "game/core/TeamMaterialRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/TeamHandler.h"
#include "game/core/TeamMaterialLibrary.h"

namespace horde {

void TeamMaterialRenderer::Awake() {
    if (parentTeamHandler == nullptr) {
        parentTeamHandler = gameObject().GetComponentInParent<TeamHandler>();
    }
    if (selfRenderer == nullptr) {
        selfRenderer = GetComponent<engine::render::Renderer>();
    }
    if (parentTeamHandler == nullptr || selfRenderer == nullptr) {
        engine::Log::Error("TeamMaterialRenderer " + gameObject().name() +
                           " needs a TeamHandler above it and a " + "renderer on its object");
        return;
    }
    teamSub_ = parentTeamHandler->onSetTeam.Subscribe([this] { ApplyTeamMaterial(); });
    // Applied once directly, because the handler may have joined its team before the subscription
    // existed and that event would not be repeated.
    ApplyTeamMaterial();
}

void TeamMaterialRenderer::ApplyTeamMaterial() {
    if (parentTeamHandler == nullptr || selfRenderer == nullptr) {
        return;
    }
    const TeamDef* team = parentTeamHandler->TeamDef();
    if (team == nullptr) {
        return;
    }
    // A team with an empty material name yields null here, and the renderer keeps what it has.
    if (engine::render::MaterialPtr m = TeamMaterialLibrary::Of(scene()).For(*team)) {
        selfRenderer->SetSharedMaterial(std::move(m));
    }
}

} // namespace horde
