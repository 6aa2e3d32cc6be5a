#include "game/core/ContentLoader.h"

#include "game/core/conformance/ContentConformance.h"
#include "game/items/ItemComponents.h"
#include "game/level/SectionTemplates.h"
#include "game/player/weapons/CombatContent.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace horde {

namespace fs = std::filesystem;
using engine::data::Json;
using engine::data::LoadErrors;

// The template library is handed the registry and the address of `records`, both members of this
// object, so the content has to stay where it was built; that is why it is passed around behind a
// unique_ptr.
GameContent::GameContent() : items(std::make_unique<ItemCatalog>()) {
    RegisterLevelComponents(registry, assets);
    RegisterItemComponents(registry);
    templates = std::make_unique<engine::data::TemplateLibrary>(registry, &records);
}

// Defined here because the header only forward-declares CombatContent, and destroying its
// unique_ptr needs the complete type.
GameContent::~GameContent() = default;

GoalBase* GameContent::FindGoal(const std::string& name) const {
    auto it = goals.find(name);
    return it == goals.end() ? nullptr : it->second.get();
}

const SectionDef* GameContent::FindSection(const std::string& name) const {
    auto it = sections.find(name);
    return it == sections.end() ? nullptr : it->second.get();
}

namespace {

// The goal is returned even when some of its fields failed to load; the error list is what tells
// the caller.
template <class G>
std::unique_ptr<GoalBase> LoadGoalAs(const Json& j, const std::string& file, LoadErrors& errors) {
    auto goal = std::make_unique<G>();
    engine::data::LoadInto(j, *goal, file, errors);
    return goal;
}

// The JSON files of a folder, sorted by name so that loading order never depends on the disk.
std::vector<fs::path> JsonFiles(const fs::path& dir, LoadErrors& errors, bool required) {
    std::vector<fs::path> out;
    std::error_code ec;
    // A missing optional folder gives an empty list and no error.
    if (!fs::is_directory(dir, ec)) {
        if (required) {
            errors.push_back({dir.string(), "", "folder not found"});
        }
        return out;
    }
    // The error_code overloads report failures through `ec` instead of throwing. If listing breaks
    // off midway, the files found so far are still returned, along with an error.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") {
            out.push_back(it->path());
        }
    }
    if (ec) {
        errors.push_back({dir.string(), "", "cannot list folder: " + ec.message()});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Looks names up in the loaded content. An empty name means "none" and gives null silently, while
// an unknown name gives null and an error, so a caller that must tell the two apart has to look at
// the name itself.
struct Resolver {
    GameContent& content;
    const std::string& file;
    LoadErrors& errors;

    const SectionDef* Section(const std::string& name, const std::string& path) {
        if (name.empty()) {
            return nullptr;
        }
        const SectionDef* s = content.FindSection(name);
        if (s == nullptr) {
            errors.push_back({file, path, "unknown section \"" + name + "\""});
        }
        return s;
    }
    GoalBase* Goal(const std::string& name, const std::string& path) {
        if (name.empty()) {
            return nullptr;
        }
        GoalBase* g = content.FindGoal(name);
        if (g == nullptr) {
            errors.push_back({file, path, "unknown goal \"" + name + "\""});
        }
        return g;
    }
    // Unknown names are left out, so the result may be shorter than the input: with "A", "X", "B"
    // and no section "X", it holds A and B, and the error path ends in "/1", the position in the
    // input list.
    std::vector<const SectionDef*> Sections(const std::vector<std::string>& names, const std::string& path) {
        std::vector<const SectionDef*> out;
        for (size_t i = 0; i < names.size(); ++i) {
            if (const SectionDef* s = Section(names[i], path + "/" + std::to_string(i))) {
                out.push_back(s);
            }
        }
        return out;
    }
};

} // namespace

std::unique_ptr<GoalBase> LoadGoal(const Json& j, const std::string& file, LoadErrors& errors) {
    if (!j.is_object()) {
        errors.push_back({file, "", "expected an object"});
        return nullptr;
    }
    auto it = j.find("type");
    if (it == j.end() || !it->is_string()) {
        errors.push_back({file, "/type", "expected a goal type (GoalTimer, GoalKillCount or GoalWaveEnd)"});
        return nullptr;
    }
    const std::string type = it->get<std::string>();
    // "type" only selects the class, so it is removed from a copy and the record loader sees just
    // the goal's own fields.
    Json fields = j;
    fields.erase("type");
    if (type == "GoalTimer") {
        return LoadGoalAs<GoalTimer>(fields, file, errors);
    }
    if (type == "GoalKillCount") {
        return LoadGoalAs<GoalKillCount>(fields, file, errors);
    }
    if (type == "GoalWaveEnd") {
        return LoadGoalAs<GoalWaveEnd>(fields, file, errors);
    }
    errors.push_back({file, "/type", "unknown goal type \"" + type + "\""});
    return nullptr;
}

