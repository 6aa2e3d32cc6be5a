// The selected skin dresses the real player of a warmed-up level: applied, changed and applied
// again through the skin controller and the core's SetPlayerSkin, and worn by the next player.
#include "MetaFixture.h"
#include "game/core/Character.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/meta/CharacterSkin.h"
#include "game/meta/skins/PlayerSkinController.h"
#include "game/player/Player.h"
#include "game/player/PlayerServices.h"

namespace horde::test {
namespace {

// Runs the skin controller against a real core instead of a recording callback, so a selection has
// to travel from the save through SetPlayerSkin to the objects under the player's skin container.
class PlayerSkinApplyTest : public MetaFixture {
protected:
    PlayerSkinApplyTest() {
        engine::data::LoadErrors errors;
        content = LoadGameContent(HORDE_CONTENT_DIR, errors);
        EXPECT_TRUE(errors.empty());
        game = BuildGameScene(scene, *content, 3);
        EXPECT_TRUE(AddPlayerServices(scene, game.root, *game.core, HORDE_CONTENT_DIR, errors));
        // Filled before the controller is built and left alone afterwards: the tests compare the
        // addresses of these definitions, and reassigning the vector would invalidate them.
        meta.playerSkins = {PlayerSkinDef("Soldier", "", {"Skin_Soldier_Blue", "Skin_Soldier_Red"}),
                            PlayerSkinDef("Nurse", "", {"Skin_Nurse_Blue", "Skin_Nurse_Red"})};
        // The callback captures this plain pointer; the core itself lives in the scene.
        CoreController* core = game.core;
        skins = std::make_unique<PlayerSkinController>(
            save->handle<SavedDataController>(), meta,
            [core](const PlayerSkinDef& d) { core->SetPlayerSkin(&d); },
            [](const SavedDataTU&) { return true; });
        // Warmup creates the player that PlayerCharacter relies on, so no test may call that
        // helper before this point.
        game.core->Warmup(0);
    }
    // Members of this class are destroyed before the scene in the base class. Clearing the scene
    // here removes the game objects while the content and definitions they refer to still exist.
    ~PlayerSkinApplyTest() override { scene.Clear(); }

    Character& PlayerCharacter() { return *game.core->CurrentPlayer()->character; }
    std::vector<std::string> Worn() {
        std::vector<std::string> out;
        for (engine::GameObject* g : PlayerCharacter().skinContainer->children()) {
            // A destroyed object can still be listed among the children, so it is skipped to count
            // only what is really worn.
            if (!g->destroyed()) {
                out.push_back(g->name());
            }
        }
        return out;
    }
    const PlayerSkinDef& Def(size_t i) { return meta.playerSkins[i]; }

    std::unique_ptr<GameContent> content;
    GameScene game;
    MetaDef meta;
    std::unique_ptr<PlayerSkinController> skins;
};

TEST_F(PlayerSkinApplyTest, TheSelectedSkinIsWornChangedAndWornAgainByThePlayer) {
    // Nothing is selected in a fresh save, so this picks the first definition, Soldier.
    skins->ApplyCurrent();
    ASSERT_NE(PlayerCharacter().CurrentSkin(), nullptr);
    EXPECT_EQ(PlayerCharacter().CurrentSkin()->SkinDef(), &Def(0));
    EXPECT_EQ(Worn(), std::vector<std::string>{"Skin_Soldier_Blue_0"}) << "team 0's template, from the pool";
    // The address is kept to prove later that the same object returns, not merely one with the
    // same name.
    engine::GameObject* soldier = &PlayerCharacter().CurrentSkin()->gameObject();

    skins->SetCurrentValue(Def(1));
    EXPECT_EQ(PlayerCharacter().CurrentSkin()->SkinDef(), &Def(1));
    EXPECT_EQ(Worn(), std::vector<std::string>{"Skin_Nurse_Blue_0"}) << "one skin at a time";

    // Going back to Soldier must reuse the instance put away when Nurse was applied.
    skins->SetCurrentValue(Def(0));
    EXPECT_EQ(&PlayerCharacter().CurrentSkin()->gameObject(), soldier) << "re-applied from the pool";
    EXPECT_EQ(Worn(), std::vector<std::string>{"Skin_Soldier_Blue_0"});
    EXPECT_EQ(OnDisk().playerSkins.currentId, "Soldier");

    // The next game's player wears the selection too; the old one's skin went back to the pool.
    game.core->Warmup(0);
    // A frame runs after the second Warmup before the new player is examined.
    scene.Frame(1.0 / 60.0);
    ASSERT_NE(PlayerCharacter().CurrentSkin(), nullptr);
    EXPECT_EQ(PlayerCharacter().CurrentSkin()->SkinDef(), &Def(0));
    EXPECT_EQ(Worn().size(), 1u);
    // A skin destroyed with the old player instead of being returned to its pool would show up as
    // this warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "destroyed whereas not ready"), 0);
}

} // namespace
} // namespace horde::test
