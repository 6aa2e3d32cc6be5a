#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/core/AI.h"
#include "game/core/CamController.h"
#include "game/core/Character.h"
#include "game/core/TeamHandler.h"
#include "game/core/TeamMaterialLibrary.h"
#include "game/core/TeamMaterialRenderer.h"
#include "game/meta/CharacterSkin.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace horde::test {
namespace {

class CharactersTest : public ::testing::Test {
protected:
    CharactersTest() {
        // Three teams but two skin templates: team 2 is a valid team without a template of its
        // own, which the fallback to the first template needs.
        def.teams = {TeamDef{"blue"}, TeamDef{"red"}, TeamDef{"green"}};
        root = scene.CreateObject("Game");
        root->AddComponent<CoreDefProvider>(&def);
        pools = scene.CreateObject("Pools")->AddComponent<VARN::Toolkit::Pooling::PoolsManager>();
        skin.name = "Soldier";
        skin.templatePerTeam = {"Soldier_Blue", "Soldier_Red"};
    }
    // The team is set before the character is returned, so a test that subscribes afterwards does
    // not count this first change.
    Character* MakeCharacter(int team) {
        AI* ai = AI::Create(scene, root, "AI");
        ai->character->teamHandler->SetTeam(team);
        return ai->character;
    }
    std::vector<std::string> SkinObjects(Character* c) {
        std::vector<std::string> out;
        for (engine::GameObject* g : c->skinContainer->children()) {
            // An object can be marked destroyed while it is still among the children, and such a
            // skin no longer counts as worn.
            if (!g->destroyed()) {
                out.push_back(g->name());
            }
        }
        return out;
    }

    engine::LogCapture log;
    // def and skin are declared before scene and so are destroyed after it; the provider and the
    // worn skins keep pointers to them.
    CoreDef def;
    PlayerSkinDef skin;
    engine::Scene scene;
    engine::GameObject* root = nullptr;
    VARN::Toolkit::Pooling::PoolsManager* pools = nullptr;
};

TEST_F(CharactersTest, SetupAppliesTheForcedSkinElseTheDefaultOneThenNotifies) {
    Character* c = MakeCharacter(1);
    PlayerSkinDef fallback{"Default", "", {"Plain"}};
    c->defaultSkin = &fallback;
    int setups = 0;
    engine::Subscription s = c->onSetup.Subscribe([&] { ++setups; });
    c->Setup(nullptr);
    EXPECT_EQ(SkinObjects(c), std::vector<std::string>{"Plain_0"}); // the pools number their copies
    c->Setup(&skin);
    EXPECT_EQ(SkinObjects(c), std::vector<std::string>{"Soldier_Red_0"});
    ASSERT_NE(c->CurrentSkin(), nullptr);
    EXPECT_EQ(c->CurrentSkin()->SkinDef(), &skin);
    EXPECT_EQ(setups, 2);
    c->Go();
    EXPECT_TRUE(c->Started);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "AI AI Setup"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "AI AI Go"), 1);
}

