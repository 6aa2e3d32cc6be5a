#pragma once
// What every level builder offers the core controller and the displays.
//
//   builder->PrepareNewLevel();                        // only when the level index changes
//   builder->GenerateLevel(core, dynamicCont, random); // at every warm-up
//   builder->CurrentSection();  builder->NextSection();
//
// `debugForcedLevel`, when not empty, replaces the drawn middle of the next generated level
// (the initial and final sections still surround it) and is emptied by that generation.
#include "game/core/CoreBehaviour.h"
#include "game/level/LevelGenerator.h"
#include "game/toolkit/random/Random.h"

#include <optional>

namespace horde {

class CoreController;
class Section;

class LevelBuilderBase : public CoreBehaviour {
public:
    // The live section instance; null before a generation or after a failed one.
    virtual Section* CurrentSection() const = 0;
    // Moves to the next section of the level; false (nothing changed) when there is none.
    virtual bool NextSection() = 0;
    // Remembers the sections of the level just played so that the next level avoids them, when
    // the progression asks for it; otherwise forgets any avoid list.
    virtual void PrepareNewLevel();

    // Draws and builds the level of core.CurrentLevelIdx() under `dynamicCont`; returns the
    // first section, or null (with an error) when nothing could be built.
    Section* GenerateLevel(CoreController& core, engine::GameObject* dynamicCont,
                           VARN::Toolkit::Random& random);

    SectionList debugForcedLevel;
    // The templates of the current level in playing order, initial and final included.
    const SectionList& CurrentLevelTemplates() const { return currentLevelTemplates; }
    // Null: nothing is avoided.
    const std::optional<SectionList>& PreviousSectionsToRemove() const { return previousSectionsToRemove; }
    engine::GameObject* dynamicContainer() const { return dynamicCont.Get(); }

protected:
    virtual Section* _GenerateLevel(CoreController& core, VARN::Toolkit::Random& random) = 0;

    engine::Handle<engine::GameObject> dynamicCont;
    SectionList currentLevelTemplates;
    std::optional<SectionList> previousSectionsToRemove;
};

} // namespace horde
