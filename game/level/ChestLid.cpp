#include "game/level/ChestLid.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Easing.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/Chest.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace horde {

void ChestLid::Awake() {
    anim_ = engine::Handle<engine::anim::Animator>::From(GetComponent<engine::anim::Animator>());
    chest_ = engine::Handle<Chest>::From(GetComponent<Chest>());
}

float ChestLid::Opening(float dt) {
    if (const engine::anim::Animator* a = anim_.Get(); a != nullptr && a->layerCount() > 0) {
        const engine::anim::AnimatorStateInfo info = a->GetCurrentStateInfo(0);
        if (info.IsName("Opened")) {
            return 1.0f;
        }
        return info.name().rfind("Open", 0) == 0 ? std::clamp(info.normalizedTime, 0.0f, 1.0f) : 0.0f;
    }
    const Chest* chest = chest_.Get();
    if (chest == nullptr || !chest->IsOpen()) {
        openFor_ = 0.0f;
        return 0.0f;
    }
    openFor_ += dt;
    return openTime > 0.0f ? std::clamp(openFor_ / openTime, 0.0f, 1.0f) : 1.0f;
}

void ChestLid::LateUpdate() {
    const float t = Opening(scene().clock().unscaledDeltaTime());
    angle_ = openAngle * (t > 0.0f ? engine::anim::Ease(engine::anim::EaseType::OutBack, t) : 0.0f);
    if (engine::GameObject* l = lid.get()) {
        // Negative about X lifts the front (+Z) edge up.
        l->transform().SetLocalRotation(glm::angleAxis(glm::radians(-angle_), glm::vec3(1.0f, 0.0f, 0.0f)));
    }
}

} // namespace horde
