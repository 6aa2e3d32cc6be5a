#include "game/core/Character.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/TeamController.h"
#include "game/core/TeamHandler.h"
#include "game/meta/CharacterSkin.h"

namespace horde {

void TeamController::AddCharacter(Character* c) {
    if (c != nullptr) {
        characters_.push_back(c->handle<Character>());
    }
}

void Character::Awake() {
    if (teamHandler == nullptr) {
        teamHandler = GetComponent<TeamHandler>();
    }
}

int Character::TeamIdx() const {
    return teamHandler ? teamHandler->TeamIdx() : 0;
}

void Character::Setup(const PlayerSkinDef* forceSkin) {
    if (forceSkin != nullptr) {
        UpdateSkin(*forceSkin);
    } else if (defaultSkin != nullptr) {
        UpdateSkin(*defaultSkin);
    }
    onSetup.Invoke();
}

void Character::UpdateSkin(const PlayerSkinDef& skin) {
    if (skinContainer == nullptr) {
        return;
    }
    for (engine::GameObject* child : skinContainer->children()) {
        scene().Destroy(child);
    }
    currentSkin_.Reset();
    const std::string* templateName = skin.GetSkinForTeam(TeamIdx());
    if (templateName == nullptr) {
        return;
    }
    engine::GameObject* go = scene().CreateObject(*templateName, skinContainer);
    go->transform().SetLocalPosition(glm::vec3(0.0f));
    go->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* cs = go->AddComponent<CharacterSkin>();
    cs->Setup(&skin);
    currentSkin_ = cs->handle<CharacterSkin>();
}

void Character::Go() {
    Started = true;
    onGo.Invoke();
}

} // namespace horde
