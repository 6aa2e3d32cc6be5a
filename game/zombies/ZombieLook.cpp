#include "game/zombies/ZombieLook.h"

#include "engine/render/Renderer.h"
#include "game/zombies/ZombieBodyPart.h"
#include "game/zombies/ZombieLighting.h"

namespace horde {

uint32_t ZombieLookSet::Next() {
    // SplitMix64: cheap, and good enough for picking clothes.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

void ZombieLook::Setup(std::shared_ptr<ZombieLookSet> set, engine::render::SkinnedMeshRenderer* renderer,
                       std::vector<engine::Handle<ZombieBodyPart>> parts,
                       engine::render::Renderer* snapshot) {
    set_ = std::move(set);
    renderer_ = engine::Handle<engine::render::SkinnedMeshRenderer>::From(renderer);
    snapshot_ = engine::Handle<engine::render::Renderer>::From(snapshot);
    parts_ = std::move(parts);
}

void ZombieLook::Dress() {
    if (!set_ || set_->outfits.empty() || set_->tints.empty()) {
        return;
    }
    const size_t outfit = set_->Next() % set_->outfits.size();
    Wear(outfit, set_->Next() % set_->tints.size());
}

void ZombieLook::Wear(size_t outfit, size_t tint) {
    if (!set_ || set_->outfits.empty() || set_->tints.empty()) {
        return;
    }
    outfit_ = outfit % set_->outfits.size();
    tint_ = tint % set_->tints.size();
    const auto& meshes = set_->outfits[outfit_];
    const engine::render::MaterialPtr& material = set_->tints[tint_];
    if (engine::render::SkinnedMeshRenderer* r = renderer_.Get()) {
        for (size_t i = 0; i < meshes.size(); ++i) {
            r->SetPartMesh(i, meshes[i]);
        }
        for (size_t slot = 0; slot < r->sharedMaterials().size(); ++slot) {
            r->SetSharedMaterial(slot, material);
        }
    }
    const ZombieLighting& light = ZombieLighting::Of(scene());
    for (engine::render::Renderer* r :
         {static_cast<engine::render::Renderer*>(renderer_.Get()), snapshot_.Get()}) {
        if (r == nullptr) {
            continue;
        }
        if (light.neutral()) {
            r->ClearPropertyBlock(); // the shared materials as they are
        } else {
            r->propertyBlock().SetColor(engine::render::kColor,
                                        glm::vec4(glm::vec3(material->color()) * light.brightness, 1.0f));
            r->propertyBlock().SetColor(engine::render::kEmissionColor, glm::vec4(light.emission, 1.0f));
        }
    }
    for (size_t i = 0; i < parts_.size() && i < meshes.size(); ++i) {
        ZombieBodyPart* part = parts_[i].Get();
        if (part != nullptr && part->destroyedMesh) { // only the parts that can break off
            part->destroyedMesh = meshes[i];
            part->destroyedMat = material;
        }
    }
}

} // namespace horde
