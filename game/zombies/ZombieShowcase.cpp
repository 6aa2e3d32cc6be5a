#include "game/zombies/ZombieShowcase.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/health/Damageable.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombiesController.h"

#include <algorithm>
#include <cmath>

namespace horde {

namespace {
// The viewer's flat forward and right, and its feet.
void Ground(const engine::GameObject& viewer, float eyeHeight, glm::vec3& feet, glm::vec3& forward,
            glm::vec3& right) {
    const engine::Transform& t = viewer.transform();
    feet = t.position() - glm::vec3(0.0f, eyeHeight, 0.0f);
    forward = t.forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0.0f, 0.0f, 1.0f);
    right = glm::vec3(forward.z, 0.0f, -forward.x);
}
} // namespace

Zombie* ShowcaseZombie(ZombiesController& registry, const std::string& zombieTemplate,
                       const engine::GameObject& viewer, glm::vec2 offset, float eyeHeight) {
    glm::vec3 feet, forward, right;
    Ground(viewer, eyeHeight, feet, forward, right);
    Zombie* z = registry.SpawnZombie(zombieTemplate, feet + forward * offset.y + right * offset.x, nullptr);
    if (z == nullptr) {
        return nullptr;
    }
    // A big one stands back in proportion, so the whole of it fits the view; a low one (a head
    // under the knees of the viewer's eye line) stands back too, or the HUD at the bottom of the
    // screen hides it.
    float scale = std::max(1.0f, z->transform().localScale().y);
    for (const auto& part : z->bodyParts) {
        if (part.Get() != nullptr && part->type == ZombieBodyPartType::HEAD) {
            const float head = part->transform().position().y - z->transform().position().y;
            if (head < 0.6f * eyeHeight) {
                scale = std::max(scale, 1.7f);
            }
        }
    }
    const glm::vec3 at = feet + forward * offset.y * scale + right * offset.x * scale;
    z->transform().SetPosition(at);
    z->canMove = false;
    if (ZombieAttack* attack = z->zombieAttack.Get()) {
        attack->canAttack = false;
    }
    glm::vec3 toViewer = feet - at;
    toViewer.y = 0.0f;
    if (glm::length(toViewer) > 1e-4f) {
        z->transform().SetRotation(engine::LookRotation(glm::normalize(toViewer)));
    }
    return z;
}

int ShowcaseCrowd(ZombiesController& registry, const std::string& zombieTemplate,
                  const engine::GameObject& viewer, engine::GameObject* target, int count, float eyeHeight) {
    glm::vec3 feet, forward, right;
    Ground(viewer, eyeHeight, feet, forward, right);
    int made = 0;
    for (int i = 0; i < count; ++i) {
        // Rows of four, staggered, from 10 m out.
        const float across = (static_cast<float>(i % 4) - 1.5f) * 1.6f + (i / 4 % 2 ? 0.8f : 0.0f);
        const float ahead = 10.0f + static_cast<float>(i / 4) * 2.2f;
        if (registry.SpawnZombie(zombieTemplate, feet + forward * ahead + right * across, target) !=
            nullptr) {
            ++made;
        }
    }
    return made;
}

} // namespace horde
