#pragma once
// The ground the zombie benchmarks stand on: a floor, the pools, the shipped zombie templates
// and a camera at `cameraAt`, which is returned.
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieTemplates.h"

inline engine::render::Camera* BuildZombieStage(engine::Scene& scene, glm::vec3 cameraAt) {
    horde::RegisterZombieLayers();
    engine::GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {200, 1, 200}});
    scene.CreateObject("Pools")->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
    auto* templates = scene.CreateObject("Templates")->AddComponent<horde::ZombieTemplates>();
    engine::data::LoadErrors errors;
    horde::RegisterZombieTemplates(horde::LoadZombieLibrary(HORDE_CONTENT_DIR, errors), *templates);
    engine::GameObject* cam = scene.CreateObject("Camera");
    cam->transform().SetPosition(cameraAt);
    return cam->AddComponent<engine::render::Camera>();
}