TEST_F(CharactersTest, ASkinPicksTheTemplateOfTheTeamElseTheFirstElseReportsItsAbsence) {
    Character* team3 = MakeCharacter(2);
    team3->teamHandler->SetTeam(3); // logs: no TeamDef 3
    // Index 3 is past the two templates, so the first one, Soldier_Blue, is taken.
    team3->UpdateSkin(skin);
    EXPECT_EQ(SkinObjects(team3), std::vector<std::string>{"Soldier_Blue_0"});

    PlayerSkinDef empty{"Ghost", "", {}};
    // A skin without templates still takes the old one off: the character ends up with no skin
    // object and a null CurrentSkin().
    team3->UpdateSkin(empty);
    EXPECT_TRUE(SkinObjects(team3).empty());
    EXPECT_EQ(team3->CurrentSkin(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No CharacterSkin prefab defined in PlayerSkinDef : Ghost"),
              1);
}

TEST_F(CharactersTest, SkinsComeFromThePoolsAndAReplacedSkinIsParkedForReuse) {
    Character* c = MakeCharacter(0);
    PlayerSkinDef nurse{"Nurse", "", {"Nurse_Blue"}};
    c->UpdateSkin(skin);
    // Keeps the address to prove later that the very same object returns. Reading it after the
    // swap relies on the skin being parked, not freed.
    engine::GameObject* soldier = &c->CurrentSkin()->gameObject();
    c->UpdateSkin(nurse);
    EXPECT_EQ(SkinObjects(c), std::vector<std::string>{"Nurse_Blue_0"});
    EXPECT_FALSE(soldier->destroyed()) << "released, not destroyed";
    EXPECT_FALSE(soldier->activeSelf());
    EXPECT_NE(soldier->parent(), c->skinContainer);

    c->UpdateSkin(skin);
    ASSERT_NE(c->CurrentSkin(), nullptr);
    EXPECT_EQ(&c->CurrentSkin()->gameObject(), soldier) << "the parked soldier is worn again";
    EXPECT_EQ(soldier->parent(), c->skinContainer);
    // A reused object may still have the placement from its parking spot, so it has to be reset
    // when it is put on again.
    EXPECT_EQ(soldier->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(c->CurrentSkin()->SkinDef(), &skin);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(CharactersTest, TheBodyWearsItsTeamsMaterialAndFollowsTeamChanges) {
    // Set before the character exists, since the team material built for "blue" takes its colour
    // from here.
    def.teams[0].color = {0.1f, 0.2f, 0.9f, 1.0f};
    // A material the scene defines wins over the team's colour.
    auto authoredRed = engine::render::MakeMaterial("red", {1.0f, 0.0f, 0.0f, 1.0f});
    TeamMaterialLibrary::Of(scene).Add("red", authoredRed);
    Character* c = MakeCharacter(0);
    auto* body = c->gameObject().GetComponentInChildren<TeamMaterialRenderer>();
    ASSERT_NE(body, nullptr);
    engine::render::Renderer* renderer = body->selfRenderer;
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name, "blue");
    EXPECT_EQ(renderer->sharedMaterial()->color(), glm::vec4(0.1f, 0.2f, 0.9f, 1.0f));
    // Compares pointers, not colours: bodies of one team must share the material and not each make
    // a copy.
    EXPECT_EQ(renderer->sharedMaterial(), TeamMaterialLibrary::Of(scene).Find("blue")) << "one shared asset";

    c->teamHandler->SetTeam(1);
    EXPECT_EQ(renderer->sharedMaterial(), authoredRed);
    c->teamHandler->SetTeam(5); // no TeamDef: logged, the red stays
    EXPECT_EQ(renderer->sharedMaterial(), authoredRed);

    // Nothing to tint, or no team above: an error, no crash.
    engine::GameObject* stray = scene.CreateObject("Stray", root);
    stray->AddComponent<TeamMaterialRenderer>();
    // Counted straight after AddComponent with no frame in between, so the component has to report
    // this while it is being added.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "TeamMaterialRenderer Stray"), 1);
}

TEST_F(CharactersTest, SetTeamOutsideTheTeamDefsKeepsTheLastDefAndStillNotifies) {
    Character* c = MakeCharacter(1);
    TeamHandler* h = c->teamHandler;
    int notified = 0;
    engine::Subscription s = h->onSetTeam.Subscribe([&] { ++notified; });
    h->SetTeam(2);
    EXPECT_EQ(h->TeamDef()->material, "green");
    h->SetTeam(5);
    // The index moves to 5 while the definition stays that of team 2, so the two can disagree; do
    // not index the team list with TeamIdx() unchecked.
    EXPECT_EQ(h->TeamIdx(), 5);
    EXPECT_EQ(h->TeamDef()->material, "green");
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No team def defined for team idx 5"), 1);
}

// Stands in for a real animator and lists the calls in order. It copies each name into a string,
// because a string_view need not outlive the call.
class RecordingAnimator : public AnimatorTriggers {
public:
    void SetTrigger(std::string_view n) override { calls.push_back("set " + std::string(n)); }
    void ResetTrigger(std::string_view n) override { calls.push_back("reset " + std::string(n)); }
    std::vector<std::string> calls;
};

TEST_F(CharactersTest, CameraRigFollowsItsTargetAndPlaysOnlyTheAnimationsItHas) {
    auto* cam = scene.CreateObject("Rig", root)->AddComponent<CamController>();
    engine::GameObject* target = scene.CreateObject("Target", root);
    target->transform().SetPosition({4.0f, 0.0f, 0.0f});
    cam->Setup(target);
    EXPECT_EQ(cam->transform().position(), target->transform().position());
    cam->Win();
    cam->GameOver(); // no animator: nothing to do
    target->transform().SetPosition({5.0f, 0.0f, 0.0f});
    // One frame must move the rig part of the way, strictly between 4 and 5, whereas Setup placed
    // it on the target at once.
    scene.Frame(1.0 / 60.0);
    const float x1 = cam->transform().position().x;
    EXPECT_GT(x1, 4.0f);
    EXPECT_LT(x1, 5.0f);
    // 120 frames of 1/60 s give the rig 2 s to close the remaining distance.
    for (int i = 0; i < 120; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_NEAR(cam->transform().position().x, 5.0f, 1e-3f);

    RecordingAnimator anim;
    cam->anim = &anim;
    cam->hasWinAnim = true;
    cam->Setup(target);
    cam->Win();
    cam->GameOver();
    // Setup clears all three triggers before it sets Reset, then Win adds its own. GameOver leaves
    // no entry, because hasWinAnim is the only flag the test has set.
    EXPECT_EQ(anim.calls, (std::vector<std::string>{"reset Reset", "reset Win", "reset GameOver", "set Reset",
                                                    "set Win"}));
}

} // namespace
} // namespace horde::test
