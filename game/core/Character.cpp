#include "game/core/Character.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/TeamController.h"
#include "game/core/TeamHandler.h"
#include "game/meta/CharacterSkin.h"
#include "game/meta/skins/CharacterSkinTemplates.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <vector>

namespace horde {

// A null character is ignored, but a repeated one is stored again, since nothing here looks for
// duplicates.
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

// Without a handler the character counts as team 0, and its skin is chosen for that team.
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
    onSkinChanged.Invoke(skin);
    if (skinContainer == nullptr) {
        return;
    }
    using VARN::Toolkit::Pooling::PoolsManager;
    // Releasing moves pooled skins out of the container: walk a copy of its children.
    const auto children = skinContainer->children();
    const std::vector<engine::GameObject*> old(children.begin(), children.end());
    for (engine::GameObject* child : old) {
        if (!child->destroyed()) {
            PoolsManager::ReleaseObject(child);
        }
    }
    currentSkin_.Reset();
    const std::string* templateName = skin.GetSkinForTeam(TeamIdx());
    if (templateName == nullptr) {
        return;
    }
    const auto& tpl = CharacterSkinTemplates::Of(scene()).For(*templateName);
    auto* cs = PoolsManager::InstantiateTemplate<CharacterSkin>(scene(), tpl, skinContainer, glm::vec3(0.0f),
                                                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (cs == nullptr) {
        return; // the pools logged why
    }
    cs->Setup(&skin);
    currentSkin_ = cs->handle<CharacterSkin>();
}

void Character::Go() {
    Started = true;
    onGo.Invoke();
}

} // namespace horde
