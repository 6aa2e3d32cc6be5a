/*
 * Forwards the player's trigger entries to the tutorial, once per entering collider.
 */
#include "game/tuto/TutoMoveTarget.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/tuto/TutoController.h"

namespace horde {

void TutoMoveTarget::OnTriggerEnter(engine::Collider& other) {
    // Colliders may sit on child objects, so the search climbs the parents.
    if (other.gameObject().GetComponentInParent<Player>() == nullptr) {
        return;
    }
    if (TutoController* tuto = TutoController::Instance()) {
        tuto->OnPlayerReachTarget();
    }
}

} // namespace horde
