#include "game/level/LevelBuilderSingleSections.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/level/Section.h"
#include "game/toolkit/random/RandomExtensions.h"

#include <algorithm>

namespace horde {

using VARN::Toolkit::Random;

Section* LevelBuilderSingleSections::CurrentSection() const {
    return current_.Get();
}

void LevelBuilderSingleSections::PrepareNewLevel() {
    const CoreDef* def = GetCoreDef();
    if (def != nullptr && def->progression.removePreviousSectionsForNextGame) {
        avoid_ = used_;
    } else {
        avoid_.clear();
    }
}

const SectionDef* LevelBuilderSingleSections::PickAvoiding(const std::vector<const SectionDef*>& candidates,
                                                           Random& random) const {
    std::vector<const SectionDef*> fresh;
    for (const SectionDef* s : candidates) {
        if (s && std::find(avoid_.begin(), avoid_.end(), s) == avoid_.end()) {
            fresh.push_back(s);
        }
    }
    const auto& from = fresh.empty() ? candidates : fresh;
    if (from.empty()) {
        return nullptr;
    }
    return VARN::Toolkit::RandomExtensions::ListElem(random, from);
}

namespace {
std::vector<const SectionDef*> WithDifficulty(const std::vector<const SectionDef*>& pool, int difficulty) {
    std::vector<const SectionDef*> out;
    for (const SectionDef* s : pool) {
        if (s && s->difficulty == difficulty) {
            out.push_back(s);
        }
    }
    if (out.empty() && !pool.empty()) {
        engine::Log::Warning("No section of difficulty " + std::to_string(difficulty) +
                             "; using another difficulty.");
        return pool;
    }
    return out;
}
} // namespace

const SectionDef* LevelBuilderSingleSections::Choose(CoreController& core, Random& random) const {
    const LevelDef& level = core.CurrentLevelDef();
    const ProgressionDef& prog = core.def->progression;
    const WaveDef* wave0 = level.waves.empty() ? nullptr : &level.waves.front();
    if (wave0 && wave0->forcedSectionDef) {
        return wave0->forcedSectionDef;
    }
    if (wave0 && !wave0->randomDiffPool.empty() && !level.sectionPoolDefs.empty()) {
        const int d = VARN::Toolkit::RandomPoolUtils::DrawElementFromPool(random, wave0->randomDiffPool);
        return PickAvoiding(WithDifficulty(level.sectionPoolDefs, d), random);
    }
    if (!level.forcedSectionDefs.empty()) {
        return level.forcedSectionDefs.front();
    }
    if (!prog.sectionDefs.empty()) {
        if (!level.randomDiffPool.empty()) {
            const int d = VARN::Toolkit::RandomPoolUtils::DrawElementFromPool(random, level.randomDiffPool);
            return PickAvoiding(WithDifficulty(prog.sectionDefs, d), random);
        }
        return PickAvoiding(prog.sectionDefs, random);
    }
    return prog.initialSectionDef;
}

Section* LevelBuilderSingleSections::GenerateLevel(CoreController& core, engine::GameObject* parent,
                                                   Random& random) {
    current_.Reset();
    if (core.def == nullptr) {
        engine::Log::Error("GenerateLevel: the core controller has no configuration.");
        return nullptr;
    }
    const SectionDef* chosen = Choose(core, random);
    if (chosen == nullptr) {
        engine::Log::Error("GenerateLevel: no section available for level " +
                           std::to_string(core.CurrentLevelIdx()) + ".");
        return nullptr;
    }
    used_.assign(1, chosen);
    Section* s = Section::Build(scene(), parent, *chosen);
    current_ = s->handle<Section>();
    return s;
}

} // namespace horde
