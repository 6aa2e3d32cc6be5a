// Sections built from templates by the single-section builder: the catalogue entry read from a
// template, placement, spawn positions, zombie wiring, section changes, forced debug levels,
// optional scenery by seed, reward chests, and the shipped content.
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "game/core/CoreFixture.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/level/OptionalElement.h"
#include "game/level/Section.h"
#include "game/level/SectionTemplates.h"
#include "game/level/SpawnPos.h"
#include "game/player/Player.h"
#include "game/player/PlayerServices.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <set>
#include <unistd.h>

namespace horde::test {
namespace {

using engine::LogLevel;
using engine::data::Json;

// A section template: root at (5, 0, 5) turned 90 degrees, two player starts (one inside an
// optional element), one start under an inactive node, the zombie registry and spawner, and an
// optional group of three crates of which two are shown.
Json SectionJson(const std::string& id, int difficulty) {
    // References such as "Zombies" and "Crates/A" are paths of child names from the root, so a
    // renamed child must be renamed in them too. ShownCrates also looks up "Crates" by name.
    Json j = Json::parse(R"({
      "root": {"name": "ID", "position": [5, 0, 5], "rotation": [0, 90, 0],
        "components": [{"type": "Section", "fields": {"difficulty": 0, "gameMode": "SURVIVOR",
          "teamsSize": [1], "starsRatios": [0.2, 0.5, 0.8], "zController": "Zombies", "zSpawner": "Zombies"}}],
        "children": [
          {"name": "Start", "position": [0, 0, -4], "components": [{"type": "SpawnPos"}]},
          {"name": "Hidden", "active": false, "children": [
            {"name": "Start", "components": [{"type": "SpawnPos"}]}]},
          {"name": "Crates", "components": [{"type": "OptionalElement", "fields": {
              "instancePool": [{"element": "Crates/A"}, {"element": "Crates/B"}, {"element": "Crates/C"}],
              "countToChoosePool": [{"element": 2}]}}],
            "children": [{"name": "A", "children": [{"name": "Start", "components": [{"type": "SpawnPos"}]}]},
                         {"name": "B"}, {"name": "C"}]},
          {"name": "Zombies", "components": [{"type": "ZombiesController"}, {"type": "ZombiesSpawner"}]}
        ]}})");
    j["root"]["name"] = id;
    // Relies on the Section being the first component of the root.
    j["root"]["components"][0]["fields"]["difficulty"] = difficulty;
    return j;
}

// A world whose sections are templates.
struct TemplateWorld : CoreWorld {
    // The order counts: the template must be in the library before it can be described, and the
    // catalogue entry is made from that description. Last, the id goes on the progression's list,
    // which makes the section available to the level draw.
    void AddTemplateSection(const std::string& id, int difficulty = 0) {
        engine::data::LoadErrors errors;
        Json j = SectionJson(id, difficulty);
        j["id"] = id;
        content.templates->AddJson(j, id + ".json", errors);
        EXPECT_TRUE(errors.empty()) << errors.front().ToString();
        content.sections[id] = DescribeSectionTemplate(*content.templates->Find(id), *content.templates);
        content.core.progression.sections.push_back(id);
    }
    LevelBuilderSingleSections& builder() { return *game.levelBuilder; }
    // Needs a current section, so call it after a warm-up. Names come in child order, so equal
    // choices give equal vectors.
    std::vector<std::string> ShownCrates() {
        std::vector<std::string> out;
        engine::GameObject* crates = core->CurrentSection()->gameObject().Find("Crates");
        for (engine::GameObject* c : crates->children()) {
            if (c->activeSelf()) {
                out.push_back(c->name());
            }
        }
        return out;
    }
};

TEST(SectionTemplates, TheCatalogueEntryComesFromTheTemplate) {
    TemplateWorld t;
    t.AddTemplateSection("yard", 2);
    // No scene and no instance is built here; the entry is read from the template alone.
    const SectionDef& def = *t.content.sections.at("yard");
    EXPECT_EQ(def.name, "yard");
    EXPECT_EQ(def.difficulty, 2);
    EXPECT_EQ(def.gameMode, GameMode::SURVIVOR);
    EXPECT_EQ(def.starsRatios, (std::vector<float>{0.2f, 0.5f, 0.8f}));
    // The template has three starts. The one inside crate A counts although the crate may end up
    // hidden, because optional elements are decided only once an instance is built.
    EXPECT_EQ(def.spawnPositions.size(), 2u) << "the start under the inactive node is not counted";
    EXPECT_EQ(def.sectionTemplate, t.content.templates->Find("yard"));
}

TEST(SectionTemplates, TheBuilderPlacesTheInstanceAndWiresItsZombies) {
    TemplateWorld t;
    t.AddTemplateSection("yard");
    // Names the timer that is added on the next line.
    t.AddLevel({"t1"});
    t.AddTimer("t1", 1.0f);
    t.Build();
    t.core->Warmup(0);
    Section* s = t.core->CurrentSection();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "yard");
    // The instance points at the catalogue entry itself and not at a copy, so the two can be
    // compared by address.
    EXPECT_EQ(s->def, t.content.sections.at("yard").get());
    // The template's root stands at (5, 0, 5); the builder drops that offset but leaves the turn
    // of 90 degrees alone.
    EXPECT_EQ(s->transform().position(), glm::vec3(0.0f)) << "moved to the origin";
    EXPECT_NEAR(s->transform().eulerDegrees().y, 90.0f, 1e-3f) << "rotation kept";
    EXPECT_EQ(&t.core->CurrentSection()->gameObject(), &s->gameObject());
    ASSERT_NE(t.core->zombiesController(), nullptr);
    // The core's controller is the one that zController of the Section refers to by path.
    EXPECT_EQ(&t.core->zombiesController()->gameObject(), s->gameObject().Find("Zombies"));
    EXPECT_NE(t.core->zombiesSpawner(), nullptr);
    EXPECT_EQ(s->SpawnPositions().size(), 2u)
        << "gathered before the optional elements, so a start inside a hidden crate still counts";
    EXPECT_EQ(t.ShownCrates().size(), 2u);
    EXPECT_NE(t.core->CurrentPlayer(), nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

TEST(SectionTemplates, TheSameSeedGivesTheSameScenery) {
    // Builds a whole new world for each seed, so that nothing but the seed can carry over into the
    // choice of crates.
    auto scenery = [](uint64_t seed) {
        TemplateWorld t;
        t.AddTemplateSection("yard");
        t.Build(seed);
        t.core->Warmup(0);
        return t.ShownCrates();
    };
    const auto first = scenery(11);
    EXPECT_EQ(scenery(11), first);
    std::set<std::vector<std::string>> seen;
    for (uint64_t seed = 1; seed < 30; ++seed) {
        seen.insert(scenery(seed));
    }
    // Two out of three crates gives AB, AC and BC; 29 seeds are enough to meet each of them.
    EXPECT_EQ(seen.size(), 3u) << "every pair of the three crates comes up";
}

TEST(SectionTemplates, BadSectionsAreReportedAtLoad) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"no start for team 0",
         R"({"root": {"components": [{"type": "Section"}],
              "children": [{"components": [{"type": "SpawnPos", "fields": {"teamIdx": 1}}]}]}})",
         "no spawn position for team 0"},
        {"too few starts for its teams",
         R"({"root": {"components": [{"type": "Section", "fields": {"teamsSize": [3]}}],
              "children": [{"components": [{"type": "SpawnPos"}]}]}})",
         "team 0 needs 3 spawn positions but the section has 1"},
        {"a field the Section does not have",
         R"({"root": {"components": [{"type": "Section", "fields": {"difficulti": 1}}]}})", "unknown field"},
        {"a reference to a missing object",
         R"({"root": {"components": [{"type": "Section", "fields": {"zController": "Nowhere"}}]}})",
         "no object at \"Nowhere\""},
    };
    for (const Case& c : cases) {
        // Fresh content and a fresh error list for every case, so a message from one can't satisfy
        // the next.
        GameContent content;
        engine::data::LoadErrors errors;
        // Loading, validating and describing all write to the same list. The test doesn't say
        // which step must notice the fault, only that one of them does.
        content.templates->AddJson(Json::parse(c.json), "bad.json", errors);
        content.templates->Validate(errors);
        DescribeSectionTemplates(*content.templates, errors);
        bool found = false;
        for (const auto& e : errors) {
            // Looks for a part of the text among all errors, because a template may raise others
            // as well: the one with the misspelt field, for example, has no spawn position either.
            found = found || e.ToString().find(c.error) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.name;
    }
}

