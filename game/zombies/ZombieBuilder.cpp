#include "game/zombies/ZombieBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LODGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Impulse.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/TeamHandler.h"
#include "game/health/Damageable.h"
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/zombies/BrokenBodyPiece.h"
#include "game/zombies/StaticRendererFromSkinned.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombieCulling.h"
#include "game/zombies/ZombieGait.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombieLook.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace horde {

using engine::Handle;
using VARN::Toolkit::Pooling::ObjectTemplate;

namespace {
// A short spray of dark red drops.
engine::GameObject* BuildBlood(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject* go = scene.CreateObject("Blood", parent);
    engine::render::ParticleSystemDef fx;
    fx.duration = 0.4f;
    fx.startLifetime = {0.4f, 0.8f};
    fx.startSpeed = {1.0f, 2.5f};
    fx.startSize = {0.04f, 0.09f};
    fx.startColor = {0.45f, 0.02f, 0.02f, 1.0f};
    fx.endColor = {0.3f, 0.0f, 0.0f, 0.0f};
    fx.gravityModifier = 1.0f;
    fx.bursts = {{0.0f, 24}};
    fx.maxParticles = 48;
    fx.shape = engine::render::EmitShape::Sphere;
    fx.shapeRadius = 0.05f;
    go->AddComponent<engine::render::ParticleSystem>(fx);
    return go;
}
} // namespace

glm::vec3 LimbJoint(const ZombieBodyPartDef& limb, const ZombieBodyPartDef* torso) {
    const float half = limb.size.y * 0.5f;
    const glm::quat rot = glm::quat(glm::radians(limb.rotation));
    const glm::vec3 endA = limb.position + rot * glm::vec3(0.0f, half, 0.0f);
    const glm::vec3 endB = limb.position - rot * glm::vec3(0.0f, half, 0.0f);
    // The torso's top edge for an arm, its bottom edge for a leg, level with the limb.
    glm::vec3 anchor(limb.position.x, limb.type == ZombieBodyPartType::ARM ? 10.0f : -10.0f, 0.0f);
    if (torso != nullptr) {
        const float edge = torso->size.y * 0.5f * (limb.type == ZombieBodyPartType::ARM ? 1.0f : -1.0f);
        anchor = glm::vec3(limb.position.x, torso->position.y + edge, torso->position.z);
    }
    return glm::distance(endA, anchor) <= glm::distance(endB, anchor) ? endA : endB;
}

// Defined here, where ObjectTemplate is a complete type, as destroying a unique_ptr to it
// requires.
ZombieBuilder::~ZombieBuilder() = default;

ZombieBuilder::ZombieBuilder(ZombieDef def, engine::anim::AnimatorControllerPtr controller,
                             std::vector<std::vector<engine::render::MeshPtr>> outfits)
    : def_(std::move(def)), controller_(std::move(controller)) {
    const bool dressed = !outfits.empty() && std::all_of(outfits.begin(), outfits.end(), [&](const auto& o) {
        return o.size() == def_.bodyParts.size() &&
               std::all_of(o.begin(), o.end(), [](const auto& m) { return m; });
    });
    if (dressed) {
        looks_ = std::make_shared<ZombieLookSet>();
        looks_->outfits = std::move(outfits);
        std::vector<glm::vec3> tints =
            def_.tints.empty() ? std::vector<glm::vec3>{glm::vec3(1.0f)} : def_.tints;
        for (size_t t = 0; t < tints.size(); ++t) {
            looks_->tints.push_back(engine::render::MakeMaterial(def_.name + "_Skin" + std::to_string(t),
                                                                 glm::vec4(tints[t], 1.0f)));
        }
        partMeshes_ = looks_->outfits.front();
        partMaterials_.assign(def_.bodyParts.size(), looks_->tints.front());
    } else {
        for (const ZombieBodyPartDef& p : def_.bodyParts) {
            partMeshes_.push_back(p.shape == BodyPartShape::Capsule
                                      ? engine::render::MakeCapsule(p.size.x, p.size.y)
                                      : engine::render::MakeBox(p.size));
            partMaterials_.push_back(
                engine::render::MakeMaterial(def_.name + "_" + p.name, glm::vec4(p.color, 1.0f)));
        }
    }
    pieceTemplate_ = std::make_unique<ObjectTemplate>(def_.name + "_BrokenPiece", BuildBrokenBodyPiece);
    bloodTemplate_ = std::make_unique<ObjectTemplate>(def_.name + "_Blood", BuildBlood);
}

