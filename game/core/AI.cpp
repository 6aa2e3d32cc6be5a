#include "game/core/AI.h"

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Character.h"
#include "game/core/TeamHandler.h"
#include "game/core/TeamMaterialRenderer.h"

namespace horde {

AI* AI::Create(engine::Scene& scene, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<TeamHandler>();
    auto* c = go->AddComponent<Character>();
    c->skinContainer = scene.CreateObject("Skin", go);
    // A plain body in the colour of its team, so allies read as allies.
    engine::GameObject* body = scene.CreateObject("Body", go);
    // Half of the 1.8 given to MakeCapsule; change the two together.
    body->transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    body->AddComponent<engine::render::MeshRenderer>(engine::render::MakeCapsule(0.3f, 1.8f),
                                                     engine::render::MakeMaterial("AIBody"));
    body->AddComponent<TeamMaterialRenderer>();
    return go->AddComponent<AI>();
}

void AI::Awake() {
    if (character == nullptr) {
        character = GetComponent<Character>();
    }
    if (character == nullptr) {
        return;
    }
    subs_ +=
        character->onSetup.Subscribe([this] { engine::Log::Debug("AI " + gameObject().name() + " Setup"); });
    subs_ += character->onGo.Subscribe([this] { engine::Log::Debug("AI " + gameObject().name() + " Go"); });
}

} // namespace horde
