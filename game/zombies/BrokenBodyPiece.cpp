#include "game/zombies/BrokenBodyPiece.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <cmath>

namespace horde {

using VARN::Toolkit::Pooling::PoolsManager;

std::shared_ptr<const engine::MeshData> BodyPieceColliderMesh(const engine::render::Mesh& mesh) {
    // The mesh's bounding box: a flying piece needs no finer shape, and a modelled part's small
    // details (teeth, claws, tears) would only slow the hull down.
    auto data = std::make_shared<engine::MeshData>();
    if (mesh.positions.empty()) {
        return data;
    }
    const glm::vec3 lo = mesh.bounds.min, hi = mesh.bounds.max;
    for (int i = 0; i < 8; ++i) {
        data->vertices.emplace_back((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    }
    data->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    return data;
}

engine::GameObject* BuildBrokenBodyPiece(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject* go = scene.CreateObject("BrokenPiece", parent);
    go->AddComponent<engine::render::MeshRenderer>();
    // Off until a launch gives it a shape: a piece waiting in its pool has none.
    go->AddComponent<engine::MeshCollider>(nullptr, true)->SetEnabled(false);
    go->AddComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 4.0f, .useGravity = true});
    go->AddComponent<BrokenBodyPiece>();
    return go;
}

void BrokenBodyPiece::Launch(const BrokenPieceLaunch& launch) {
    gameObject().SetName(launch.name + "_Broken");
    transform().SetPosition(launch.position);
    transform().SetRotation(launch.rotation);
    // `scale` is the world scale; the container the piece lives in may carry one of its own.
    glm::vec3 scale = launch.scale;
    if (const engine::Transform* parent = transform().parent()) {
        const glm::vec3 p = parent->lossyScale();
        for (int i = 0; i < 3; ++i) {
            scale[i] = std::abs(p[i]) > 1e-6f ? scale[i] / p[i] : scale[i];
        }
    }
    transform().SetLocalScale(scale);

    if (auto* renderer = GetComponent<engine::render::MeshRenderer>()) {
        renderer->SetMesh(launch.mesh);
        renderer->SetSharedMaterial(launch.material);
    }
    if (auto* collider = GetComponent<engine::MeshCollider>()) {
        collider->SetMesh(launch.colliderMesh || !launch.mesh ? launch.colliderMesh
                                                              : BodyPieceColliderMesh(*launch.mesh));
        const engine::MeshData* shape = collider->mesh().get();
        collider->SetEnabled(shape != nullptr && !shape->indices.empty());
    }
    localCentre_ = launch.mesh ? launch.mesh->bounds.center() : glm::vec3(0.0f);
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->AddForce(launch.impulse, engine::ForceMode::Impulse);
    }
    ReleaseFx();
    if (launch.bloodFx != nullptr) {
        if (engine::GameObject* fx = PoolsManager::InstantiateTemplate<engine::GameObject>(
                *launch.bloodFx, &gameObject(), localCentre_)) {
            fx_ = fx->handle();
            if (auto* ps = fx->GetComponentInChildren<engine::render::ParticleSystem>()) {
                ps->Play(); // with its children
            }
        }
    }
    if (release_) {
        StopSequence(release_);
    }
    release_ = StartSequence(ReleaseAfter(launch.lifetime));
}

glm::vec3 BrokenBodyPiece::centreOfMass() const {
    return transform().TransformPoint(localCentre_);
}

engine::Task BrokenBodyPiece::ReleaseAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // This sequence is about to end, so its id is dropped and a later Launch does not try to stop
    // it.
    release_ = {};
    ReleaseFx();
    PoolsManager::ReleaseObject(&gameObject());
}

void BrokenBodyPiece::ReleaseFx() {
    // The effect goes back to its own pool rather than being parked inside the piece; one that
    // was taken elsewhere meanwhile is left alone.
    engine::GameObject* fx = fx_.Get();
    // The handle is emptied before the release, so a second call, such as the one from OnRelease
    // after the timer has run, finds nothing to give back.
    fx_.Reset();
    if (fx != nullptr && fx->parent() == &gameObject()) {
        PoolsManager::ReleaseObject(fx);
    }
}

void BrokenBodyPiece::OnRelease() {
    release_ = {};
    ReleaseFx();
}

} // namespace horde
