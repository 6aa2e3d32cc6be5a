#pragma once
// How a zombie template is built: its tuning and its body made of primitive parts. Loaded from
// the content's zombie files; ZombieBuilder turns one into an object tree.
#include "game/zombies/ZombieBodyPartType.h"

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace horde {

enum class BodyPartShape : int32_t { Box = 0, Capsule = 1 };
constexpr auto EnumEntries(BodyPartShape) {
    return std::array{std::pair{BodyPartShape::Box, "Box"}, std::pair{BodyPartShape::Capsule, "Capsule"}};
}

struct ZombieBodyPartDef {
    std::string name;
    ZombieBodyPartType type = ZombieBodyPartType::UNKNOWN;
    BodyPartShape shape = BodyPartShape::Box;
    glm::vec3 position{0.0f}; // centre, relative to the zombie's feet
    glm::vec3 rotation{0.0f}; // Euler degrees
    glm::vec3 size{0.2f};     // box: full sizes; capsule: x = radius, y = height
    float localHP = 1.0f;     // share of the zombie's health
    float destroyAddDamagesRatio = 0.0f;
    glm::vec3 color{0.45f, 0.55f, 0.4f};
    bool breaksOff = false;             // its death can break it off as a flying piece
    float destroyedPartDuration = 4.0f; // seconds the piece lasts
    std::string subPart{};              // name of a part that breaks off with this one
};
template <class V> void visit(ZombieBodyPartDef& r, V& v) {
    v("name", r.name);
    v("type", r.type);
    v("shape", r.shape);
    v("position", r.position);
    v("rotation", r.rotation);
    v("size", r.size);
    v("localHP", r.localHP);
    v("destroyAddDamagesRatio", r.destroyAddDamagesRatio);
    v("color", r.color);
    v("breaksOff", r.breaksOff);
    v("destroyedPartDuration", r.destroyedPartDuration);
    v("subPart", r.subPart);
}

struct ZombieAttackDef {
    int damage = 1;
    float attackDistance = 2.0f;
    float attackHitDelay = 1.0f;
    glm::vec2 attackCooldown{0.5f, 1.0f};
    std::vector<std::string> sfxZombieAttacks{}; // clip names; one is played per attack
    float shakeAmplitude = 1.0f;                 // camera shake of a landed hit
    float shakeFrequency = 14.0f;
    float shakeDuration = 0.25f;
};
template <class V> void visit(ZombieAttackDef& r, V& v) {
    v("damage", r.damage);
    v("attackDistance", r.attackDistance);
    v("attackHitDelay", r.attackHitDelay);
    v("attackCooldown", r.attackCooldown);
    v("sfxZombieAttacks", r.sfxZombieAttacks);
    v("shakeAmplitude", r.shakeAmplitude);
    v("shakeFrequency", r.shakeFrequency);
    v("shakeDuration", r.shakeDuration);
}

// How a zombie moves its limbs (ZombieGait): angles in degrees, lengths in metres.
struct ZombieGaitDef {
    float legSwing = 28.0f;    // each leg's swing about its hip per step
    float armSwing = 10.0f;    // each arm's swing about its shoulder, against its leg
    float stride = 1.4f;       // metres walked per full step cycle
    float bob = 0.02f;         // rise of the whole body at each step
    float sway = 3.0f;         // side-to-side roll of the upper body per step
    float lean = 4.0f;         // the upper body's forward lean while walking
    float limp = 0.0f;         // 0..1: how much shorter the right leg's swing is (a dragging leg)
    float hitLurch = 14.0f;    // the upper body thrown back by a hit, fading in a third of a second
    float attackRaise = 70.0f; // arms raised before a blow ...
    float attackSlam = 25.0f;  // ... and slammed down past their rest pose
};
template <class V> void visit(ZombieGaitDef& r, V& v) {
    v("legSwing", r.legSwing);
    v("armSwing", r.armSwing);
    v("stride", r.stride);
    v("bob", r.bob);
    v("sway", r.sway);
    v("lean", r.lean);
    v("limp", r.limp);
    v("hitLurch", r.hitLurch);
    v("attackRaise", r.attackRaise);
    v("attackSlam", r.attackSlam);
}

struct ZombieDef {
    std::string name; // the template's name (file stem when not authored)
    // The models of content/models/<model>.obj: one mesh "<part>.<outfit>" per body part and
    // outfit (outfits numbered from 0); empty: the parts are drawn as plain boxes and capsules.
    std::string model;
    // Skin tints, one drawn per spawn with the outfit; empty: untinted.
    std::vector<glm::vec3> tints;
    ZombieGaitDef gait;
    int initHp = 100;
    // Points of a kill before the multipliers (ScoreRule.h); unset: the score's default.
    std::optional<float> scoreValue;
    float moveSpeed = 1.5f;
    float moveTargetDist = 80.0f;
    float stopDistance = 1.2f; // stands still this near its target (horizontally) to attack
    float walkAnimSpeedRatio = 1.0f;
    int walkAnimCount = 2;
    int idleAnimCount = 2;
    int attackAnimCount = 2;
    float hitPushBackImpulse = 60.0f;
    float hitStunDuration = 0.3f;
    float destroyDelay = 3.0f;
    float killForceBase = 1.0f;
    float forceDefaultModeDuration = 1.0f;
    float maxSlopeAngle = 60.0f;
    glm::vec2 randomScaleMinMax{0.95f, 1.05f};
    float mass = 70.0f;
    float capsuleRadius = 0.35f;
    float capsuleHeight = 1.8f;
    float farDist = 30.0f; // visible beyond this: frozen static snapshot
    ZombieAttackDef attack;
    std::vector<std::string> sfxZombieMoans{}; // clip names; one loops while the zombie is in full view
    glm::vec2 destroyImpulseUpMinMax{2.0f, 4.0f};
    glm::vec2 destroyImpulseBackMinMax{2.0f, 4.0f};
    std::vector<ZombieBodyPartDef> bodyParts;
};
template <class V> void visit(ZombieDef& r, V& v) {
    v("name", r.name);
    v("model", r.model);
    v("tints", r.tints);
    v("gait", r.gait);
    v("initHp", r.initHp);
    v("scoreValue", r.scoreValue);
    v("moveSpeed", r.moveSpeed);
    v("moveTargetDist", r.moveTargetDist);
    v("stopDistance", r.stopDistance);
    v("walkAnimSpeedRatio", r.walkAnimSpeedRatio);
    v("walkAnimCount", r.walkAnimCount);
    v("idleAnimCount", r.idleAnimCount);
    v("attackAnimCount", r.attackAnimCount);
    v("hitPushBackImpulse", r.hitPushBackImpulse);
    v("hitStunDuration", r.hitStunDuration);
    v("destroyDelay", r.destroyDelay);
    v("killForceBase", r.killForceBase);
    v("forceDefaultModeDuration", r.forceDefaultModeDuration);
    v("maxSlopeAngle", r.maxSlopeAngle);
    v("randomScaleMinMax", r.randomScaleMinMax);
    v("mass", r.mass);
    v("capsuleRadius", r.capsuleRadius);
    v("capsuleHeight", r.capsuleHeight);
    v("farDist", r.farDist);
    v("attack", r.attack);
    v("sfxZombieMoans", r.sfxZombieMoans);
    v("destroyImpulseUpMinMax", r.destroyImpulseUpMinMax);
    v("destroyImpulseBackMinMax", r.destroyImpulseBackMinMax);
    v("bodyParts", r.bodyParts);
}

// Problems that would make the template unusable (no health, no body part, bad sizes...), one
// sentence each; empty when it can be built.
std::vector<std::string> ValidateZombieDef(const ZombieDef& def);

} // namespace horde
