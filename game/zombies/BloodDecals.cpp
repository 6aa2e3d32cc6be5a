#include "game/zombies/BloodDecals.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace horde {

namespace {
constexpr int kTextures = 3;
constexpr float kLift = 0.015f; // off the surface, against depth fighting

// The shortest turn of +Y onto `n` (a unit vector).
glm::quat UpOnto(const glm::vec3& n) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const float d = glm::dot(up, n);
    if (d < -0.9999f) {
        return glm::angleAxis(3.14159265f, glm::vec3(1.0f, 0.0f, 0.0f));
    }
    const glm::vec3 axis = glm::cross(up, n);
    return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}
} // namespace

void BloodDecals::Awake() {
    quad_ = engine::render::MakePlane({1.0f, 1.0f});
    for (int i = 0; i < kTextures; ++i) {
        auto m = engine::render::MakeMaterial("BloodDecal" + std::to_string(i),
                                              glm::vec4(0.75f, 0.05f, 0.04f, 0.9f), "Unlit");
        m->blend = engine::render::BlendMode::Transparent;
        m->props.SetTexture(engine::render::kMainTex, "blood_decal_" + std::to_string(i));
        materials_.push_back(std::move(m));
    }
}

void BloodDecals::Start() {
    MakeRing();
}

void BloodDecals::MakeRing() {
    // The whole ring is made at once, hidden: the fight then creates nothing, and the number of
    // live objects stays the same from the first game on.
    if (!decals_.empty()) {
        return;
    }
    decals_.resize(static_cast<size_t>(std::clamp(capacity, 1, 256)));
    for (Decal& d : decals_) {
        Make(d)->SetActive(false);
    }
}

void BloodDecals::OnEnable() {
    sub_ = HitFeed::Of(scene()).onHit.Subscribe([this](const HitReport& r) { OnHit(r); });
}

void BloodDecals::OnDisable() {
    sub_.Reset();
}

int BloodDecals::showing() const {
    return static_cast<int>(
        std::count_if(decals_.begin(), decals_.end(), [](const Decal& d) { return d.until >= 0.0; }));
}

void BloodDecals::OnHit(const HitReport& report) {
    if (!report.zombie) {
        return;
    }
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Get(scene());
    engine::RaycastHit hit;
    const glm::vec3 dir =
        glm::length(report.direction) > 1e-4f ? glm::normalize(report.direction) : glm::vec3(0, 0, 1);
    draw_ = draw_ * 1664525u + 1013904223u;
    const float k = static_cast<float>(draw_ >> 8) / 16777216.0f;
    if (physics.Raycast(report.point, dir, hit, wallReach, surfaceMask, engine::QueryTriggers::Ignore)) {
        Place(hit.point, hit.normal, glm::mix(size.x, size.y, k) * 0.8f);
    }
    // The ground beneath, a little on along the shot: the blood falls where it flew.
    const glm::vec3 from = report.point + glm::vec3(dir.x, 0.0f, dir.z) * (0.3f + 0.5f * k);
    if (physics.Raycast(from, glm::vec3(0, -1, 0), hit, groundReach, surfaceMask,
                        engine::QueryTriggers::Ignore)) {
        Place(hit.point, hit.normal, glm::mix(size.x, size.y, 1.0f - k));
    }
}

engine::GameObject* BloodDecals::Take(Decal*& slot) {
    slot = &decals_[next_];
    next_ = (next_ + 1) % decals_.size();
    return Make(*slot);
}

engine::GameObject* BloodDecals::Make(Decal& slot) {
    engine::GameObject* go = slot.object.Get();
    if (go == nullptr) {
        go = scene().CreateObject("BloodDecal", &gameObject());
        auto* r = go->AddComponent<engine::render::MeshRenderer>(quad_, materials_[0]);
        r->castShadows = false;
        slot.object = go->handle();
    }
    return go;
}

bool BloodDecals::Place(const glm::vec3& point, const glm::vec3& normal, float side) {
    MakeRing(); // when placed before the first frame
    if (!std::isfinite(point.x + point.y + point.z) || glm::length(normal) < 1e-4f) {
        return false;
    }
    Decal* slot = nullptr;
    engine::GameObject* go = Take(slot);
    draw_ = draw_ * 1664525u + 1013904223u;
    const glm::vec3 n = glm::normalize(normal);
    // The quad faces +Y: turn +Y onto the normal, then spin it about the normal.
    const glm::quat face = UpOnto(n);
    const float spin = static_cast<float>(draw_ >> 8) / 16777216.0f * 6.2831853f;
    go->transform().SetPosition(point + n * kLift);
    go->transform().SetRotation(face * glm::angleAxis(spin, glm::vec3(0.0f, 1.0f, 0.0f)));
    go->transform().SetLocalScale(glm::vec3(side, 1.0f, side));
    if (auto* r = go->GetComponent<engine::render::MeshRenderer>()) {
        r->SetSharedMaterial(materials_[draw_ % materials_.size()]);
    }
    go->SetActive(true);
    slot->until = scene().clock().time() + lifetime;
    return true;
}

void BloodDecals::Clear() {
    for (Decal& d : decals_) {
        d.until = -1.0;
        if (engine::GameObject* go = d.object.Get()) {
            go->SetActive(false);
        }
    }
}

void BloodDecals::Update() {
    const double now = scene().clock().time();
    for (Decal& d : decals_) {
        if (d.until >= 0.0 && now >= d.until) {
            d.until = -1.0;
            if (engine::GameObject* go = d.object.Get()) {
                go->SetActive(false);
            }
        }
    }
}

} // namespace horde
