#pragma once
// The glow under a pickup, in its rarity's colour: a ring on the ground and a beam of light
// rising from it, drawn additive and breathing slowly, so a legendary reads from across the
// arena. The colour is the rarity's `uiColor`, taken from the pickup's item once it is set up.
//
//   {"type": "PickupGlow", "fields": {"ring": "RarityFx/Ring", "beam": "RarityFx/Beam"}}
#include "engine/data/TemplateRefs.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace horde {

class PickupGlow : public engine::Component {
public:
    engine::data::ComponentRef<engine::render::MeshRenderer> ring;
    engine::data::ComponentRef<engine::render::MeshRenderer> beam;
    float beamStrength = 0.45f;

    // The colour shown after the last update (alpha: its strength).
    glm::vec4 color() const { return color_; }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::render::MaterialPtr ringMat_;
    engine::render::MaterialPtr beamMat_;
    glm::vec4 color_{1.0f};
    float time_ = 0.0f;
};

template <class V> void visit(PickupGlow& r, V& v) {
    v("ring", r.ring);
    v("beam", r.beam);
    v("beamStrength", r.beamStrength);
}

} // namespace horde
