#pragma once
// Builds every section of a level at once, chained end to end: each section starts at the
// exit (BuildInfo.endPosition) of the previous one, may be mirrored at random, and a layout
// whose avoid volumes overlap is drawn again.
//
//   builder->GenerateLevel(core, cont, rng);   // up to 12 layouts, then level 0 as a last resort
//   builder->GetStartPositions();              // start points of the first section
//
// All sections live under one "level root" object, lifted so that the lowest exit sits at
// height 0. Sections are set up after their optional elements were decided, so start points
// inside hidden scenery are left out.
#include "engine/scene/Handle.h"
#include "game/level/ChainedSections.h"
#include "game/level/LevelBuilderBase.h"

#include <string>
#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class LevelBuilderMultipleSections : public LevelBuilderBase {
public:
    Section* CurrentSection() const override;
    // Moves the index on while sections remain; sections stay in place.
    bool NextSection() override;

    // Builds `sectionTemplates` under a new "level root" below `cont`; false (root destroyed)
    // when a section overlaps an earlier one.
    bool Build(VARN::Toolkit::Random& random, const SectionList& sectionTemplates, engine::GameObject* cont);
    // True when a volume of `info` overlaps a volume of any placed section.
    static bool IsLastSectionsIntersecting(const std::vector<BuildInfo*>& placed, const BuildInfo& info);

    // Every active transform below the start section's startPositions (itself excluded).
    std::vector<engine::Transform*> GetStartPositions() const;
    // World position of the last section's exit (origin without one).
    glm::vec3 GetEndPosition() const;
    void Setup(engine::GameObject* root);

    // Optional template placed once under the root, from `library`.
    std::string levelContainerTemplate;
    const engine::data::TemplateLibrary* library = nullptr;

    int CurrentSectionIndex = 0;
    engine::GameObject* root() const { return root_.Get(); }
    std::vector<Section*> SectionInstances() const;
    int attempts() const { return attempts_; }

protected:
    Section* _GenerateLevel(CoreController& core, VARN::Toolkit::Random& random) override;

private:
    engine::Handle<StartSection> startSectionInstance_;
    engine::Handle<engine::GameObject> root_;
    std::vector<engine::Handle<Section>> sectionInstances_;
    engine::Handle<engine::GameObject> endTransform_;
    int attempts_ = 0;
};

} // namespace horde
