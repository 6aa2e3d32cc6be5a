#include "game/items/PickupGlow.h"

#include "engine/scene/Scene.h"
#include "game/items/LootObject.h"
#include "game/items/RarityDefinition.h"

#include <cmath>

namespace horde {

namespace {
engine::render::MaterialPtr GlowMaterial(const char* name) {
    auto m = engine::render::MakeMaterial(name, glm::vec4(1.0f), "Unlit");
    m->blend = engine::render::BlendMode::Additive;
    return m;
}
} // namespace

void PickupGlow::Awake() {
    // Materials of its own: each pickup glows in the colour of its item.
    ringMat_ = GlowMaterial("PickupGlowRing");
    beamMat_ = GlowMaterial("PickupGlowBeam");
    if (auto* r = ring.get()) {
        r->SetSharedMaterial(ringMat_);
        r->castShadows = false;
    }
    if (auto* b = beam.get()) {
        b->SetSharedMaterial(beamMat_);
        b->castShadows = false;
    }
}

void PickupGlow::LateUpdate() {
    time_ += scene().clock().unscaledDeltaTime();
    glm::vec4 c(0.85f, 0.85f, 0.85f, 1.0f);
    if (const auto* loot = GetComponent<LootObject>()) {
        if (const RarityDefinition* rarity = loot->GetItemDef().Rarity()) {
            c = rarity->uiColor;
        }
    }
    const float breath = 0.75f + 0.25f * std::sin(time_ * 3.0f);
    color_ = glm::vec4(glm::vec3(c), breath);
    ringMat_->SetColor(glm::vec4(glm::vec3(c) * breath, 1.0f));
    beamMat_->SetColor(glm::vec4(glm::vec3(c) * breath * beamStrength, 1.0f));
}

} // namespace horde