engine::GameObject* ZombieBuilder::Build(engine::Scene& scene, engine::GameObject* parent) const {
    engine::GameObject* root = scene.CreateObject(def_.name, parent);
    root->SetLayer(kZombieLayer);

    engine::RigidbodyDef bodyDef;
    bodyDef.mass = def_.mass;
    bodyDef.canSleep = false;
    bodyDef.constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* body = root->AddComponent<engine::Rigidbody>(bodyDef);
    engine::CapsuleColliderDef capsule;
    capsule.radius = def_.capsuleRadius;
    capsule.height = def_.capsuleHeight;
    capsule.center = {0.0f, def_.capsuleHeight * 0.5f, 0.0f};
    auto* mainCollider = root->AddComponent<engine::CapsuleCollider>(capsule);
    auto* health = root->AddComponent<VARN::Damageable::Damageable>(def_.initHp);

    auto* attack = root->AddComponent<ZombieAttack>();
    attack->damage = def_.attack.damage;
    attack->attackDistance = def_.attack.attackDistance;
    attack->attackHitDelay = def_.attack.attackHitDelay;
    attack->attackCooldown = def_.attack.attackCooldown;
    engine::camera::ImpulseDef shake;
    shake.amplitude = def_.attack.shakeAmplitude;
    shake.frequency = def_.attack.shakeFrequency;
    shake.duration = def_.attack.shakeDuration;
    attack->impulseSource =
        root->AddComponent<engine::camera::ImpulseSource>(shake)->handle<engine::camera::ImpulseSource>();
    // Both sound where the zombie stands: one behind the player is heard behind him.
    auto* attackAudio = root->AddComponent<engine::audio::AudioSource>();
    attackAudio->SetSpatialBlend(1.0f);
    attack->audioZombieAttacks = attackAudio->handle<engine::audio::AudioSource>();
    engine::audio::AudioClipLibrary& clips = engine::audio::AudioSystem::Of(scene).clips();
    engine::GameObject* voice = scene.CreateObject("Voice", root);
    voice->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    auto* moanAudio = voice->AddComponent<engine::audio::AudioSource>();
    moanAudio->SetSpatialBlend(1.0f);
    moanAudio->SetVolume(0.6f);

    for (const std::string& name : def_.attack.sfxZombieAttacks) {
        if (engine::audio::AudioClipPtr clip = clips.FindOrDeclare(name)) {
            attack->sfxZombieAttacks.push_back(std::move(clip));
        }
    }

    auto* culling = root->AddComponent<ZombieCulling>();
    culling->farDist = def_.farDist;
    auto* animator = root->AddComponent<engine::anim::Animator>(controller_);
    animator->keepStateOnDisable = true;

    auto* skinned = root->AddComponent<engine::render::SkinnedMeshRenderer>();
    skinned->SetSharedMaterials(partMaterials_);

    engine::GameObject* staticObject = scene.CreateObject("Static", root);
    auto* staticRenderer = staticObject->AddComponent<engine::render::MeshRenderer>();
    staticRenderer->SetEnabled(false);
    auto* snapshot = root->AddComponent<StaticRendererFromSkinned>();
    snapshot->skinnedRendererRef = {skinned->handle<engine::render::SkinnedMeshRenderer>()};
    snapshot->staticMeshRenderer = staticRenderer->handle<engine::render::MeshRenderer>();

    // The enemy team: the player's crosshair fires at colliders whose team it is told to detect.
    // Teams come from the run's configuration, so only zombies built inside a game join one.
    if (root->GetComponentInParent<CoreDefProvider>() != nullptr) {
        root->AddComponent<TeamHandler>(1);
    }
    auto* zombie = root->AddComponent<Zombie>();
    zombie->audioZombieMoan = moanAudio->handle<engine::audio::AudioSource>();
    for (const std::string& name : def_.sfxZombieMoans) {
        if (engine::audio::AudioClipPtr clip = clips.FindOrDeclare(name)) {
            zombie->sfxZombieMoans.push_back(std::move(clip));
        }
    }
    auto* gait = root->AddComponent<ZombieGait>();
    gait->zombie = zombie->handle<Zombie>();
    gait->def = def_.gait;
    const ZombieBodyPartDef* torso = nullptr;
    for (const ZombieBodyPartDef& p : def_.bodyParts) {
        if (p.type == ZombieBodyPartType::BODY && torso == nullptr) {
            torso = &p;
        }
    }
    if (torso != nullptr) {
        gait->hips = torso->position - glm::vec3(0.0f, torso->size.y * 0.5f, 0.0f);
    }
    for (size_t i = 0; i < def_.bodyParts.size(); ++i) {
        const ZombieBodyPartDef& p = def_.bodyParts[i];
        engine::GameObject* bone = scene.CreateObject(p.name, root);
        bone->SetLayer(kZombieBodyPartLayer);
        bone->transform().SetLocalPosition(p.position);
        bone->transform().SetLocalRotation(glm::quat(glm::radians(p.rotation)));
        engine::Collider* collider = nullptr;
        if (p.shape == BodyPartShape::Capsule) {
            engine::CapsuleColliderDef c;
            c.radius = p.size.x;
            c.height = p.size.y;
            c.isTrigger = true;
            collider = bone->AddComponent<engine::CapsuleCollider>(c);
        } else {
            engine::BoxColliderDef c;
            c.size = p.size;
            c.isTrigger = true;
            collider = bone->AddComponent<engine::BoxCollider>(c);
        }
        engine::RigidbodyDef kin;
        kin.mass = std::max(1.0f, def_.mass / static_cast<float>(def_.bodyParts.size()));
        kin.isKinematic = true;
        auto* rb = bone->AddComponent<engine::Rigidbody>(kin);
        auto* part = bone->AddComponent<ZombieBodyPart>();
        part->type = p.type;
        part->localHP = p.localHP;
        part->destroyAddDamagesRatio = p.destroyAddDamagesRatio;
        part->collider = Handle<engine::Collider>::From(collider);
        part->body = rb->handle<engine::Rigidbody>();
        if (p.breaksOff) {
            part->destroyedMesh = partMeshes_[i];
            part->destroyedMat = partMaterials_[i];
            part->destroyedPartDuration = p.destroyedPartDuration;
        }
        zombie->bodyParts.push_back(part->handle<ZombieBodyPart>());
        if (p.type == ZombieBodyPartType::LEG || p.type == ZombieBodyPartType::ARM) {
            gait->AddLimb(*bone, LimbJoint(p, torso), p.position.x < 0.0f ? 1.0f : -1.0f,
                          p.type == ZombieBodyPartType::LEG);
        } else {
            gait->AddUpperBody(*bone);
        }
        skinned->AddPart({partMeshes_[i], bone->handle(), glm::mat4(1.0f), static_cast<uint32_t>(i)});
    }

    engine::anim::LODLevel level;
    level.maxDistance = 150.0f;
    level.renderers = {skinned->handle<engine::render::Renderer>()};
    auto* lod = root->AddComponent<engine::anim::LODGroup>(std::vector<engine::anim::LODLevel>{level});

    zombie->anim = animator->handle<engine::anim::Animator>();
    zombie->walkAnimSpeedRatio = def_.walkAnimSpeedRatio;
    zombie->walkAnimCount = def_.walkAnimCount;
    zombie->idleAnimCount = def_.idleAnimCount;
    zombie->attackAnimCount = def_.attackAnimCount;
    zombie->staticFromSkinned = {snapshot->handle<StaticRendererFromSkinned>()};
    zombie->mainBody = body->handle<engine::Rigidbody>();
    zombie->mainCollider = Handle<engine::Collider>::From(mainCollider);
    for (size_t i = 0; i < def_.bodyParts.size(); ++i) {
        const std::string& sub = def_.bodyParts[i].subPart;
        for (size_t j = 0; j < def_.bodyParts.size() && !sub.empty(); ++j) {
            if (j != i && def_.bodyParts[j].name == sub) {
                zombie->bodyParts[i]->subPart = zombie->bodyParts[j];
            }
        }
    }
    zombie->bodyPartsCommonConf.destroyImpulseUpMinMax = def_.destroyImpulseUpMinMax;
    zombie->bodyPartsCommonConf.destroyImpulseBackMinMax = def_.destroyImpulseBackMinMax;
    zombie->bodyPartsCommonConf.brokenPieceTemplate = pieceTemplate_->handle();
    zombie->bodyPartsCommonConf.bloodFx = bloodTemplate_->handle();
    zombie->destroyDelay = def_.destroyDelay;
    zombie->damageable = health->handle<VARN::Damageable::Damageable>();
    zombie->killForceBase = def_.killForceBase;
    zombie->zombieAttack = attack->handle<ZombieAttack>();
    zombie->randomScaleMinMax = def_.randomScaleMinMax;
    zombie->lodGroup = lod->handle<engine::anim::LODGroup>();
    zombie->meshBakerSkinnedMesh = skinned->handle<engine::render::SkinnedMeshRenderer>();
    zombie->forceDefaultModeDuration = def_.forceDefaultModeDuration;
    zombie->culling = culling->handle<ZombieCulling>();
    zombie->moveSpeed = def_.moveSpeed;
    zombie->moveTargetDist = def_.moveTargetDist;
    zombie->stopDistance = def_.stopDistance;
    zombie->maxSlopeAngle = def_.maxSlopeAngle;
    zombie->hitPushBackImpulse = def_.hitPushBackImpulse;
    zombie->hitStunDuration = def_.hitStunDuration;
    if (looks_) {
        auto* look = root->AddComponent<ZombieLook>();
        look->Setup(looks_, skinned, zombie->bodyParts, staticRenderer);
        zombie->look = look->handle<ZombieLook>();
    }
    zombie->kind = def_.name;
    return root;
}

} // namespace horde
