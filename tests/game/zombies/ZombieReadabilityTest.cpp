// Each zombie kind stands out in every ambiance: seen from 5, 15 and 30 m, its shaded colour
// differs enough from the floor it walks on and from the fog behind it. The shading is the lit
// shader's (hemisphere ambient and the sun), averaged over the sides a player sees, through
// the ambiance's linear fog.
#include "game/zombies/ZombieBuilder.h"
#include "game/zombies/ZombieContent.h"
#include "game/zombies/ZombieLook.h"

#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace horde {
namespace {

struct Lighting {
    glm::vec3 sky, equator, ground, sun, sunDir; // sunDir: where the light travels
    glm::vec3 fog;
    float fogStart = 0.0f, fogEnd = 1.0f;
    glm::vec3 floor;
    float zombieBrightness = 1.0f;
    glm::vec3 zombieEmission{0.0f};

    glm::vec3 Light(const glm::vec3& n) const {
        const glm::vec3 amb = n.y >= 0.0f ? glm::mix(equator, sky, n.y) : glm::mix(equator, ground, -n.y);
        return amb + sun * std::max(glm::dot(n, -sunDir), 0.0f);
    }
    glm::vec3 Fogged(const glm::vec3& c, float distance) const {
        const float f = std::clamp((distance - fogStart) / std::max(fogEnd - fogStart, 1e-3f), 0.0f, 1.0f);
        return glm::mix(c, fog, f);
    }
};

glm::vec3 Vec3(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Lighting LightingOf(const nlohmann::json& a) {
    Lighting l;
    l.sky = Vec3(a["skyColor"]);
    l.equator = Vec3(a["equatorColor"]);
    l.ground = Vec3(a["groundColor"]);
    l.sun = Vec3(a["dirLightColor"]) * a["dirLightIntensity"].get<float>();
    l.sunDir = glm::quat(glm::radians(Vec3(a["dirLightRotation"]))) * glm::vec3(0.0f, 0.0f, 1.0f);
    l.fog = Vec3(a["fogColor"]);
    l.fogStart = a["fogDistance"]["start"].get<float>();
    l.fogEnd = a["fogDistance"]["end"].get<float>();
    l.zombieBrightness = a.value("zombieBrightness", 1.0f);
    if (a.contains("zombieEmission")) {
        l.zombieEmission = Vec3(a["zombieEmission"]);
    }
    for (const auto& c : a["specialColors"]) {
        if (c["id"] == "ground") {
            l.floor = Vec3(c["color"]) * l.Light({0.0f, 1.0f, 0.0f});
        }
    }
    return l;
}

// The zombie's colour as seen from its front (+Z) by a player turned each of four ways to the
// sun: every triangle facing the player, weighted by its area as seen.
glm::vec3 SeenColour(const ZombieLookSet& looks, const Lighting& l) {
    glm::vec3 sum(0.0f);
    float weight = 0.0f;
    for (int heading = 0; heading < 4; ++heading) {
        const glm::quat yaw =
            glm::angleAxis(glm::radians(90.0f * static_cast<float>(heading)), glm::vec3(0, 1, 0));
        for (size_t t = 0; t < looks.tints.size(); ++t) {
            const glm::vec3 tint(looks.tints[t]->color());
            for (const auto& outfit : looks.outfits) {
                for (const auto& mesh : outfit) {
                    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                        const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1],
                                       c = mesh->indices[i + 2];
                        const glm::vec3 cross = glm::cross(mesh->positions[b] - mesh->positions[a],
                                                           mesh->positions[c] - mesh->positions[a]);
                        const float seen = 0.5f * cross.z; // area towards +Z
                        if (seen <= 0.0f) {
                            continue;
                        }
                        const glm::vec3 n = yaw * glm::normalize(cross);
                        const glm::vec3 albedo =
                            tint * glm::vec3(mesh->colors[a] + mesh->colors[b] + mesh->colors[c]) / 3.0f;
                        sum += albedo * l.Light(n) * seen;
                        weight += seen;
                    }
                }
            }
        }
    }
    return weight > 0.0f ? sum / weight * l.zombieBrightness + l.zombieEmission : glm::vec3(0.0f);
}

TEST(ShippedZombieModels, EachKindStandsOutAgainstEachAmbiancesFloorAndFog) {
    engine::data::LoadErrors errors;
    const ZombieLibrary lib = LoadZombieLibrary(HORDE_CONTENT_DIR, errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    std::ifstream in(std::string(HORDE_CONTENT_DIR) + "/ambiances.json");
    const nlohmann::json ambiances = nlohmann::json::parse(in);
    ASSERT_GE(ambiances["ambiances"].size(), 3u);
    // How far apart (RGB distance of what is drawn) a zombie must be in clear air; the fog
    // squeezes every colour towards its own, so the bar falls with the clear share left at a
    // distance, but never below a quarter of it.
    constexpr float kApart = 0.15f;
    for (const auto& a : ambiances["ambiances"]) {
        const Lighting l = LightingOf(a);
        for (const auto& builder : lib.builders) {
            ASSERT_NE(builder->looks(), nullptr);
            const glm::vec3 zombie = SeenColour(*builder->looks(), l);
            for (const float metres : {5.0f, 15.0f, 30.0f}) {
                SCOPED_TRACE(a["name"].get<std::string>() + ", " + builder->def().name + " at " +
                             std::to_string(static_cast<int>(metres)) + " m");
                const glm::vec3 seen = l.Fogged(zombie, metres);
                const float clear =
                    1.0f - std::clamp((metres - l.fogStart) / (l.fogEnd - l.fogStart), 0.0f, 1.0f);
                const float bar = kApart * std::max(clear, 0.25f);
                EXPECT_GE(glm::distance(seen, l.Fogged(l.floor, metres)), bar) << "against the floor";
                EXPECT_GE(glm::distance(seen, l.fog), bar) << "against the fog";
            }
        }
    }
}

} // namespace
} // namespace horde
