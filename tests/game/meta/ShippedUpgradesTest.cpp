// Every shipped upgrade acts, on the shipped content: the content check finds a reader for
// each, the street section's shooting range takes its targets' toughness from "range_target_hp"
// and shows its trophy from the level "range_trophy" asks for. The check itself is tried on a
// small table too.
#include "MetaFixture.h"
#include "engine/data/Template.h"
#include "game/core/ContentLoader.h"
#include "game/core/GameScene.h"
#include "game/health/Damageable.h"
#include "game/items/AppInventoryController.h"
#include "game/level/ShootingRange.h"
#include "game/meta/MetaContent.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/meta/upgrades/UpgradeReaders.h"
#include "game/testing/RunFrames.h"
#include "game/zombies/Zombie.h"

#include <gmock/gmock.h>

namespace horde::test {
namespace {

using ::testing::Contains;
using ::testing::Field;

class ShippedUpgradesTest : public MetaFixture {
protected:
    void SetUp() override {
        engine::data::LoadErrors errors;
        content = LoadGameContent(HORDE_CONTENT_DIR, errors);
        meta = LoadMetaContent(HORDE_CONTENT_DIR, errors);
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
        game = BuildGameScene(scene, *content, 4);
        up = root->AddComponent<UpgradableController>(&meta->upgrades, uint64_t{4});
        up->savedDataController = save->handle<SavedDataController>();
        up->Setup();
    }
    static SavedDataTUType Key(const char* id) { return SavedDataTUType(SavedDataTUCategory::UPGRADE, id); }
    // The street section as a level builds it, with its range's targets standing.
    engine::GameObject* BuildStreet() {
        engine::GameObject* street = content->templates->Instantiate("street", scene, game.dynamicCont);
        range = street != nullptr ? street->GetComponentInChildren<ShootingRange>() : nullptr;
        EXPECT_NE(range, nullptr);
        EXPECT_TRUE(RunFramesUntil(
            scene, [this] { return range && range->Zombies().size() == 3; }, 2.0));
        return street;
    }

    std::unique_ptr<GameContent> content;
    std::unique_ptr<MetaContent> meta;
    GameScene game;
    UpgradableController* up = nullptr;
    ShootingRange* range = nullptr;
};

TEST_F(ShippedUpgradesTest, EveryUpgradeOnSaleHasAReader) {
    const auto readers = TemplateUpgradeReaders(*content->templates);
    EXPECT_THAT(readers, Contains(Field(&UpgradeReader::id, "range_trophy")));
    EXPECT_THAT(readers, Contains(Field(&UpgradeReader::id, "range_target_hp")));
    const auto misses = CheckUpgradeReaders(meta->upgrades, "meta/upgrades.json", readers);
    EXPECT_TRUE(misses.empty()) << misses.front().ToString();
}

TEST_F(ShippedUpgradesTest, TargetToughnessMultipliesTheRangeTargetsHealth) {
    up->SetLevel(Key("range_target_hp"), 2); // the third level: x3
    up->UpdateCurrentLevelsHandler();
    BuildStreet();
    ASSERT_NE(range, nullptr);
    const int walker = 60; // content/zombies/walker.json
    for (Zombie* z : range->Zombies()) {
        EXPECT_EQ(z->damageable->InitHp(), walker * 3);
    }
}

TEST_F(ShippedUpgradesTest, TheTrophyStandsInTheRangeOnceBought) {
    engine::GameObject* street = BuildStreet();
    ASSERT_NE(street, nullptr);
    engine::GameObject* trophy = street->Find("Range/Trophy");
    ASSERT_NE(trophy, nullptr);
    EXPECT_FALSE(trophy->activeSelf());
    up->SetLevel(Key("range_trophy"), 1);
    up->UpdateCurrentLevelsHandler();
    EXPECT_TRUE(trophy->activeSelf());
}

TEST(UpgradeReaders, AnUpgradeNobodyReadsAndAReaderOfNoUpgradeAreReported) {
    UpgradableDef def;
    def.upgradableList.resize(3);
    def.upgradableList[0].typeId = kIdleIncomeUpgrade; // read by the application
    def.upgradableList[1].typeId = "statue";           // read by a template
    def.upgradableList[2].typeId = "golden_gun";       // read by nothing
    const std::vector<UpgradeReader> readers{
        {"statue", "sections/a.json", "/root/components/0/fields/type"},
        {"fountain", "sections/b.json", "/root/children/2/components/1/fields/type"}};
    const auto misses = CheckUpgradeReaders(def, "meta/upgrades.json", readers);
    ASSERT_EQ(misses.size(), 2u);
    EXPECT_EQ(misses[0].file, "meta/upgrades.json");
    EXPECT_EQ(misses[0].path, "/upgradableList/2/typeId");
    EXPECT_THAT(misses[0].message, ::testing::HasSubstr("\"golden_gun\" has no reader"));
    EXPECT_EQ(misses[1].file, "sections/b.json");
    EXPECT_EQ(misses[1].path, "/root/children/2/components/1/fields/type");
    EXPECT_THAT(misses[1].message, ::testing::HasSubstr("\"fountain\""));
}

} // namespace
} // namespace horde::test
