#pragma once
// Plays a level one section at a time at the world origin: the core controller's builder.
//
//   builder->GenerateLevel(core, cont, rng);   // draws the list, builds its first section
//   builder->NextSection();                     // replaces it with the next one; false at the end
//
// Building a section: instantiate its template under the dynamic container, gather its spawn
// positions, move it to the origin (rotation kept), then decide its optional elements with the
// generator of the generation, so the same seed gives the same scenery. A section that cannot
// be built logs an error and leaves no current section.
#include "engine/scene/Handle.h"
#include "game/level/LevelBuilderBase.h"

namespace horde {

class LevelBuilderSingleSections : public LevelBuilderBase {
public:
    Section* CurrentSection() const override;
    bool NextSection() override;

    int CurrentSectionIndex = 0;

protected:
    Section* _GenerateLevel(CoreController& core, VARN::Toolkit::Random& random) override;

private:
    Section* CreateSection(int index);

    VARN::Toolkit::Random* random_ = nullptr; // the core's generator, which outlives the builder's use
    engine::Handle<Section> current_;
};

} // namespace horde
