#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/items/SavedDataTU.h"
#include "game/ui/GameUI.h"
#include "game/ui/meta/UISagaMap.h"
#include "game/ui/meta/UISagaMapButton.h"
#include "game/ui/meta/UISagaMapZone.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace horde {
namespace {

// The player's progress as the map reads it.
class MapLink : public UIAppLink {
public:
    // Both are level indexes from 0. The player's level decides how far the map reaches and which
    // buttons are finished; the selected one is where it centres.
    long long player = 0;
    long long selected = 0;
    std::map<long long, int> stars;
    CoreController* Core() const override { return nullptr; }
    TimeManager* Time() const override { return nullptr; }
    long long PlayerLevel() const override { return player; }
    int64_t BestScore(long long) const override { return 0; }
    void GoCurrentLevel() override {}
    void Go() override {}
    void Quit() override {}
    long long SelectedLevel() const override { return selected; }
    int LevelStars(long long idx) const override {
        // A lookup with find keeps the method const and adds no entry; a level without an entry
        // has 0 stars.
        auto it = stars.find(idx);
        return it == stars.end() ? 0 : it->second;
    }
};

// A zone template 600 wide whose `anchors` button slots sit 100 apart.
engine::data::Json Zone(const std::string& id, int anchors) {
    engine::data::Json slots = engine::data::Json::array();
    engine::data::Json refs = engine::data::Json::array();
    for (int i = 0; i < anchors; ++i) {
        const std::string name = "S" + std::to_string(i);
        // Slot i sits at 50 + 100 * i, so slot 2 is at 250 and the last of five at 450, inside the
        // zone's width of 600.
        slots.push_back({{"name", name},
                         {"components",
                          {{{"type", "RectTransform"},
                            {"fields",
                             {{"anchoredPosition", {50 + 100 * i, 200}},
                              {"anchorMin", {0, 0}},
                              {"anchorMax", {0, 0}}}}}}}});
        // The zone refers to its slots by name and in level order, so the first name here carries
        // the zone's first level.
        refs.push_back(name);
    }
    return {{"id", id},
            {"root",
             {{"name", id},
              {"components",
               {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {600, 400}}}}},
                {{"type", "UISagaMapZone"}, {"fields", {{"buttonsPositions", refs}}}}}},
              {"children", slots}}}};
}

// Transition lasts 0.5 s, far longer than the single frame the tests run between refreshes, so a
// button found finished after that frame did not get there by playing it out.
const char* kButton = R"({ "id": "button", "root": { "name": "Button", "components": [
    { "type": "RectTransform", "fields": { "sizeDelta": [80, 80] } },
    { "type": "UITweenAnimator", "fields": { "states": [
        { "name": "Transition", "duration": 0.5 }, { "name": "Current" }, { "name": "Finished" } ] } },
    { "type": "UISagaMapButton", "fields": { "anim": ".", "num": "Num" } } ],
  "children": [ { "name": "Num", "components": [ { "type": "RectTransform" }, { "type": "Text" },
                                                   { "type": "UIIncrementableCounter" } ] } ] } })";

// refHeight equals the height of both the map and the zones, so the tests can expect positions and
// widths in the templates' own units.
const char* kMap = R"({ "id": "map", "root": { "name": "Map", "components": [
    { "type": "RectTransform", "fields": { "sizeDelta": [720, 400] } },
    { "type": "UISagaMap", "fields": { "container": "Container", "buttonTemplate": "button",
                                       "levelsAfter": 3, "refHeight": 400, "marginLeft": 50, "gotoDeltaX": -40 } } ],
  "children": [ { "name": "Container", "components": [ { "type": "RectTransform" } ] } ] } })";

class SagaMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameUiComponents(registry);
        engine::data::LoadErrors errors;
        library.AddJson(Zone("ZoneA", 5), "ZoneA.json", errors);
        library.AddJson(Zone("ZoneB", 5), "ZoneB.json", errors);
        library.AddJson(Zone("ZoneShort", 3), "ZoneShort.json", errors);
        library.AddJson(engine::data::Json::parse(kButton), "button.json", errors);
        library.AddJson(engine::data::Json::parse(kMap), "map.json", errors);
        // Validation waits until all five templates are in, as the map template names the button
        // template by id.
        library.Validate(errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e.ToString();
        }
        engine::GameObject* go = library.Instantiate("map", scene);
        ASSERT_NE(go, nullptr);
        map = go->GetComponent<UISagaMap>();
        map->library = &library;
    }
    // Replaces the whole list, so a test can call it again. An id the library lacks, such as
    // NoSuchZone, still gets an entry, which the placeholder test relies on.
    void Zones(std::initializer_list<std::pair<const char*, int>> zones) {
        map->sagaMapDef.mapZones.clear();
        for (auto [id, count] : zones) {
            SagaMapZoneDef z;
            z.levelCount = count;
            z.zoneTemplate.id = id;
            z.zoneTemplate.target = library.Find(id);
            map->sagaMapDef.mapZones.push_back(z);
        }
    }
    // Searches by level index, not by place in the list: a zone short of anchors leaves gaps, so
    // the fourth button may be level 5. The map must have been refreshed first.
    UISagaMapButton& Button(long long level) {
        for (const auto& h : map->allButtons()) {
            if (h.Get() && h->LevelIndex() == level) {
                return *h.Get();
            }
        }
        ADD_FAILURE() << "no button for level " << level;
        // The failure is already recorded; the first button only gives the caller a valid
        // reference to go on with.
        return *map->allButtons().front().Get();
    }
    VARN::Toolkit::UI::UITweenAnimator& Anim(long long level) { return *Button(level).anim.get(); }

    engine::LogCapture log;
    engine::data::ComponentRegistry registry;
    // The library is built on the registry and so has to be declared after it; the scene comes
    // later still and is destroyed before both.
    engine::data::TemplateLibrary library{registry};
    engine::Scene scene;
    MapLink link;
    UISagaMap* map = nullptr;
};

