#pragma once
// Builds a level of one section for the core controller.
//
//   builder->PrepareNewLevel();                          // a new level index: remember sections
//   Section* s = builder->GenerateLevel(core, cont, rng);  // null, with an error, when none fits
//
// The section is, in order of precedence: the first wave's forced section; a section of the
// level's pool with a difficulty drawn from the first wave's pool; the level's first forced
// section; a section of the global pool (with a difficulty drawn from the level's pool when it
// has one). Draws avoid the previous level's sections when the progression asks for it and
// another choice exists.
#include "engine/scene/Handle.h"
#include "game/core/CoreBehaviour.h"
#include "game/toolkit/random/Random.h"

#include <vector>

namespace horde {

class CoreController;
class Section;
struct SectionDef;

class LevelBuilderSingleSections : public CoreBehaviour {
public:
    void PrepareNewLevel();
    Section* GenerateLevel(CoreController& core, engine::GameObject* parent, VARN::Toolkit::Random& random);
    // A single-section level has no next section: null.
    Section* NextSection() { return nullptr; }

    Section* CurrentSection() const;
    const std::vector<const SectionDef*>& usedSections() const { return used_; }

private:
    const SectionDef* Choose(CoreController& core, VARN::Toolkit::Random& random) const;
    const SectionDef* PickAvoiding(const std::vector<const SectionDef*>& candidates,
                                   VARN::Toolkit::Random& random) const;

    engine::Handle<Section> current_;
    std::vector<const SectionDef*> used_;
    std::vector<const SectionDef*> avoid_;
};

} // namespace horde
