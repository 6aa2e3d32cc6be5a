#include "game/player/PlayerArmsLook.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace horde {

void PlayerArmsLook::Setup(const ArmsRigBones& bones) {
    for (size_t i = 0; i < renderers_.size(); ++i) {
        renderers_[i] = engine::Handle<engine::render::MeshRenderer>::From(bones.meshes[i]);
    }
}

void PlayerArmsLook::Wear(const ArmsModel& model, const std::string& skinName) {
    if (!model.complete()) {
        engine::Log::Warning("Player arms: the model of skin " + skinName + " lacks a mesh; arms unchanged");
        return;
    }
    if (!material_) {
        material_ = engine::render::MakeMaterial("PlayerArms", glm::vec4(1.0f)); // the model's own colours
    }
    const engine::render::MeshPtr meshes[6] = {model.upperArm, model.forearm, model.handRight,
                                               model.upperArm, model.forearm, model.handLeft};
    for (size_t i = 0; i < renderers_.size(); ++i) {
        if (engine::render::MeshRenderer* r = renderers_[i].Get()) {
            r->SetMesh(meshes[i]);
            r->SetSharedMaterial(material_);
            // Models start at their bone's joint; the plain boxes were centred along the bone.
            r->transform().SetLocalPosition(glm::vec3(0.0f));
        }
    }
    wearing_ = skinName;
}

} // namespace horde