TEST(SectionTemplates, NextSectionReplacesTheInstanceUntilTheLast) {
    TemplateWorld t;
    t.AddTemplateSection("a");
    t.AddTemplateSection("b");
    t.AddTemplateSection("c");
    // AddLevel returns the level itself, so the count is changed in place before Build.
    t.AddLevel({"t1"}).sectionCount = 3;
    t.AddTimer("t1", 1.0f);
    t.Build();
    t.core->Warmup(0);
    LevelBuilderSingleSections& b = t.builder();
    ASSERT_EQ(b.CurrentLevelTemplates().size(), 3u);
    // Warm-up has already built the section at index 0, so the loop starts with the change to
    // index 1.
    for (int i = 1; i < 3; ++i) {
        // A handle and not a pointer, since the section it names is expected to be gone when it is
        // read again.
        const engine::Handle<Section> before = b.CurrentSection()->handle<Section>();
        ASSERT_TRUE(b.NextSection());
        EXPECT_EQ(b.CurrentSectionIndex, i);
        EXPECT_EQ(b.CurrentSection()->def, b.CurrentLevelTemplates()[static_cast<size_t>(i)]);
        // The old instance is looked for only after a frame, which leaves room for its destruction
        // to be carried out at the frame and not inside NextSection.
        t.scene.Frame(1.0 / 60.0);
        EXPECT_EQ(before.Get(), nullptr) << "the previous instance is destroyed";
    }
    Section* last = b.CurrentSection();
    // At the last section the call returns false and changes nothing: index and instance stay as
    // they were.
    EXPECT_FALSE(b.NextSection());
    EXPECT_EQ(b.CurrentSectionIndex, 2);
    EXPECT_EQ(b.CurrentSection(), last) << "the last section stays alive";
}