void ValidateSection(const SectionDef& section, const std::string& file, LoadErrors& errors) {
    // Stars are fractions of what a flawless run scores: a threshold above 1 (or not a number)
    // could never be lit.
    for (size_t i = 0; i < section.starsRatios.size(); ++i) {
        const float r = section.starsRatios[i];
        if (!std::isfinite(r) || r > 1.0f) {
            errors.push_back({file, "/starsRatios/" + std::to_string(i),
                              "a stars threshold must be a fraction of the maximum score, at most 1: " +
                                  std::to_string(r) + " can never be met"});
        }
    }
    std::vector<int> perTeam;
    for (size_t i = 0; i < section.spawnPositions.size(); ++i) {
        const int t = section.spawnPositions[i].teamIdx;
        if (t < 0) {
            errors.push_back(
                {file, "/spawnPositions/" + std::to_string(i) + "/teamIdx", "negative team index"});
            continue;
        }
        if (t >= static_cast<int>(perTeam.size())) {
            perTeam.resize(static_cast<size_t>(t) + 1, 0);
        }
        ++perTeam[static_cast<size_t>(t)];
    }
    for (size_t t = 0; t < perTeam.size(); ++t) {
        if (perTeam[t] == 0) {
            errors.push_back({file, "/spawnPositions",
                              "no spawn position for team " + std::to_string(t) +
                                  " (team indices must run from 0 without gaps)"});
        }
    }
    const size_t teams = std::max<size_t>(section.teamsSize.size(), 1);
    for (size_t t = 0; t < teams; ++t) {
        int needed = t < section.teamsSize.size() ? section.teamsSize[t] : 0;
        if (t == 0) {
            needed = std::max(needed, 1);
        }
        const int have = t < perTeam.size() ? perTeam[t] : 0;
        if (have < needed) {
            errors.push_back(
                {file, section.teamsSize.empty() ? "/spawnPositions" : "/teamsSize/" + std::to_string(t),
                 "team " + std::to_string(t) + " needs " + std::to_string(needed) +
                     " spawn positions but the section has " + std::to_string(have)});
        }
    }
}

namespace {

// The scoring values: points and multipliers that could only break the score are refused.
void ValidateScore(const ScoreDef& score, const std::string& file, LoadErrors& errors) {
    const std::pair<const char*, float> values[] = {{"defaultKillPoints", score.defaultKillPoints},
                                                    {"headshotBonus", score.headshotBonus},
                                                    {"dismemberBonus", score.dismemberBonus},
                                                    {"comboStep", score.comboStep}};
    for (const auto& [name, value] : values) {
        if (!std::isfinite(value) || value < 0.0f) {
            errors.push_back({file, std::string("/score/") + name, "must be a finite number, 0 or more"});
        }
    }
    if (!std::isfinite(score.comboMaxMultiplier) || score.comboMaxMultiplier < 1.0f) {
        errors.push_back({file, "/score/comboMaxMultiplier", "must be a finite multiplier of at least 1"});
    }
}

} // namespace

