// The shipped content resolves every name the code looks up; a copy with one broken name of each
// kind gives one error for each, naming the file and the JSON path.
#include "game/core/conformance/ContentConformance.h"

#include "game/core/ContentLoader.h"
#include "game/testing/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace horde {
namespace {

using engine::data::Json;
namespace fs = std::filesystem;

TEST(ContentConformance, TheShippedContentResolvesEveryName) {
    engine::data::LoadErrors errors;
    auto content = LoadGameContent(HORDE_CONTENT_DIR, errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    // Every piece the checks read is there, so the pass above checked something.
    const CheckedContent checked(*content, HORDE_CONTENT_DIR);
    EXPECT_NE(checked.arms.controller, nullptr);
    EXPECT_NE(checked.body.controller, nullptr);
    EXPECT_NE(checked.zombies.controller, nullptr);
    ASSERT_TRUE(checked.sprites.has_value());
    EXPECT_FALSE(checked.sprites->empty());
    EXPECT_EQ(checked.locales.size(), 2u);
    ASSERT_NE(checked.ui, nullptr);
    EXPECT_NE(checked.ui->Find("ui_root"), nullptr);
    EXPECT_TRUE(checked.tuto.has_value());
    EXPECT_EQ(checked.items.size(), 4u);
}

struct Break {
    std::string file; // edited, relative to the content folder
    std::function<void(Json&)> edit;
    std::string errorFile; // where the error points
    std::string path;
    std::string says;
};

// The element of a JSON array whose `key` is `value` (a null one when none is).
Json& Named(Json& array, const char* key, const char* value) {
    for (Json& e : array) {
        if (e[key] == value) {
            return e;
        }
    }
    static Json none;
    ADD_FAILURE() << "no " << key << " " << value;
    return none;
}
void EraseNamed(Json& array, const char* key, const char* value) {
    for (size_t i = 0; i < array.size(); ++i) {
        if (array[i][key] == value) {
            array.erase(i);
            return;
        }
    }
    ADD_FAILURE() << "no " << key << " " << value;
}

void Edit(const std::string& dir, const Break& b) {
    const std::string file = dir + "/" + b.file;
    Json j = Json::parse(test::ReadAll(file));
    b.edit(j);
    test::WriteAll(file, j.dump(1));
}

TEST(ContentConformance, OneBrokenNamePerKindGivesOneErrorEachWithFileAndPath) {
    test::TempFolder copy;
    fs::copy(HORDE_CONTENT_DIR, copy.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::vector<Break> breaks{
        // What the player sets and receives on its arms rig.
        {"player/arms.json",
         [](Json& j) { Named(j["parameters"], "name", "GrenadeWeight")["name"] = "GrenadeWeigth"; },
         "player/arms.json", "/parameters", "\"GrenadeWeight\""},
        {"player/arms.json", [](Json& j) { j["clips"][1]["events"][0]["function"] = "PlayFootstepSounds"; },
         "player/arms.json", "/clips/1/events/0/function", "no receiver"},
        // What the weapons play on their own animator, and a weapon without one.
        {"anim/weapon.json", [](Json& j) { EraseNamed(j["layers"][0]["states"], "name", "FireOut"); },
         "anim/weapon.json", "/layers", "\"FireOut\""},
        {"weapons/templates/pistol.json",
         [](Json& j) { EraseNamed(j["root"]["components"], "type", "Animator"); },
         "weapons/templates/pistol.json", "/root/components", "no Animator"},
        // What a zombie sets.
        {"zombies/zombie_animator.json",
         [](Json& j) { Named(j["parameters"], "name", "HitMirror")["name"] = "HitMirrored"; },
         "zombies/zombie_animator.json", "/parameters", "\"HitMirror\""},
        // Templates: what a pickup gives, an item's pickup, a pickup the crosshair cannot find, the chest.
        {"sections/pickups/pickup_rifle.json",
         [](Json& j) { j["root"]["components"][0]["fields"]["itemTemplate"] = "rifel"; },
         "sections/pickups/pickup_rifle.json", "/root/components/0/fields/itemTemplate", "\"rifel\""},
        {"items/weapons.json", [](Json& j) { j[1]["lootObject"] = "pickup_rifel"; }, "items/weapons.json",
         "/1/lootObject", "\"pickup_rifel\""},
        {"sections/pickups/pickup_grenade.json", [](Json& j) { j["root"]["components"].erase(1); },
         "sections/pickups/pickup_grenade.json", "/root/components", "crosshair"},
        {"core.json", [](Json& j) { j["endWaveChestTemplate"] = "Chests"; }, "core.json",
         "/endWaveChestTemplate", "\"Chests\""},
        // A sprite and a locale key.
        {"items/activables.json", [](Json& j) { j[0]["icon"] = "icon_grenadr"; }, "items/activables.json",
         "/0/icon", "sprites/icon_grenadr.png"},
        {"ui/aimed_loot.json",
         [](Json& j) { j["root"]["children"][1]["children"][0]["components"][2]["fields"]["key"] = "taek"; },
         "ui/aimed_loot.json", "/root/children/1/children/0/components/2/fields/key", "en.json, fr.json"},
        // Waves: no spawn flow, a zone filter no section passes, a goal the wave cannot meet.
        {"core.json",
         [](Json& j) {
             j["progression"]["defaultFlowType"] = "None";
             j["progression"]["levels"][1]["waves"][0]["forcedFlowType"] = "None";
         },
         "core.json", "/progression/defaultFlowType", "1/0"},
        {"core.json",
         [](Json& j) {
             j["progression"]["levels"][1]["waves"][1]["forcedSpawnConfig"]["requiredZoneId"] = "nowhere";
         },
         "core.json", "/progression/levels/1/waves/1/forcedSpawnConfig/requiredZoneId", "\"nowhere\""},
        {"goals/tuto_kills.json", [](Json& j) { j["countTarget"] = 100; }, "core.json",
         "/progression/levels/0/waves/0/forcedGoal", "100 kills"},
        {"zombies/runner.json", [](Json& j) { j["sfxZombieMoans"][0] = "zombie_moan_runer"; },
         "zombies/runner.json", "/sfxZombieMoans/0", "\"zombie_moan_runer\""},
        {"audio/sounds.json", [](Json& j) { EraseNamed(j["sounds"], "name", "wave_start"); },
         "audio/sounds.json", "/sounds", "\"wave_start\""},
        {"audio/sounds.json", [](Json& j) { EraseNamed(j["sounds"], "name", "music_night_yard"); },
         "ambiances.json", "/ambiances/1/name", "\"music_night_yard\""},
    };
    for (const Break& b : breaks) {
        Edit(copy.path(), b);
    }
    engine::data::LoadErrors errors;
    LoadGameContent(copy.path(), errors);
    std::string all;
    for (const auto& e : errors) {
        all += e.ToString() + "\n";
    }
    for (const Break& b : breaks) {
        const std::string file = (fs::path(copy.path()) / b.errorFile).string();
        int found = 0;
        for (const auto& e : errors) {
            if (e.file == file && e.path == b.path && e.message.find(b.says) != std::string::npos) {
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << b.errorFile << ":" << b.path << " (" << b.says << ")\n" << all;
    }
    EXPECT_EQ(errors.size(), breaks.size()) << all;
}

} // namespace
} // namespace horde
