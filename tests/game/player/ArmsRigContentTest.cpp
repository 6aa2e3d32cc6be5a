// The arms rig and weapon animation content: what a bad file or value turns into.
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/player/FirstPersonRig.h"
#include "game/player/PlayerArmsController.h"
#include "game/player/weapons/WeaponAnimSettings.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace horde {
namespace {

// The file is matched by a part of its name, since errors may carry a full path, but the JSON path
// must be equal. An empty path thus matches only an error without a path, and an empty error list
// gives false.
bool HasError(const engine::data::LoadErrors& errors, std::string_view file, std::string_view path) {
    return std::any_of(errors.begin(), errors.end(), [&](const engine::data::LoadError& e) {
        return e.file.find(file) != std::string::npos && e.path == path;
    });
}

TEST(ArmsRigContent, BadWeaponSettingsAreReportedAndNeverLaidOverAWeapon) {
    engine::Scene scene;
    auto* assets = scene.CreateObject("PlayerAssets")->AddComponent<PlayerAssets>();
    engine::data::LoadErrors errors;
    EXPECT_FALSE(assets->Load(std::string(HORDE_TEST_DATA_DIR) + "/weapon_anim", errors));
    EXPECT_TRUE(HasError(errors, "bad.json", "/gripp"));
    EXPECT_TRUE(HasError(errors, "bad.json", "/ikOffset"));
    EXPECT_TRUE(HasError(errors, "arms.json", "")) << "the missing controller is reported too";

    WeaponAnimSettings s;
    // A marker value: it shows whether applying a file overwrites fields that the file does not
    // name.
    s.fireClips = {"kept"};
    // A rejected file must leave the settings as they were, so the offset is still zero afterwards
    // although bad.json has an ikOffset entry.
    EXPECT_FALSE(ApplyWeaponAnimation("bad", s));
    EXPECT_EQ(s.ikOffset, glm::vec3(0.0f));
    ASSERT_TRUE(ApplyWeaponAnimation("GOOD", s)) << "names match whatever their case";
    EXPECT_EQ(s.ikOffset, glm::vec3(0.01f, 0.02f, 0.03f));
    EXPECT_EQ(s.leftGrip.position, glm::vec3(0.0f, -0.05f, 0.1f));
    EXPECT_EQ(s.fireClips, std::vector<std::string>{"kept"}) << "fields the file leaves out stay";
}

TEST(ArmsRigContent, BonesShorterThanACentimetreAreLengthenedWithAWarning) {
    engine::Scene scene;
    ArmsRigDef def;
    // One zero and one negative length, on different arms and different bones, so two warnings are
    // expected, one for each bone.
    def.right.upperLength = 0.0f;
    def.left.forearmLength = -1.0f;
    engine::LogCapture log;
    const ArmsRigBones bones = BuildArmsRig(scene, scene.CreateObject("Head"), def);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "shorter than 1 cm"), 2);
    ASSERT_TRUE(bones.rightHand.valid() && bones.leftHand.valid());
    // A bone's length is the local z of the joint at its far end: the upper arm's length is found
    // on mid and the forearm's on tip. Both bad lengths come out as 0.01, and the left upper arm,
    // which was fine, keeps its own length.
    EXPECT_FLOAT_EQ(bones.rightHand.mid->transform().localPosition().z, 0.01f);
    EXPECT_FLOAT_EQ(bones.leftHand.tip->transform().localPosition().z, 0.01f);
    EXPECT_FLOAT_EQ(bones.leftHand.mid->transform().localPosition().z, def.left.upperLength);
}

} // namespace
} // namespace horde
