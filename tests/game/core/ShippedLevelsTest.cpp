// The shipped levels against the shipped arenas: a wave whose spawn settings find no zone in the
// arena it is played in spawns nothing, and its kill goal then never completes. The loader
// checks names; this checks that every wave of every level can spawn in every arena the level
// may start in (the zone filter finds a zone, and part of that zone lies within the settings'
// distances from a start position).
#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "game/core/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace horde {
namespace {

namespace fs = std::filesystem;
using engine::data::Json;

struct Zone {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    std::string id;
    std::string type = "Default";
};

struct Arena {
    std::string name;
    int difficulty = 0;
    std::vector<Zone> zones;
    std::vector<glm::vec3> starts; // team 0
};

glm::vec3 Vec(const Json& j, glm::vec3 fallback) {
    if (!j.is_array() || j.size() != 3) {
        return fallback;
    }
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Zones and starts are direct children of the section root in the shipped arenas; nested
// ones are found too, offset by their parents (rotations are not used there).
void Walk(const Json& node, glm::vec3 offset, Arena& arena) {
    const glm::vec3 at = offset + Vec(node.value("position", Json()), glm::vec3(0.0f));
    Zone zone;
    bool isZone = false;
    for (const Json& c : node.value("components", Json::array())) {
        const std::string type = c.value("type", "");
        const Json fields = c.value("fields", Json::object());
        if (type == "Section") {
            arena.difficulty = fields.value("difficulty", 0);
        } else if (type == "ZombieSpawnZone") {
            isZone = true;
            zone.id = fields.value("zoneId", "");
            zone.type = fields.value("type", "Default");
        } else if (type == "BoxCollider") {
            zone.size = Vec(fields.value("size", Json()), glm::vec3(1.0f));
        } else if (type == "SpawnPos" && fields.value("teamIdx", 0) == 0) {
            arena.starts.push_back(at);
        }
    }
    if (isZone) {
        zone.center = at;
        arena.zones.push_back(zone);
    }
    for (const Json& child : node.value("children", Json::array())) {
        Walk(child, at, arena);
    }
}

std::vector<Arena> LoadArenas(const std::vector<std::string>& names) {
    std::vector<Arena> arenas;
    for (const std::string& name : names) {
        engine::data::LoadErrors errors;
        auto j = engine::data::ReadJsonFile(std::string(HORDE_CONTENT_DIR) + "/sections/" + name + ".json",
                                            errors);
        if (!j || !j->contains("root")) {
            continue; // a section kept elsewhere: the loader reports it
        }
        Arena a;
        a.name = name;
        Walk((*j)["root"], glm::vec3(0.0f), a);
        arenas.push_back(a);
    }
    return arenas;
}

// Nearest and farthest distances from `p` to the zone's box, at the box's own height as the
// selectors sample it.
std::pair<float, float> DistanceRange(const Zone& z, glm::vec3 p) {
    const glm::vec3 lo = z.center - 0.5f * z.size, hi = z.center + 0.5f * z.size;
    const glm::vec3 q(p.x, z.center.y, p.z);
    const glm::vec3 nearest = glm::clamp(q, lo, hi);
    glm::vec3 farthest;
    for (int i = 0; i < 3; ++i) {
        farthest[i] = std::abs(q[i] - lo[i]) > std::abs(q[i] - hi[i]) ? lo[i] : hi[i];
    }
    return {glm::distance(nearest, q), glm::distance(farthest, q)};
}

bool Passes(const Zone& z, const ZombieSpawnConfig& c) {
    switch (c.filterType) {
    case ZoneSelectionFilterType::All:
        return true;
    case ZoneSelectionFilterType::ByType:
        return z.type == std::string(engine::data::EnumName(c.requiredZoneType));
    case ZoneSelectionFilterType::ByCustomId:
        return z.id == c.requiredZoneId;
    }
    return false;
}

TEST(ShippedLevelsTest, EveryWaveCanSpawnInEveryArenaItsLevelMayStartIn) {
    engine::data::LoadErrors errors;
    engine::LogCapture quiet;
    auto content = LoadGameContent(HORDE_CONTENT_DIR, errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    const ProgressionDef& prog = content->core.progression;
    const std::vector<Arena> arenas = LoadArenas(prog.sections);
    ASSERT_FALSE(arenas.empty());
    for (size_t li = 0; li < prog.levels.size(); ++li) {
        const LevelDef& level = prog.levels[li];
        std::set<int> tiers;
        for (const auto& e : level.randomDiffPool) {
            tiers.insert(e.element);
        }
        std::vector<std::string> firstSections;
        if (!level.forcedSections.empty()) {
            firstSections.push_back(level.forcedSections.front());
        } else {
            for (const Arena& a : arenas) {
                if (tiers.count(a.difficulty) != 0) {
                    firstSections.push_back(a.name);
                }
            }
        }
        for (size_t wi = 0; wi < level.waves.size(); ++wi) {
            const WaveDef& wave = level.waves[wi];
            const ZombieSpawnConfig& config =
                wave.forcedSpawnConfig ? *wave.forcedSpawnConfig : prog.defaultSpawnConfig;
            const std::vector<std::string> where =
                wave.forcedSection.empty() ? firstSections : std::vector<std::string>{wave.forcedSection};
            for (const Arena& a : arenas) {
                if (std::find(where.begin(), where.end(), a.name) == where.end()) {
                    continue;
                }
                bool reachable = false;
                for (const Zone& z : a.zones) {
                    for (const glm::vec3& s : a.starts) {
                        const auto [nearest, farthest] = DistanceRange(z, s);
                        reachable |= Passes(z, config) && nearest <= config.maxDistanceFromPlayer &&
                                     farthest >= config.minDistanceFromPlayer;
                    }
                }
                EXPECT_TRUE(reachable) << "level " << li << " wave " << wi << " (" << SpawnConfigLabel(config)
                                       << ") finds no zone within reach of a start in " << a.name;
            }
        }
    }
}

} // namespace
} // namespace horde
