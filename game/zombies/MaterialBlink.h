#pragma once
// Makes a renderer flash: on StartBlink its material is swapped for a private copy tinted with
// the blink colour, whose emission fades from the blink colour back to the original over
// `blinkDuration` seconds of game time; then the original material is put back.
//
// A blink started during a blink restarts the fade and keeps the material from before the
// first one. Without a renderer nothing happens. On pool release, and when destroyed, the
// original material is put back and the copy dropped.
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/PooledObjectListener.h"
#include "game/zombies/DamageableBlinkSurface.h"

#include <glm/glm.hpp>
#include <memory>

namespace VARN::Damageable {

// Blink settings (MaterialBlink::Data).
struct MaterialBlinkData {
    glm::vec4 blinkColor{1.0f, 1.0f, 1.0f, 1.0f};
    float blinkColorMultiplier = 1.0f;
    float blinkDuration = 0.15f; // seconds
};

template <class V> void visit(MaterialBlinkData& r, V& v) {
    v("blinkColor", r.blinkColor);
    v("blinkColorMultiplier", r.blinkColorMultiplier);
    v("blinkDuration", r.blinkDuration);
}

class MaterialBlink : public engine::Component, public VARN::Toolkit::Pooling::PooledObjectListener {
public:
    using Data = MaterialBlinkData;

    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

    explicit MaterialBlink(BlinkRenderer* renderer = nullptr, Data data = {});

    Data data;

    void Setup(BlinkRenderer* renderer, const Data& data);
    // The renderer has a shared material with an "_EmissionColor" colour.
    static bool Supports(const BlinkRenderer* renderer);
    void StartBlink();
    // Puts the original material back when known.
    void ResetMaterial();

    BlinkRenderer* renderer() const { return renderer_.Get(); }
    BlinkMaterial* defaultMat() const { return defaultMat_; }
    BlinkMaterial* blinkMat() const { return blinkMat_.get(); }
    const glm::vec4& defaultColor() const { return defaultColor_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRelease() override;
    void OnReset() override {}

private:
    void DropCopy();

    engine::Handle<BlinkRenderer> renderer_;
    glm::vec4 defaultColor_{0.0f, 0.0f, 0.0f, 1.0f};
    BlinkMaterial* defaultMat_ = nullptr;
    std::unique_ptr<BlinkMaterial> blinkMat_;
    double blinkStart_ = 0.0;
};

} // namespace VARN::Damageable
