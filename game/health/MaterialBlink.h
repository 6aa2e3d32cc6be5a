#pragma once
// Makes a renderer flash: on StartBlink its material is swapped for a private copy tinted with
// the blink colour, whose emission fades from the blink colour back to the original over
// `blinkDuration` seconds of game time; then the original material is put back.
//
// A blink started during a blink restarts the fade and keeps the material from before the
// first one. Without a renderer or material nothing happens. On pool release, and when
// destroyed, the original material is put back and the copy dropped.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "game/toolkit/pooling/PooledObjectListener.h"

#include <glm/glm.hpp>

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

    explicit MaterialBlink(engine::render::Renderer* renderer = nullptr, Data data = {});

    Data data;

    void Setup(engine::render::Renderer* renderer, const Data& data);
    // The renderer has a shared material with an "_EmissionColor" colour.
    static bool Supports(const engine::render::Renderer* renderer);
    void StartBlink();
    // Puts the original material back when known.
    void ResetMaterial();

    engine::render::Renderer* renderer() const { return renderer_.Get(); }
    const engine::render::MaterialPtr& defaultMat() const { return defaultMat_; }
    const engine::render::MaterialPtr& blinkMat() const { return blinkMat_; }
    const glm::vec4& defaultColor() const { return defaultColor_; }

    template <class V> friend void visit(MaterialBlink& r, V& v) { visit(r.data, v); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRelease() override;
    void OnReset() override {}

private:
    void DropCopy();

    engine::Handle<engine::render::Renderer> renderer_;
    glm::vec4 defaultColor_{0.0f, 0.0f, 0.0f, 1.0f};
    engine::render::MaterialPtr defaultMat_;
    engine::render::MaterialPtr blinkMat_;
    double blinkStart_ = 0.0;
};

} // namespace VARN::Damageable
