#include "game/session/Bot.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/health/Damageable.h"
#include "game/player/Player.h"
#include "game/player/PlayerLayers.h"
#include "game/player/PlayerLook.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieBodyPart.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace horde {

namespace {
// Aim at the chest: the hit zones there are the largest.
constexpr float kAimHeight = 1.2f;

// Where the zombie's torso is now (crawlers carry it low); its feet plus the usual chest height
// when it has no torso part.
glm::vec3 AimPoint(engine::GameObject& zombie) {
    if (const Zombie* z = zombie.GetComponent<Zombie>()) {
        for (const engine::Handle<ZombieBodyPart>& h : z->bodyParts) {
            const ZombieBodyPart* part = h.Get();
            if (part != nullptr && part->type == ZombieBodyPart::PartType::BODY) {
                return part->transform().position();
            }
        }
    }
    return zombie.transform().position() + glm::vec3(0.0f, kAimHeight, 0.0f);
}
} // namespace

namespace {
// Depth first through the active objects, as GetComponentsInChildren goes, so that the first of
// two zombies at the same distance stays the one found first; only objects on the zombies'
// layer have their components looked at.
void NearestIn(engine::GameObject& go, const glm::vec3& from, engine::GameObject*& best,
               float& bestDistance) {
    if (!go.activeInHierarchy()) {
        return;
    }
    if (go.layer() == kZombieCapsuleLayer) {
        for (const auto& c : go.components()) {
            const auto* d = dynamic_cast<const VARN::Damageable::Damageable*>(c.get());
            if (d == nullptr || c->destroyed() || !d->Alive()) {
                continue;
            }
            const float distance = glm::distance(go.transform().position(), from);
            if (best == nullptr || distance < bestDistance) {
                best = &go;
                bestDistance = distance;
            }
            break; // the object's other damageables are at the same distance
        }
    }
    for (engine::GameObject* child : go.children()) {
        NearestIn(*child, from, best, bestDistance);
    }
}
} // namespace

engine::GameObject* Bot::NearestZombie(engine::Scene& scene, const glm::vec3& from) {
    engine::GameObject* best = nullptr;
    float bestDistance = 0.0f;
    for (engine::GameObject* root : scene.roots()) {
        NearestIn(*root, from, best, bestDistance);
    }
    return best;
}

void Bot::Release(engine::input::InputCollector& input) {
    if (lookDown_) {
        input.TouchUp(lookFinger, lookPos_);
        lookDown_ = false;
    }
    if (backing_) {
        input.KeyUp(engine::input::Key::S);
        backing_ = false;
    }
}

void Bot::LookAt(engine::Scene& scene, const Player& player, const glm::vec3& point,
                 engine::input::InputCollector& input) {
    if (player.playerLook == nullptr) {
        return;
    }
    const glm::vec2 screen = input.frame().screenSize;
    const PlayerLook& look = *player.playerLook;
    // The crosshair's ray leaves from the camera, a little off the head bone.
    const engine::render::Camera* camera = engine::render::RenderWorld::Of(scene).mainCamera();
    const glm::vec3 eye = camera        ? camera->transform().position()
                          : player.head ? player.head->transform().position()
                                        : player.transform().position();
    const glm::vec3 to = point - eye;
    const float wantedYaw = glm::degrees(std::atan2(to.x, to.z));
    const float wantedPitch = glm::degrees(std::atan2(-to.y, glm::length(glm::vec2(to.x, to.z))));
    // A drag of d pixels moves the look target by d x 0.5 x sensitivity x step degrees.
    const float step = scene.clock().fixedDeltaTime();
    const float yawPerPixel = 0.5f * look.xSensitivity * step;
    const float pitchPerPixel = 0.5f * look.ySensitivity * step;
    glm::vec2 drag(0.0f);
    if (yawPerPixel > 0.0f) {
        drag.x = PlayerLook::DeltaAngle(look.targetYaw, wantedYaw) / yawPerPixel;
    }
    if (pitchPerPixel > 0.0f) {
        drag.y = -(wantedPitch - look.targetPitch) / pitchPerPixel;
    }
    drag = glm::clamp(drag, glm::vec2(-maxDragPixels), glm::vec2(maxDragPixels));
    if (!lookDown_) {
        lookPos_ = screen * lookStart;
        input.TouchDown(lookFinger, lookPos_);
        lookDown_ = true;
    } else if (drag != glm::vec2(0.0f)) {
        lookPos_ += drag;
        input.TouchMove(lookFinger, lookPos_);
    }
}

void Bot::Think(engine::Scene& scene, Player* player, engine::input::InputCollector& input) {
    const bool alive = player != nullptr && !player->IsDead() && player->playerLook != nullptr;
    engine::GameObject* zombie = alive ? NearestZombie(scene, player->transform().position()) : nullptr;
    if (zombie == nullptr) {
        Release(input);
        return;
    }
    LookAt(scene, *player, AimPoint(*zombie), input);
    const bool close =
        glm::distance(zombie->transform().position(), player->transform().position()) < fleeDistance;
    if (close != backing_) {
        if (close) {
            input.KeyDown(engine::input::Key::S);
        } else {
            input.KeyUp(engine::input::Key::S);
        }
        backing_ = close;
    }
}

} // namespace horde
