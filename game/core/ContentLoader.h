#pragma once
// Loads the run's configuration from a content folder:
//
//   core.json          the CoreDef (progression, levels, waves embedded)
//   goals/<name>.json  one goal asset each: {"type": "GoalTimer" | "GoalKillCount" | "GoalWaveEnd", ...}
//   sections/...       object templates (every folder of progression.sectionDirs, recursively);
//                      each template whose root carries a Section is a section named by its id
//   ambiances.json     the AmbiancesDef (optional: no ambiance without it)
//   items/...          items, loot tables and equipment (optional; see ItemCatalog.h)
//   zombies/...        the zombie templates (ZombieContent.h); waves may name only these
//   weapons/...        the weapon models, bullets, casings and grenades (CombatContent.h)
//
// Names in core.json refer to these files by stem. Every problem is reported (file and JSON
// path), not just the first; the result is usable only when `errors` stayed empty. Loading ends
// with the conformance checks (conformance/ContentConformance.h): every name the code looks up
// in the content must resolve.
//
//   engine::data::LoadErrors errors;
//   auto content = LoadGameContent("content", errors);
#include "engine/audio/SoundManifest.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Record.h"
#include "engine/data/Template.h"
#include "game/core/CoreDef.h"
#include "game/core/goals/GoalBase.h"
#include "game/items/ItemCatalog.h"
#include "game/level/AmbianceDef.h"
#include "game/level/LevelComponents.h"
#include "game/level/SectionDef.h"
#include "game/zombies/ZombieContent.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace horde {

class CombatContent;

struct GameContent {
    GameContent();
    ~GameContent();

    CoreDef core;
    AmbiancesDef ambiances;
    std::map<std::string, std::unique_ptr<GoalBase>> goals;
    // The component types templates may name, the meshes they share, and the templates.
    engine::data::ComponentRegistry registry;
    LevelAssets assets;
    std::unique_ptr<engine::data::TemplateLibrary> templates;
    std::map<std::string, std::unique_ptr<SectionDef>> sections;
    ZombieLibrary zombies;
    // Items, loot tables and equipment (items/, optional), also named by templates through `records`.
    std::unique_ptr<ItemCatalog> items;
    engine::data::RecordCatalog records;
    // Weapon models and combat templates (weapons/, optional); never null after loading.
    std::unique_ptr<CombatContent> combat;
    // The sounds of audio/sounds.json; nullopt when the folder ships none.
    std::optional<engine::audio::SoundManifest> sounds;

    GoalBase* FindGoal(const std::string& name) const;
    const SectionDef* FindSection(const std::string& name) const;
};

// Never null; check `errors`.
std::unique_ptr<GameContent> LoadGameContent(const std::string& dir, engine::data::LoadErrors& errors);

// Loads one goal asset from its JSON; null (with errors) for an unknown or missing type.
std::unique_ptr<GoalBase> LoadGoal(const engine::data::Json& j, const std::string& file,
                                   engine::data::LoadErrors& errors);

// Fills the resolved pointers of `core` from the assets of `content`; unknown names are errors
// reported against `file`. Also checks the rules that loading alone cannot see (levels with
// waves, a goal for every wave, sections to build from).
void ResolveContent(GameContent& content, const std::string& file, engine::data::LoadErrors& errors);

// Checks a section's teams: indices from 0 without gaps and enough positions for each team.
void ValidateSection(const SectionDef& section, const std::string& file, engine::data::LoadErrors& errors);

} // namespace horde