TEST(SectionTemplates, ADebugForcedLevelServesOneGeneration) {
    TemplateWorld t;
    t.AddTemplateSection("a");
    // Difficulty 1 keeps b out of the normal draw of this level, so b can only come from the
    // forced list.
    t.AddTemplateSection("b", 1);
    t.AddLevel({"t1"}).sectionCount = 1;
    t.AddTimer("t1", 1.0f);
    t.Build();
    const SectionDef* b = t.content.sections.at("b").get();
    // Two entries against a sectionCount of 1 show that the forced list also sets the length.
    t.builder().debugForcedLevel = {b, b};
    t.core->Warmup(0);
    EXPECT_EQ(t.builder().CurrentLevelTemplates(), (SectionList{b, b}));
    // The generation empties the list, which is why the second warm-up goes back to drawing.
    EXPECT_TRUE(t.builder().debugForcedLevel.empty());
    t.core->Warmup(0);
    EXPECT_EQ(t.builder().CurrentLevelTemplates(), (SectionList{t.content.sections.at("a").get()}))
        << "difficulty 0 is drawn again";
}

TEST(SectionTemplates, AMissingForcedSectionIsALoadError) {
    TemplateWorld t;
    t.AddTemplateSection("a");
    // Only the second entry is unknown, so the error path has to end in index 1.
    t.AddLevel({"t1"}).forcedSections = {"a", "nope"};
    t.content.core.progression.levels.back().waves[0].forcedSection = "gone";
    t.AddTimer("t1", 1.0f);
    engine::data::LoadErrors errors;
    // Called directly, because the test needs just the list of errors and no running world.
    ResolveContent(t.content, "core.json", errors);
    std::vector<std::string> messages;
    for (const auto& e : errors) {
        messages.push_back(e.path + ": " + e.message);
    }
    // The match is exact apart from the order: an extra error, say for the valid "a", would fail
    // it too.
    EXPECT_THAT(messages, ::testing::UnorderedElementsAre(
                              "/progression/levels/0/forcedSections/1: unknown section \"nope\"",
                              "/progression/levels/0/waves/0/forcedSection: unknown section \"gone\""));
}

