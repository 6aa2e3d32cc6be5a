#include "game/tuto/TutoTargetArrow.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/ArrowMesh.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace horde {

engine::GameObject* TutoTargetArrow::Build(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject* root = scene.CreateObject("TutoTargetArrow", parent);
    engine::GameObject* visual = scene.CreateObject("Visual", root);
    const engine::render::MeshPtr mesh = MakeArrowMesh(1.1f, 0.9f, 0.08f);
    const engine::render::MaterialPtr material = MakeMarkerMaterial("TutoTarget", {1.0f, 0.85f, 0.2f, 1.0f});
    // The arrow's +Z turned to point down; the second one a quarter turn about the vertical.
    const glm::quat down = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    for (const float yaw : {0.0f, 90.0f}) {
        engine::GameObject* part = scene.CreateObject("Arrow", visual);
        part->transform().SetLocalRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) *
                                           down);
        part->AddComponent<engine::render::MeshRenderer>(mesh, material);
    }
    auto* marker = root->AddComponent<TutoTargetArrow>();
    marker->visual = visual->handle();
    visual->transform().SetLocalPosition({0.0f, marker->height, 0.0f});
    root->SetActive(false);
    return root;
}

void TutoTargetArrow::Update() {
    engine::GameObject* v = visual.Get();
    if (v == nullptr || !(bobPeriod > 0.0f)) {
        return;
    }
    phase_ = std::fmod(phase_ + scene().clock().unscaledDeltaTime() / bobPeriod, 1.0f);
    const float lift = bobHeight * std::sin(phase_ * 6.2831853f);
    v->transform().SetLocalPosition({0.0f, height + lift, 0.0f});
}

} // namespace horde
