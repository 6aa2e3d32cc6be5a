#include "game/player/FirstPersonRig.h"

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

namespace horde {

namespace {
constexpr float kMinBone = 0.01f;

float BoneLength(float length, const char* what) {
    // Written as a negated >= so that NaN, for which the comparison is false, is replaced as well;
    // a plain < would let it through.
    if (!(length >= kMinBone)) {
        engine::Log::Warning(std::string("Arms rig: ") + what + " shorter than 1 cm; using 1 cm");
        return kMinBone;
    }
    return length;
}

// A box along the bone's +Z, from its joint to `length`.
engine::render::MeshRenderer* AddBoneMesh(engine::Scene& scene, engine::GameObject* bone,
                                          const glm::vec3& size,
                                          const engine::render::MaterialPtr& material) {
    engine::GameObject* mesh = scene.CreateObject("Mesh", bone);
    mesh->transform().SetLocalPosition({0.0f, 0.0f, size.z * 0.5f});
    return mesh->AddComponent<engine::render::MeshRenderer>(engine::render::MakeBox(size), material);
}

IKTransforms BuildChain(engine::Scene& scene, engine::GameObject* root, const char* side,
                        const ArmChainDef& def, const glm::vec3& reachTowards, const glm::vec3& handSize,
                        const engine::render::MaterialPtr& sleeve, const engine::render::MaterialPtr& skin,
                        engine::render::MeshRenderer** meshes) {
    const std::string prefix = side;
    const float upper = BoneLength(def.upperLength, "upper arm");
    const float fore = BoneLength(def.forearmLength, "forearm");
    IKTransforms chain;
    chain.root = scene.CreateObject(prefix + "UpperArm", root);
    chain.root->transform().SetLocalPosition(def.shoulder);
    const glm::vec3 dir = reachTowards - def.shoulder;
    if (glm::length(dir) > 1e-4f) {
        chain.root->transform().SetLocalRotation(engine::LookRotation(glm::normalize(dir)));
    }
    chain.mid = scene.CreateObject(prefix + "Forearm", chain.root);
    chain.mid->transform().SetLocalPosition({0.0f, 0.0f, upper});
    // A slight bend, so the elbow's side is defined before the first solve.
    chain.mid->transform().SetLocalEulerDegrees({-20.0f, 0.0f, 0.0f});
    chain.tip = scene.CreateObject(prefix + "Hand", chain.mid);
    chain.tip->transform().SetLocalPosition({0.0f, 0.0f, fore});
    meshes[0] = AddBoneMesh(scene, chain.root, {def.thickness, def.thickness, upper}, sleeve);
    meshes[1] = AddBoneMesh(scene, chain.mid, {def.thickness * 0.85f, def.thickness * 0.85f, fore}, sleeve);
    meshes[2] = AddBoneMesh(scene, chain.tip, handSize, skin);
    return chain;
}
} // namespace

ArmsRigBones BuildArmsRig(engine::Scene& scene, engine::GameObject* parent, const ArmsRigDef& def) {
    ArmsRigBones bones;
    bones.skeletonRoot = scene.CreateObject("Arms", parent);
    bones.weaponBone = scene.CreateObject("WeaponBone", bones.skeletonRoot);
    bones.weaponBone->transform().SetLocalPosition(def.weaponBone);
    // The rig's weapon bone lies turned back by the animated offset (pi/2 about X).
    bones.weaponBone->transform().SetLocalRotation(
        glm::angleAxis(-glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)));
    bones.weaponBoneAdditive = scene.CreateObject("WeaponBoneAdditive", bones.skeletonRoot);
    bones.socketThrowable = scene.CreateObject("SocketThrowable", bones.skeletonRoot);
    bones.socketThrowable->transform().SetLocalPosition(def.socketThrowable);
    const engine::render::MaterialPtr sleeve = engine::render::MakeMaterial("PlayerSleeves", def.sleeveColor);
    const engine::render::MaterialPtr skin = engine::render::MakeMaterial("PlayerHands", def.skinColor);
    bones.rightHand = BuildChain(scene, bones.skeletonRoot, "Right", def.right, def.weaponBone, def.handSize,
                                 sleeve, skin, &bones.meshes[0]);
    bones.leftHand = BuildChain(scene, bones.skeletonRoot, "Left", def.left, def.weaponBone, def.handSize,
                                sleeve, skin, &bones.meshes[3]);
    return bones;
}

} // namespace horde
