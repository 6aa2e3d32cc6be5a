#include "game/core/AI.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Character.h"
#include "game/core/TeamHandler.h"

namespace horde {

AI* AI::Create(engine::Scene& scene, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<TeamHandler>();
    auto* c = go->AddComponent<Character>();
    c->skinContainer = scene.CreateObject("Skin", go);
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
        character->onSetup.Subscribe([this] { engine::Log::Info("AI " + gameObject().name() + " Setup"); });
    subs_ += character->onGo.Subscribe([this] { engine::Log::Info("AI " + gameObject().name() + " Go"); });
}

} // namespace horde
