/*
 * Integrates the player's walking speed into two pan values each frame and writes them to the
 * target's shared material, so other renderers using that material scroll too.
 */
#include "game/player/PanWithPlayerMovement.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerMovement.h"

namespace horde {

void PanWithPlayerMovement::Start() {
    movement_ = engine::Handle<PlayerMovement>::From(gameObject().GetComponentInParent<PlayerMovement>());
}

void PanWithPlayerMovement::Update() {
    engine::render::Renderer* r = target.Get();
    const PlayerMovement* m = movement_.Get();
    if (r == nullptr || m == nullptr || !r->sharedMaterial()) {
        return;
    }
    const float dt = scene().clock().deltaTime();
    yPan += m->GetForwardVelocity() * Ymultiplier * dt;
    // With the defaults, a side speed of 2 adds (1 + 2 x 1) x dt, so 3 per second.
    xPan += (baseXSpeed + m->GetSideVelocity() * Xmultiplier) * dt;
    r->sharedMaterial()->props.SetFloat("_YPanning", yPan);
    r->sharedMaterial()->props.SetFloat("_XPanning", xPan);
}

} // namespace horde
