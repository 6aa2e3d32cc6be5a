// Waves: a spawn flow that spawns, zone filters that a section of the level can pass, goals the
// wave can meet.
#include "game/core/ContentLoader.h"
#include "game/core/conformance/ConformanceChecks.h"
#include "game/zombies/spawning/ZombieSpawnConfig.h"

#include <algorithm>
#include <set>

namespace horde::conformance {

namespace {

std::string WavePath(size_t level, size_t wave) {
    return "/progression/levels/" + std::to_string(level) + "/waves/" + std::to_string(wave);
}

const ZombieSpawnConfig& ConfigOf(const ProgressionDef& prog, const WaveDef& wave) {
    return wave.forcedSpawnConfig ? *wave.forcedSpawnConfig : prog.defaultSpawnConfig;
}

ZombieSpawnFlowType FlowOf(const ProgressionDef& prog, const WaveDef& wave) {
    return wave.forcedFlowType != ZombieSpawnFlowType::None ? wave.forcedFlowType : prog.defaultFlowType;
}

bool Spawns(ZombieSpawnFlowType flow) {
    return flow == ZombieSpawnFlowType::FixedCount || flow == ZombieSpawnFlowType::Continuous;
}

// The zones a section offers the spawner: its template's ZombieSpawnZone components and the
// zones of a code-made entry.
struct Zone {
    std::string id;
    ZombieSpawnZoneType type = ZombieSpawnZoneType::Default;
};
std::vector<Zone> ZonesOf(const SectionDef& section) {
    std::vector<Zone> out;
    for (const SpawnZoneDef& z : section.spawnZones) {
        out.push_back({z.zoneId, z.type});
    }
    if (section.sectionTemplate != nullptr) {
        ForEachComponent(
            *section.sectionTemplate,
            [&](const engine::data::NodeDef&, const engine::data::ComponentDef& c, const std::string&) {
                if (c.type != "ZombieSpawnZone") {
                    return;
                }
                Zone z{StringField(c, "zoneId"), ZombieSpawnZoneType::Default};
                if (auto it = c.fields.find("type"); it != c.fields.end()) {
                    if (it->is_string()) {
                        z.type = engine::data::EnumFromName<ZombieSpawnZoneType>(it->get<std::string>())
                                     .value_or(ZombieSpawnZoneType::Default);
                    } else if (it->is_number_integer()) {
                        z.type = static_cast<ZombieSpawnZoneType>(it->get<int>());
                    }
                }
                out.push_back(z);
            });
    }
    return out;
}

// Every section a level may be built from (the ones it and its waves name, the progression's
// pool, the first and last sections): a zone filter must find a zone in one of them.
std::set<const SectionDef*> SectionsOf(const ProgressionDef& prog, const LevelDef& level) {
    std::set<const SectionDef*> out(prog.sectionDefs.begin(), prog.sectionDefs.end());
    out.insert(level.sectionPoolDefs.begin(), level.sectionPoolDefs.end());
    out.insert(level.forcedSectionDefs.begin(), level.forcedSectionDefs.end());
    for (const WaveDef& w : level.waves) {
        out.insert(w.forcedSectionDef);
    }
    out.insert(prog.initialSectionDef);
    out.insert(prog.finalSectionDef);
    out.erase(nullptr);
    return out;
}

} // namespace

void CheckSpawnFlows(const CheckedContent& content, LoadErrors& errors) {
    const ProgressionDef& prog = content.game.core.progression;
    const std::string file = content.File("core.json");
    // Waves that rely on the default flow are reported together, once, where the default is.
    std::string relying;
    for (size_t li = 0; li < prog.levels.size(); ++li) {
        for (size_t wi = 0; wi < prog.levels[li].waves.size(); ++wi) {
            if (!Spawns(FlowOf(prog, prog.levels[li].waves[wi]))) {
                relying += (relying.empty() ? "" : ", ") + std::to_string(li) + "/" + std::to_string(wi);
            }
        }
    }
    if (!relying.empty()) {
        errors.push_back({file, "/progression/defaultFlowType",
                          "the default spawn flow \"" +
                              std::string(engine::data::EnumName(prog.defaultFlowType)) +
                              "\" spawns nothing (FixedCount or Continuous), and waves (level/wave) " +
                              relying + " force no flow of their own: they could not start"});
    }
}

namespace {

// What a configuration's filter wants, and whether one of `zones` has it; empty when it takes all.
std::string Wanted(const ZombieSpawnConfig& config, const std::vector<Zone>& zones, bool& found) {
    found = true;
    if (config.filterType == ZoneSelectionFilterType::ByCustomId) {
        found = std::any_of(zones.begin(), zones.end(),
                            [&](const Zone& z) { return z.id == config.requiredZoneId; });
        return "zone id \"" + config.requiredZoneId + "\"";
    }
    if (config.filterType == ZoneSelectionFilterType::ByType) {
        found = std::any_of(zones.begin(), zones.end(),
                            [&](const Zone& z) { return z.type == config.requiredZoneType; });
        return "zone type \"" + std::string(engine::data::EnumName(config.requiredZoneType)) + "\"";
    }
    return {};
}

std::string FilterField(const ZombieSpawnConfig& config) {
    return config.filterType == ZoneSelectionFilterType::ByCustomId ? "/requiredZoneId" : "/requiredZoneType";
}

} // namespace

void CheckZoneFilters(const CheckedContent& content, LoadErrors& errors) {
    const ProgressionDef& prog = content.game.core.progression;
    const std::string file = content.File("core.json");
    if (content.game.sections.empty()) {
        return; // a folder without section templates cannot say which zones exist
    }
    const std::string defaultPath = "/progression/defaultSpawnConfig";
    bool defaultUsed = false;
    std::string defaultMisses; // levels whose waves use the default and find no zone for it
    std::string defaultWanted;
    for (size_t li = 0; li < prog.levels.size(); ++li) {
        const LevelDef& level = prog.levels[li];
        std::vector<Zone> zones;
        for (const SectionDef* s : SectionsOf(prog, level)) {
            const std::vector<Zone> more = ZonesOf(*s);
            zones.insert(zones.end(), more.begin(), more.end());
        }
        bool levelUsesDefault = false;
        for (size_t wi = 0; wi < level.waves.size(); ++wi) {
            const WaveDef& wave = level.waves[wi];
            if (!wave.forcedSpawnConfig) {
                levelUsesDefault = true;
                continue;
            }
            const std::string path = WavePath(li, wi) + "/forcedSpawnConfig";
            for (const std::string& problem : ValidateSpawnConfig(*wave.forcedSpawnConfig)) {
                errors.push_back({file, path, problem});
            }
            bool found = true;
            const std::string wanted = Wanted(*wave.forcedSpawnConfig, zones, found);
            if (!found) {
                errors.push_back({file, path + FilterField(*wave.forcedSpawnConfig),
                                  "no section of level " + std::to_string(li) + " has a spawn zone of " +
                                      wanted + ": the wave would spawn nothing"});
            }
        }
        if (levelUsesDefault) {
            defaultUsed = true;
            bool found = true;
            defaultWanted = Wanted(prog.defaultSpawnConfig, zones, found);
            if (!found) {
                defaultMisses += (defaultMisses.empty() ? "" : ", ") + std::to_string(li);
            }
        }
    }
    if (!defaultUsed) {
        return;
    }
    for (const std::string& problem : ValidateSpawnConfig(prog.defaultSpawnConfig)) {
        errors.push_back({file, defaultPath, problem});
    }
    if (!defaultMisses.empty()) {
        errors.push_back(
            {file, defaultPath + FilterField(prog.defaultSpawnConfig),
             "no section of levels " + defaultMisses + " has a spawn zone of " + defaultWanted +
                 ": their waves without a spawn configuration of their own would spawn nothing"});
    }
}

void CheckWaveGoals(const CheckedContent& content, LoadErrors& errors) {
    const ProgressionDef& prog = content.game.core.progression;
    const std::string file = content.File("core.json");
    for (size_t li = 0; li < prog.levels.size(); ++li) {
        for (size_t wi = 0; wi < prog.levels[li].waves.size(); ++wi) {
            const WaveDef& wave = prog.levels[li].waves[wi];
            std::vector<const GoalBase*> goals;
            if (wave.forcedGoalAsset != nullptr) {
                goals.push_back(wave.forcedGoalAsset);
            } else {
                goals.assign(prog.goalAssets.begin(), prog.goalAssets.end());
            }
            const ZombieSpawnConfig& config = ConfigOf(prog, wave);
            const bool fixed = FlowOf(prog, wave) == ZombieSpawnFlowType::FixedCount;
            // A fixed count spawns its burst and then the count; a continuous flow never stops.
            const int most = wave.zombieCount + std::min(wave.zombieCount, std::max(config.initialSpawn, 0));
            bool anyZombie = false;
            for (const ZombieWeight& w : wave.zombies) {
                anyZombie = anyZombie || w.weight > 0.0f;
            }
            for (const GoalBase* g : goals) {
                const auto* kills = dynamic_cast<const GoalKillCount*>(g);
                const bool byKills = kills != nullptr || dynamic_cast<const GoalWaveEnd*>(g) != nullptr;
                const std::string at = WavePath(li, wi) + (wave.forcedGoalAsset ? "/forcedGoal" : "");
                if (byKills && !anyZombie) {
                    errors.push_back(
                        {file, WavePath(li, wi) + "/zombies",
                         "the goal \"" + g->name + "\" counts kills, but the wave spawns no zombie"});
                } else if (kills != nullptr && fixed && kills->countTarget > most) {
                    errors.push_back(
                        {file, at,
                         "the goal \"" + g->name + "\" needs " + std::to_string(kills->countTarget) +
                             " kills, but this fixed-count wave spawns at most " + std::to_string(most)});
                }
            }
        }
    }
}

} // namespace horde::conformance