TEST(SectionTemplates, AWarmupWithNoSectionStopsWithAnError) {
    CoreWorld t;
    t.AddSection("s", GameMode::KILLALL, {1}, {1});
    t.Build();
    // Emptied after Build, so the world itself is set up normally and the shortage first shows
    // during the warm-up.
    t.content.core.progression.sectionDefs.clear(); // no section left to draw
    t.core->Warmup(0);
    EXPECT_EQ(t.core->CurrentSection(), nullptr);
    // The warm-up stops before a player is made, not just before the section.
    EXPECT_EQ(t.core->CurrentPlayer(), nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error, "Warm-up stopped: no section was built."), 1);
}

// Inheriting the world lets a test use its members directly; the framework makes a new fixture
// object, and so a new world, for each test.
class ChestPlacement : public ::testing::Test, public TemplateWorld {};

TEST_F(ChestPlacement, ChestsStandOnAnArcInFrontOfThePlayerFacingHim) {
    AddTemplateSection("yard");
    Build();
    core->Warmup(0);
    Player* player = core->CurrentPlayer();
    // A position away from the origin, a height of 2 and a turn of 30 degrees make sure that the
    // chests follow the player and not the axes of the world.
    player->transform().SetPositionAndRotation({1, 2, 3},
                                               glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 p = player->transform().position();
    Section* s = core->CurrentSection();
    s->spawnDistance = 4.0f;

    struct Case {
        int count;
        std::vector<float> angles;
    };
    // Angles are relative to where the player faces. Neighbours are 22.5 degrees apart and the row
    // is centred, so three chests stand at world angles of 7.5, 30 and 52.5 degrees.
    for (const Case& c : {Case{1, {0.0f}}, Case{3, {-22.5f, 0.0f, 22.5f}}}) {
        std::vector<Chest*> chests = s->TrySpawnChestNearPlayer("Chest", player, 0, c.count);
        ASSERT_EQ(chests.size(), static_cast<size_t>(c.count));
        for (size_t i = 0; i < chests.size(); ++i) {
            const glm::vec3 at = chests[i]->transform().position();
            const float expected = 30.0f + c.angles[i];
            // A yaw of 0 looks along +Z, so sine gives the x part and cosine the z part.
            const glm::vec3 dir{std::sin(glm::radians(expected)), 0.0f, std::cos(glm::radians(expected))};
            EXPECT_NEAR(glm::distance(at, p + dir * 4.0f), 0.0f, 1e-4f) << c.count << " chests, #" << i;
            EXPECT_FLOAT_EQ(at.y, p.y);
            const glm::vec3 toPlayer = glm::normalize(p - at);
            // For unit vectors a dot product of 1 means the same direction. The chest is at the
            // player's height, so facing him needs no tilt.
            EXPECT_NEAR(glm::dot(chests[i]->transform().forward(), toPlayer), 1.0f, 1e-4f)
                << "faces the player";
            EXPECT_TRUE(chests[i]->IsOpen());
            EXPECT_EQ(chests[i]->transform().parent(), &s->transform()) << "belongs to the section";
        }
    }
    // With a chest template in the section's library, chests are built from it.
    engine::data::LoadErrors errors;
    // Added only now, so the chests above were made while the library had no template named
    // "Chest". The MeshRenderer serves as the mark of a chest built from this template.
    content.templates->AddJson(Json::parse(R"({"id": "Chest", "root": {"name": "Chest",
        "components": [{"type": "Chest"}, {"type": "MeshRenderer", "fields": {"mesh": "Box"}}]}})"),
                               "Chest.json", errors);
    std::vector<Chest*> built = s->TrySpawnChestNearPlayer("Chest", player, 1, 2);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_NE(built[0]->gameObject().GetComponent<engine::render::MeshRenderer>(), nullptr);
    // The distance rule holds for chests from a template too.
    EXPECT_NEAR(glm::distance(built[0]->transform().position(), p), 4.0f, 1e-4f);

    // A count of 0 gives an empty list and still logs the warning, with 0 of 0 spawned. The text
    // is compared as it stands, so rewording the message means changing this line.
    EXPECT_TRUE(s->TrySpawnChestNearPlayer("Chest", player, 0, 0).empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Seulement 0/0 coffres ont pu être spawné(s)."), 1);
}

