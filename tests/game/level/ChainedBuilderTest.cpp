// The chained builder: sections placed end to end, lifted above their lowest exit, mirrored
// when that fits, retried when they overlap, and the last-resort level.
#include "game/core/CoreFixture.h"
#include "game/level/LevelBuilderMultipleSections.h"
#include "game/level/Section.h"
#include "game/level/SectionTemplates.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

using engine::LogLevel;
using engine::data::Json;

// A section whose exit is at `exit` (local) and with one avoid volume of radius 1 at `volume`.
Json Chained(const std::string& id, glm::vec3 exit, glm::vec3 volume, bool canMirror, bool start = false) {
    // The lines below patch this skeleton by position: component 1 is BuildInfo, child 0 is End
    // and child 1 is Volume, so reordering the text breaks them. Under Starts, A is active and B
    // is not, which lets a test check that inactive start positions are left out.
    Json j = Json::parse(R"({"root": {
        "components": [{"type": "Section"},
                       {"type": "BuildInfo", "fields": {"endPosition": "End", "avoidIntersections": ["Volume"]}}],
        "children": [{"name": "End"}, {"name": "Volume", "scale": [1, 2, 1], "components": [{"type": "SectionsBuilderAvoidIntersection"}]},
                     {"name": "Starts", "children": [{"name": "A", "components": [{"type": "SpawnPos"}]},
                                                    {"name": "B", "active": false}]}]}})");
    j["id"] = id;
    j["root"]["name"] = id;
    j["root"]["components"][1]["fields"]["canMirror"] = canMirror;
    j["root"]["children"][0]["position"] = {exit.x, exit.y, exit.z};
    j["root"]["children"][1]["position"] = {volume.x, volume.y, volume.z};
    if (start) {
        j["root"]["components"].push_back(
            {{"type", "StartSection"}, {"fields", {{"startPositions", "Starts"}, {"section", "."}}}});
    }
    return j;
}

// Add and Forced fill the content first, then Prepare builds the game from it, and only then can
// Generate run.
struct ChainedWorld : CoreWorld {
    // Registers the template under its id, then derives the section description from it, so both
    // lookups know the same id. Load errors become test failures.
    void Add(const Json& j) {
        engine::data::LoadErrors errors;
        content.templates->AddJson(j, j["id"].get<std::string>() + ".json", errors);
        content.templates->Validate(errors);
        const std::string id = j["id"];
        content.sections[id] = DescribeSectionTemplate(*content.templates->Find(id), *content.templates);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
    }
    // Each call appends a level, so the first call defines level 0 and the second level 1.
    LevelDef& Forced(std::vector<std::string> names) {
        LevelDef& l = AddLevel({"t1"});
        l.forcedSections = std::move(names);
        return l;
    }
    void Prepare() {
        // The levels made by Forced name this timer, so it has to exist before Build.
        AddTimer("t1", 1.0f);
        Build();
        chained = scene.CreateObject("Chained", game.root)->AddComponent<LevelBuilderMultipleSections>();
    }
    Section* Generate(long long level) {
        core->Warmup(level); // sets the level index the builder reads
        return chained->GenerateLevel(*core, game.dynamicCont, core->random());
    }
    LevelBuilderMultipleSections* chained = nullptr;
};

TEST(ChainedBuilder, SectionsFollowEachExitAndTheRootLiftsTheLowestExitToZero) {
    // Exits add up along the chain: heights 0, then -2, then -2 - 3 = -5. The root is lifted by 5
    // to bring the lowest to 0, which puts b at height 5, c at 5 - 2 = 3 and the final exit at 0,
    // 30 units ahead.
    ChainedWorld t;
    t.Add(Chained("a", {0, 0, 10}, {0, 0, 5}, false, true));
    t.Add(Chained("b", {0, -2, 10}, {0, 0, 5}, false));
    t.Add(Chained("c", {0, -3, 10}, {0, 0, 5}, false));
    t.Forced({"a", "b", "c"});
    t.Prepare();
    ASSERT_NE(t.Generate(0), nullptr);
    const auto sections = t.chained->SectionInstances();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_FLOAT_EQ(t.chained->root()->transform().position().y, 5.0f);
    EXPECT_EQ(sections[1]->transform().position(), glm::vec3(0, 5, 10)) << "b starts at a's exit";
    EXPECT_EQ(sections[2]->transform().position(), glm::vec3(0, 3, 20));
    EXPECT_EQ(t.chained->GetEndPosition(), glm::vec3(0, 0, 30));
    EXPECT_EQ(t.chained->attempts(), 1);

    const auto starts = t.chained->GetStartPositions();
    ASSERT_EQ(starts.size(), 1u) << "active descendants only";
    EXPECT_EQ(starts[0]->gameObject().name(), "A");

    EXPECT_EQ(t.chained->CurrentSection(), sections[0]);
    EXPECT_TRUE(t.chained->NextSection());
    EXPECT_TRUE(t.chained->NextSection());
    // At the last section NextSection returns false and stays there.
    EXPECT_FALSE(t.chained->NextSection());
    EXPECT_EQ(t.chained->CurrentSection(), sections[2]);
}