TEST_F(SagaMapTest, LaysOutZonesPastThePlayerAndRepeatsThemInTurn) {
    struct Case {
        long long player;
        size_t firstZone;               // the first zone built: those left of the view are not
        std::vector<std::string> zones; // expected zone templates, look-ahead last
        size_t wide;                    // zones the map is wide (the look-ahead not counted)
    };
    const Case cases[] = {
        {0, 0, {"ZoneA", "ZoneB"}, 1},
        {4, 0, {"ZoneA", "ZoneB", "ZoneA"}, 2},
        // Level 38 is in zone 7; the 720-wide view with its margin reaches zones 5 to 9.
        {38, 5, {"ZoneB", "ZoneA", "ZoneB", "ZoneA", "ZoneB"}, 9},
    };
    Zones({{"ZoneA", 5}, {"ZoneB", 5}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        link.player = link.selected = c.player;
        map->Setup(&link);
        map->Refresh(false);
        ASSERT_EQ(map->zones().size(), c.zones.size());
        for (size_t i = 0; i < c.zones.size(); ++i) {
            const UISagaMapZone* zone = map->zones()[i].Get();
            EXPECT_EQ(zone->gameObject().name(), c.zones[i]);
            EXPECT_EQ(zone->StartLevelIdx(), static_cast<long long>(5 * (c.firstZone + i)));
            EXPECT_FLOAT_EQ(zone->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x,
                            600.0f * static_cast<float>(c.firstZone + i));
        }
        // Every zone's buttons, numbered from level 1 on.
        ASSERT_EQ(map->allButtons().size(), 5 * c.zones.size());
        for (size_t i = 0; i < map->allButtons().size(); ++i) {
            const auto level = static_cast<long long>(5 * c.firstZone + i);
            EXPECT_EQ(map->allButtons()[i]->LevelIndex(), level);
            EXPECT_EQ(map->allButtons()[i]->num->targetValue(), static_cast<int64_t>(level + 1));
        }
        // The look-ahead zone does not widen the map.
        EXPECT_FLOAT_EQ(map->container->sizeDelta.x, 600.0f * static_cast<float>(c.wide) + 50.0f);
        scene.Frame(1.0 / 60.0); // the previous refresh's objects go
    }
}

// A refresh builds the same few zones whatever the level, so the menu of a player far along
// (or of a save claiming an absurd level) shows at once.
TEST_F(SagaMapTest, BuildsOnlyTheZonesAroundTheSelectedLevelAtAnyLevel) {
    Zones({{"ZoneA", 5}, {"ZoneB", 5}});
    for (long long player : {100000LL, 123456789LL, std::numeric_limits<long long>::max()}) {
        SCOPED_TRACE(player);
        link.player = link.selected = player;
        map->Setup(&link);
        map->Refresh(false);
        EXPECT_LE(map->zones().size(), 5u);
        // Shown as the highest level a save can hold, centred on it.
        const UISagaMapButton& current = Button(kMaxPlayerLevel);
        EXPECT_TRUE(current.anim.get()->GetBool("Current"));
        EXPECT_FLOAT_EQ(current.GetComponent<engine::ui::RectTransform>()->anchoredPosition.x,
                        600.0f * static_cast<float>(kMaxPlayerLevel / 5) + 50.0f);
        EXPECT_FLOAT_EQ(map->container->sizeDelta.x,
                        600.0f * static_cast<float>(kMaxPlayerLevel / 5 + 1) + 50.0f);
        scene.Frame(1.0 / 60.0);
    }
}

TEST_F(SagaMapTest, MarksTheCurrentLevelAndPlaysTheTransitionOnceAfterAWin) {
    Zones({{"ZoneA", 5}});
    link.player = link.selected = 5;
    map->Setup(&link);
    map->Refresh(false);
    EXPECT_TRUE(Anim(5).GetBool("Current"));
    EXPECT_FALSE(Anim(5).GetBool("Finished"));
    EXPECT_TRUE(Anim(4).GetBool("Finished"));
    EXPECT_NE(Anim(4).lastState(), "Transition");

    // Level index 5 won: the player is now on 6.
    link.player = link.selected = 6;
    // With true, the level just won plays its transition and is not marked finished yet, while the
    // earlier ones are finished at once.
    map->Refresh(true);
    EXPECT_EQ(Anim(5).lastState(), "Transition");
    EXPECT_FALSE(Anim(5).GetBool("Finished"));
    EXPECT_TRUE(Button(5).highlighted());
    EXPECT_TRUE(Anim(6).GetBool("Current"));
    EXPECT_TRUE(Anim(4).GetBool("Finished"));
    EXPECT_FALSE(Anim(7).GetBool("Finished"));

    scene.Frame(1.0 / 60.0);
    // Progress has not changed since the last refresh, so asking for the transition again must
    // show level 5 as plainly finished.
    map->Refresh(true);
    EXPECT_TRUE(Anim(5).GetBool("Finished"));
    EXPECT_NE(Anim(5).lastState(), "Transition");
}

TEST_F(SagaMapTest, CentresOnTheSelectedLevel) {
    Zones({{"ZoneA", 5}});
    // The two differ on purpose, to show that the map centres on the selected level and not on the
    // player's.
    link.player = 9;
    link.selected = 7;
    map->Setup(&link);
    map->Refresh(false);
    auto* rt = Button(7).GetComponent<engine::ui::RectTransform>();
    // Level 7 is slot 2 of the second zone: 600 + 50 + 200.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 850.0f);
    // The container moves by minus the button's position plus gotoDeltaX: -850 - 40 = -890.
    EXPECT_FLOAT_EQ(map->container->anchoredPosition.x, -850.0f - 40.0f);
    map->GotoToButton(0);
    EXPECT_FLOAT_EQ(map->container->anchoredPosition.x, -50.0f - 40.0f);
    map->GotoToButton(500); // not on the map: stays
    EXPECT_FLOAT_EQ(map->container->anchoredPosition.x, -50.0f - 40.0f);
}

// The definition asks for five levels but the template has three slots. The zone still uses up
// indexes 0 to 4, so the buttons are 0 to 2 and then 5 to 9, eight in all.
TEST_F(SagaMapTest, AZoneShortOfAnchorsSkipsItsMissingButtonsAndTheNextZoneStillStartsRight) {
    Zones({{"ZoneShort", 5}, {"ZoneB", 5}});
    map->Setup(&link);
    map->Refresh(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Missing button position for index 3 in map zone ZoneShort"),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Missing button position for index 4 in map zone ZoneShort"),
              1);
    ASSERT_EQ(map->allButtons().size(), 8u);
    EXPECT_EQ(map->allButtons()[2]->LevelIndex(), 2);
    EXPECT_EQ(map->allButtons()[3]->LevelIndex(), 5);
}

TEST_F(SagaMapTest, AMissingZoneTemplateShowsAPlaceholderZoneWithItsLevels) {
    Zones({{"NoSuchZone", 5}});
    map->Setup(&link);
    map->Refresh(false);
    // A second refresh shows that the warning is not repeated and that zones and buttons do not
    // pile up.
    map->Refresh(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NoSuchZone"), 1);
    ASSERT_EQ(map->zones().size(), 2u);
    EXPECT_EQ(map->allButtons().size(), 10u);
    EXPECT_EQ(map->allButtons()[9]->LevelIndex(), 9);
}

TEST_F(SagaMapTest, AZoneOfNoLevelStillEndsTheMap) {
    Zones({{"ZoneA", 0}});
    map->Setup(&link);
    map->Refresh(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "fewer than one level"), 1);
    // Levels 0..3 one per zone, then the look-ahead: four zones wide, of which the three the
    // view reaches are built.
    EXPECT_FLOAT_EQ(map->container->sizeDelta.x, 4 * 600.0f + 50.0f);
    EXPECT_EQ(map->zones().size(), 3u);
}

} // namespace
} // namespace horde