TEST(LevelContent, TheShippedContentLoadsAndEveryLevelWarmsUp) {
    engine::data::LoadErrors errors;
    auto content = LoadGameContent(HORDE_CONTENT_DIR, errors);
    for (const auto& e : errors) {
        ADD_FAILURE() << e.ToString();
    }
    std::set<int> difficulties;
    for (const auto& [name, s] : content->sections) {
        EXPECT_NE(s->sectionTemplate, nullptr) << name;
        difficulties.insert(s->difficulty);
    }
    EXPECT_GE(content->sections.size(), 8u);
    EXPECT_EQ(difficulties, (std::set<int>{0, 1, 2}));
    EXPECT_GE(content->ambiances.ambiances.size(), 3u);

    engine::LogCapture log;
    engine::Scene scene;
    GameScene game = BuildGameScene(scene, *content, 3);
    ASSERT_TRUE(AddPlayerServices(scene, game.root, *game.core, HORDE_CONTENT_DIR, errors));
    std::set<std::string> firstSections;
    for (long long level = 0; level < 10; ++level) {
        game.core->Warmup(level);
        ASSERT_NE(game.core->CurrentSection(), nullptr) << "level " << level;
        ASSERT_NE(game.core->CurrentPlayer(), nullptr) << "level " << level;
        EXPECT_NE(game.core->zombiesSpawner(), nullptr) << "level " << level;
        firstSections.insert(game.core->CurrentSection()->gameObject().name());
        // The walls, floors and props are drawn merged, one draw per material.
        engine::GameObject* batch = game.core->CurrentSection()->gameObject().Find("Static batch");
        ASSERT_NE(batch, nullptr) << "level " << level;
        EXPECT_GE(batch->GetComponent<engine::render::StaticBatch>()->sourceCount(), 4u) << "level " << level;
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_GE(firstSections.size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // The authored weapons have no animator of their own (they are optional), which each new
    // weapon reports once.
    EXPECT_EQ(log.Count(LogLevel::Warning), log.Count(LogLevel::Warning, ": animator not found"));
    scene.Clear();
}

TEST(LevelContent, AnAmbianceTextureThatIsMissingIsALoadError) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("horde_textures_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(HORDE_CONTENT_DIR, dir, fs::copy_options::recursive);
    fs::remove(dir / "textures" / "wood.png");
    engine::data::LoadErrors errors;
    LoadGameContent(dir.string(), errors);
    fs::remove_all(dir);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].ToString(), ::testing::HasSubstr("ambiances.json"));
    EXPECT_THAT(errors[0].ToString(), ::testing::HasSubstr("/specialsMatRef/2/materialRef/texture"));
    EXPECT_THAT(errors[0].ToString(), ::testing::HasSubstr("no texture \"wood\" (textures/wood.png)"));
}

} // namespace
} // namespace horde::test
