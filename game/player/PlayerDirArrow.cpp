#include "game/player/PlayerDirArrow.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/CoreController.h"
#include "game/player/ArrowMesh.h"

#include <glm/gtc/quaternion.hpp>

namespace horde {

PlayerDirArrow* PlayerDirArrow::Build(engine::Scene& scene, engine::GameObject& player) {
    engine::GameObject* arrow = scene.CreateObject("DirArrow", &player);
    arrow->transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    engine::GameObject* visual = scene.CreateObject("Visual", arrow);
    visual->transform().SetLocalPosition({0.0f, 0.0f, 2.6f});
    visual->AddComponent<engine::render::MeshRenderer>(
        MakeArrowMesh(1.0f, 0.6f, 0.04f), MakeMarkerMaterial("DirArrow", {1.0f, 0.85f, 0.2f, 1.0f}));
    arrow->SetActive(false);
    auto* dir = player.AddComponent<PlayerDirArrow>();
    dir->dirArrow = arrow->handle();
    return dir;
}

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