void ResolveContent(GameContent& content, const std::string& file, LoadErrors& errors) {
    Resolver r{content, file, errors};
    ValidateScore(content.core.score, file, errors);
    ProgressionDef& prog = content.core.progression;
    prog.initialSectionDef = r.Section(prog.initialSection, "/progression/initialSection");
    prog.finalSectionDef = r.Section(prog.finalSection, "/progression/finalSection");
    prog.sectionDefs = r.Sections(prog.sections, "/progression/sections");
    prog.goalAssets.clear();
    for (size_t i = 0; i < prog.goals.size(); ++i) {
        if (GoalBase* g = r.Goal(prog.goals[i], "/progression/goals/" + std::to_string(i))) {
            prog.goalAssets.push_back(g);
        }
    }
    if (prog.levels.empty()) {
        errors.push_back({file, "/progression/levels", "the progression needs at least one level"});
    }
    for (size_t li = 0; li < prog.levels.size(); ++li) {
        LevelDef& level = prog.levels[li];
        const std::string lp = "/progression/levels/" + std::to_string(li);
        level.sectionPoolDefs = r.Sections(level.sectionPool, lp + "/sectionPool");
        level.forcedSectionDefs = r.Sections(level.forcedSections, lp + "/forcedSections");
        if (level.waves.empty()) {
            errors.push_back({file, lp + "/waves", "a level needs at least one wave"});
        }
        bool anySection = prog.initialSectionDef || !prog.sectionDefs.empty() ||
                          !level.forcedSectionDefs.empty() || !level.sectionPoolDefs.empty();
        for (size_t wi = 0; wi < level.waves.size(); ++wi) {
            WaveDef& wave = level.waves[wi];
            const std::string wp = lp + "/waves/" + std::to_string(wi);
            wave.forcedSectionDef = r.Section(wave.forcedSection, wp + "/forcedSection");
            wave.forcedGoalAsset = r.Goal(wave.forcedGoal, wp + "/forcedGoal");
            if (wave.forcedGoal.empty() && prog.goals.empty()) {
                errors.push_back(
                    {file, wp + "/forcedGoal", "the wave forces no goal and /progression/goals is empty"});
            }
            for (size_t zi = 0; content.zombies.loaded && zi < wave.zombies.size(); ++zi) {
                if (!content.zombies.Has(wave.zombies[zi].zombieTemplate)) {
                    errors.push_back({file, wp + "/zombies/" + std::to_string(zi) + "/zombieTemplate",
                                      "unknown zombie template \"" + wave.zombies[zi].zombieTemplate + "\""});
                }
            }
            if (wi == 0 && (wave.forcedSectionDef || !wave.forcedSection.empty())) {
                anySection = true;
            }
        }
        if (!anySection) {
            errors.push_back({file, lp, "no section to build this level from"});
        } else if (level.forcedSectionDefs.empty() && !prog.initialSectionDef && !prog.finalSectionDef &&
                   level.sectionCount <= 0 &&
                   (level.waves.empty() ||
                    (level.waves[0].forcedSection.empty() && level.waves[0].randomDiffPool.empty()))) {
            errors.push_back(
                {file, lp + "/sectionCount", "the level draws no section: sectionCount must be at least 1"});
        }
    }
}

std::unique_ptr<GameContent> LoadGameContent(const std::string& dir, LoadErrors& errors) {
    auto content = std::make_unique<GameContent>();
    const fs::path root(dir);

    for (const fs::path& p : JsonFiles(root / "goals", errors, false)) {
        if (auto j = engine::data::ReadJsonFile(p.string(), errors)) {
            if (auto goal = LoadGoal(*j, p.string(), errors)) {
                goal->name = p.stem().string();
                content->goals[goal->name] = std::move(goal);
            }
        }
    }
    const std::string coreFile = (root / "core.json").string();
    auto coreJson = engine::data::ReadJsonFile(coreFile, errors);
    if (coreJson) {
        engine::data::LoadInto(*coreJson, content->core, coreFile, errors);
    }
    // Items before the templates: chests and pickups name loot tables and items.
    std::error_code itemsEc;
    if (fs::is_directory(root / "items", itemsEc)) {
        content->items = LoadItemCatalog(dir, errors);
        content->items->RegisterRecords(content->records);
    }
    content->assets.SetModelFolder((root / "models").string());
    // Section templates: a missing folder is reported, since sections are needed to play.
    for (const std::string& folder : content->core.progression.sectionDirs) {
        std::error_code ec;
        if (fs::is_directory(root / folder, ec)) {
            content->templates->LoadFolder(root / folder, errors);
        } else {
            errors.push_back({(root / folder).string(), "", "folder not found"});
        }
    }
    content->sections = DescribeSectionTemplates(*content->templates, errors);
    for (const std::string& e : content->assets.models().errors()) {
        errors.push_back({content->assets.models().folder(), "", e});
    }
    const fs::path ambFile = root / "ambiances.json";
    std::error_code ec;
    if (fs::exists(ambFile, ec)) {
        if (auto j = engine::data::ReadJsonFile(ambFile.string(), errors)) {
            engine::data::LoadInto(*j, content->ambiances, ambFile.string(), errors);
        }
    }
    content->zombies = LoadZombieLibrary(dir, errors);
    content->combat = LoadCombatContent(dir, errors);
    content->sounds = engine::audio::LoadSoundManifest(dir, errors);
    if (coreJson) {
        ResolveContent(*content, coreFile, errors);
        CheckContent(*content, dir, errors);
    }
    return content;
}

} // namespace horde
