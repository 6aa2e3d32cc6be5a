#pragma once
// The first-person arms rig: a skeleton root under the head holding the weapon bone, the weapon
// additive bone (sway and bob), the throwable socket and two arm chains (upper arm, forearm,
// hand), drawn with primitive boxes. Each bone of a chain points along its local +Z, so a
// chain's bone lengths are its children's local offsets.
//
//   ArmsRigDef def = PlayerArmsRig();                 // content/player/arms_rig.json, else defaults
//   ArmsRigBones bones = BuildArmsRig(scene, head, def);
//
// The rest pose puts the weapon bone in front of the right shoulder, turned by the inverse of
// the player's animated offset (the procedural pass turns it back), and each hand straight
// along its arm; the rig poser bends the arms onto the weapon from the first frame on.
#include "engine/data/Record.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Scene;
namespace render {
class MeshRenderer;
}
} // namespace engine

namespace horde {

struct ArmChainDef {
    glm::vec3 shoulder{0.2f, -0.25f, -0.05f}; // in the skeleton root's frame
    float upperLength = 0.35f;
    float forearmLength = 0.35f;
    glm::vec3 elbowHint{0.6f, -0.6f, 0.0f}; // pole point for the elbow, skeleton root's frame
    float thickness = 0.075f;
};
template <class V> void visit(ArmChainDef& r, V& v) {
    v("shoulder", r.shoulder);
    v("upperLength", r.upperLength);
    v("forearmLength", r.forearmLength);
    v("elbowHint", r.elbowHint);
    v("thickness", r.thickness);
}

// The procedural motion the rig poser plays for the animator's states (the engine's clips carry
// no bone curves): positions in metres and angles in degrees, in the skeleton root's frame.
struct ArmsRigMotionDef {
    glm::vec3 idleSway{0.002f, 0.003f, 0.0f}; // breathing, position amplitude
    glm::vec3 idleSwayRotation{0.6f, 0.4f, 0.3f};
    float idlePeriod = 3.2f; // seconds
    glm::vec3 walkBob{0.012f, 0.01f, 0.0f};
    glm::vec3 walkBobRotation{1.2f, 1.5f, 1.0f};
    float walkPeriod = 0.8f;                       // one left and one right step
    glm::vec3 loweredOffset{0.02f, -0.28f, -0.1f}; // weapon down: equip start, holstered, throwing
    glm::vec3 loweredRotation{45.0f, 10.0f, 0.0f};
    glm::vec3 reloadOffset{-0.03f, -0.05f, -0.03f}; // at the middle of a reload
    glm::vec3 reloadRotation{12.0f, 0.0f, 30.0f};
    glm::vec3 reloadLeftHand{-0.02f, -0.16f, -0.1f}; // left hand off the grip, weapon frame
    float grenadeBlendSpeed = 10.0f;                 // "GrenadeWeight" follows the throw at this rate
};
template <class V> void visit(ArmsRigMotionDef& r, V& v) {
    v("idleSway", r.idleSway);
    v("idleSwayRotation", r.idleSwayRotation);
    v("idlePeriod", r.idlePeriod);
    v("walkBob", r.walkBob);
    v("walkBobRotation", r.walkBobRotation);
    v("walkPeriod", r.walkPeriod);
    v("loweredOffset", r.loweredOffset);
    v("loweredRotation", r.loweredRotation);
    v("reloadOffset", r.reloadOffset);
    v("reloadRotation", r.reloadRotation);
    v("reloadLeftHand", r.reloadLeftHand);
    v("grenadeBlendSpeed", r.grenadeBlendSpeed);
}

struct ArmsRigDef {
    glm::vec3 weaponBone{0.15f, -0.2f, 0.45f}; // rest position, skeleton root's frame
    glm::vec3 socketThrowable{-0.2f, -0.2f, 0.4f};
    ArmChainDef right;
    ArmChainDef left{{-0.15f, -0.24f, 0.03f}, 0.35f, 0.35f, {-0.6f, -0.6f, 0.0f}, 0.075f};
    glm::vec3 handSize{0.07f, 0.045f, 0.1f};
    glm::vec4 sleeveColor{0.22f, 0.27f, 0.2f, 1.0f};
    glm::vec4 skinColor{0.85f, 0.66f, 0.52f, 1.0f};
    ArmsRigMotionDef motion;
};
template <class V> void visit(ArmsRigDef& r, V& v) {
    v("weaponBone", r.weaponBone);
    v("socketThrowable", r.socketThrowable);
    v("right", r.right);
    v("left", r.left);
    v("handSize", r.handSize);
    v("sleeveColor", r.sleeveColor);
    v("skinColor", r.skinColor);
    v("motion", r.motion);
}

// A chain of three bones: `root` (upper arm) -> `mid` (forearm) -> `tip` (hand).
struct IKTransforms {
    engine::GameObject* tip = nullptr;
    engine::GameObject* mid = nullptr;
    engine::GameObject* root = nullptr;
    bool valid() const { return tip && mid && root; }
};

struct ArmsRigBones {
    engine::GameObject* skeletonRoot = nullptr;
    // What draws each bone: right upper arm, forearm, hand, then the left's.
    std::array<engine::render::MeshRenderer*, 6> meshes{};
    engine::GameObject* weaponBone = nullptr;
    engine::GameObject* weaponBoneAdditive = nullptr;
    engine::GameObject* socketThrowable = nullptr;
    IKTransforms rightHand;
    IKTransforms leftHand;
};

// Builds the rig under `parent` (the head). Lengths below 1 cm are raised to 1 cm with a warning,
// so the chains always have bones to bend.
ArmsRigBones BuildArmsRig(engine::Scene& scene, engine::GameObject* parent, const ArmsRigDef& def);

} // namespace horde
