#include "game/level/LevelBuilderSingleSections.h"

#include "engine/log/Log.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/level/OptionalElement.h"
#include "game/level/Section.h"
#include "game/toolkit/pooling/PoolsManager.h"

namespace horde {

using VARN::Toolkit::Random;

Section* LevelBuilderSingleSections::CurrentSection() const {
    return current_.Get();
}

Section* LevelBuilderSingleSections::_GenerateLevel(CoreController& core, Random& random) {
    current_.Reset();
    random_ = &random;
    CurrentSectionIndex = 0;
    const CoreDef* def = core.def != nullptr ? core.def : GetCoreDef();
    if (def == nullptr) {
        engine::Log::Error("GenerateLevel: the core controller has no configuration.");
        currentLevelTemplates.clear();
        return nullptr;
    }
    currentLevelTemplates =
        LevelGenerator::GenerateLevel(*def, core.CurrentLevelIdx(), core.waveIdx, random, &debugForcedLevel,
                                      previousSectionsToRemove ? &*previousSectionsToRemove : nullptr);
    if (currentLevelTemplates.empty()) {
        engine::Log::Error("GenerateLevel: no section available for level " +
                           std::to_string(core.CurrentLevelIdx()) + ".");
        return nullptr;
    }
    return CreateSection(0);
}

Section* LevelBuilderSingleSections::CreateSection(int index) {
    const SectionDef* def = currentLevelTemplates[static_cast<size_t>(index)];
    Section* s = def ? Section::Build(scene(), dynamicCont.Get(), *def) : nullptr;
    if (s == nullptr) {
        return nullptr;
    }
    current_ = s->handle<Section>();
    // Spawn positions are gathered before the optional elements hide anything, so a start point
    // inside a hidden element is still used.
    s->Setup();
    s->transform().SetPosition(glm::vec3(0.0f));
    if (random_ != nullptr) {
        OptionalElement::CheckChildrenAppearance(s->gameObject(), *random_);
    }
    // The scenery is decided: what never moves is drawn merged, one draw per material.
    engine::render::StaticBatch::Build(s->gameObject());
    return s;
}

bool LevelBuilderSingleSections::NextSection() {
    if (CurrentSectionIndex >= static_cast<int>(currentLevelTemplates.size()) - 1) {
        return false;
    }
    ++CurrentSectionIndex;
    if (Section* old = current_.Get()) {
        VARN::Toolkit::Pooling::PoolsManager::ReleaseAllPooledChildren(&old->gameObject());
        scene().Destroy(&old->gameObject());
    }
    current_.Reset();
    CreateSection(CurrentSectionIndex);
    return true;
}

} // namespace horde
