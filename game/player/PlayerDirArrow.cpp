/*
 * Turns an arrow object toward the forced target, once in Setup and again on each Update.
 */
#include "game/player/PlayerDirArrow.h"

#include "engine/scene/Transform.h"
#include "game/core/CoreController.h"

#include <glm/gtc/quaternion.hpp>

namespace horde {

void PlayerDirArrow::Setup(CoreController* core) {
    core_ = engine::Handle<CoreController>::From(core);
    Refresh();
}

void PlayerDirArrow::Refresh() {
    engine::GameObject* arrow = dirArrow.Get();
    if (arrow == nullptr) {
        return;
    }
    engine::GameObject* target = forceTarget.Get();
    arrow->SetActive(target != nullptr);
    if (target == nullptr) {
        return;
    }
    glm::vec3 d = target->transform().position() - transform().position();
    d.y = 0.0f;
    // A target directly above or below leaves almost no horizontal vector, and normalizing that
    // would divide by zero, so the arrow keeps its last rotation.
    if (glm::dot(d, d) > 1e-10f) {
        arrow->transform().SetRotation(engine::LookRotation(glm::normalize(d)));
    }
}

} // namespace horde
