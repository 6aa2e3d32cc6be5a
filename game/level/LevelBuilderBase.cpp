#include "game/level/LevelBuilderBase.h"

#include "engine/scene/GameObject.h"

namespace horde {

void LevelBuilderBase::PrepareNewLevel() {
    const CoreDef* def = GetCoreDef();
    if (def != nullptr && def->progression.removePreviousSectionsForNextGame) {
        previousSectionsToRemove = currentLevelTemplates;
    } else {
        previousSectionsToRemove.reset();
    }
}

Section* LevelBuilderBase::GenerateLevel(CoreController& core, engine::GameObject* cont,
                                         VARN::Toolkit::Random& random) {
    dynamicCont = cont ? cont->handle() : engine::Handle<engine::GameObject>{};
    Section* s = _GenerateLevel(core, random);
    debugForcedLevel.clear();
    return s;
}

} // namespace horde