TEST(ChainedBuilder, AMirroredSectionThatOverlapsIsRetriedUnmirrored) {
    for (uint64_t seed = 1; seed < 12; ++seed) {
        ChainedWorld t;
        // a's volume sits left of the junction; b's sits right of it unless b is mirrored.
        t.Add(Chained("a", {0, 0, 0}, {-3, 0, 0}, false));
        // Since a's exit is at the origin, b starts there too. Mirroring would move b's volume
        // from x = 3 to x = -3, right onto a's, so only the unmirrored placement fits.
        t.Add(Chained("b", {0, 0, 10}, {3, 0, 0}, true));
        t.Forced({"a", "b"});
        t.Prepare();
        t.Generate(0);
        ASSERT_EQ(t.chained->SectionInstances().size(), 2u);
        EXPECT_EQ(t.chained->SectionInstances()[1]->transform().localScale().x, 1.0f);
        // Trying b again without the mirror belongs to the same attempt and does not restart the
        // layout.
        EXPECT_EQ(t.chained->attempts(), 1);
    }
}

TEST(ChainedBuilder, AfterTwelveOverlappingLayoutsLevelZeroIsBuilt) {
    ChainedWorld t;
    t.Add(Chained("safe", {0, 0, 10}, {0, 0, 5}, false));
    // Two of these in a row start at the same point with their volumes on top of each other, so no
    // layout of level 1 can succeed.
    t.Add(Chained("stuck", {0, 0, 0}, {0, 0, 0}, false)); // its exit is its own start
    t.Forced({"safe"});
    t.Forced({"stuck", "stuck"});
    t.content.core.progression.removePreviousSectionsForNextGame = true;
    t.Prepare();
    t.Generate(0);
    t.chained->PrepareNewLevel();
    ASSERT_TRUE(t.chained->PreviousSectionsToRemove().has_value());
    Section* first = t.Generate(1);
    // Twelve failed layouts plus the one that builds level 0 instead.
    EXPECT_EQ(t.chained->attempts(), 13);
    EXPECT_EQ(t.log.Count(LogLevel::Error, "Could not create a correct level for level1 ; forcing level 1"),
              1);
    EXPECT_FALSE(t.chained->PreviousSectionsToRemove().has_value()) << "forgotten from the 9th attempt on";
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "safe");
    // A frame passes before counting, so roots whose removal waits for the frame are not counted.
    t.scene.Frame(1.0 / 60.0);
    int roots = 0;
    for (engine::GameObject* c : t.game.dynamicCont->children()) {
        roots += c->name() == "level root";
    }
    EXPECT_EQ(roots, 1) << "failed layouts leave nothing behind";
}

TEST(ChainedBuilder, AHelperPlacesTheExitBetweenItsMarkers) {
    engine::Scene scene;
    engine::GameObject* section = scene.CreateObject("Section");
    engine::GameObject* l = scene.CreateObject("L", section);
    engine::GameObject* r = scene.CreateObject("R", section);
    engine::GameObject* end = scene.CreateObject("End", section);
    l->transform().SetLocalPosition({-2, 0, 10});
    r->transform().SetLocalPosition({2, 1, 10});
    section->SetActive(false);
    auto* h = section->AddComponent<HelperEnd>();
    h->left.target = l->handle();
    h->right.target = r->handle();
    h->endPosition.target = end->handle();
    h->Place();
    // The midpoint of (-2, 0, 10) and (2, 1, 10). For the direction, right - left is (4, 1, 0),
    // and crossed with up it gives (0, 0, 4): the height difference lifts the exit but does not
    // tilt it.
    EXPECT_EQ(end->transform().position(), glm::vec3(0, 0.5f, 10));
    EXPECT_NEAR(glm::dot(end->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f)
        << "looks along (right - left) x up";
    // Mirroring swaps the markers' sides in the world, L to x = 2 and R to x = -2, so the midpoint
    // must stay at 0.
    section->transform().SetLocalScale({-1, 1, 1});
    h->Place();
    EXPECT_NEAR(end->transform().position().x, 0.0f, 1e-5f);
}

} // namespace
} // namespace horde::test
