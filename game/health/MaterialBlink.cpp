#include "game/health/MaterialBlink.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace VARN::Damageable {

namespace {
const glm::vec4 kBlack(0.0f, 0.0f, 0.0f, 1.0f);
}

MaterialBlink::MaterialBlink(engine::render::Renderer* renderer, Data d)
    : data(d), renderer_(engine::Handle<engine::render::Renderer>::From(renderer)) {}

void MaterialBlink::Setup(engine::render::Renderer* renderer, const Data& d) {
    renderer_ = engine::Handle<engine::render::Renderer>::From(renderer);
    data = d;
}

bool MaterialBlink::Supports(const engine::render::Renderer* renderer) {
    const engine::render::Material* m = renderer ? renderer->sharedMaterial().get() : nullptr;
    return m && m->props.HasColor(engine::render::kEmissionColor);
}

void MaterialBlink::Start() {
    if (!renderer_.Get()) {
        renderer_ = engine::Handle<engine::render::Renderer>::From(GetComponent<engine::render::Renderer>());
    }
}

void MaterialBlink::StartBlink() {
    engine::render::Renderer* r = renderer_.Get();
    if (!r) {
        return;
    }
    const engine::render::MaterialPtr& current = r->sharedMaterial();
    if (current != blinkMat_) {
        defaultMat_ = current;
        defaultColor_ = current ? current->props.GetColor(engine::render::kEmissionColor, kBlack) : kBlack;
    }
    if (!blinkMat_) {
        if (!defaultMat_) {
            return;
        }
        // The lit shader always reads the emission colour, so the copy needs no switch for it.
        blinkMat_ = defaultMat_->Clone(defaultMat_->name + " (blink)");
        blinkMat_->props.SetColor(engine::render::kEmissionColor, defaultColor_);
    }
    SetEnabled(true);
    r->SetSharedMaterial(blinkMat_);
    blinkMat_->SetColor(data.blinkColor * data.blinkColorMultiplier);
    blinkStart_ = scene().clock().time();
}

void MaterialBlink::Update() {
    if (!blinkMat_) {
        SetEnabled(false);
        return;
    }
    const double elapsed = scene().clock().time() - blinkStart_;
    if (elapsed > data.blinkDuration) {
        SetEnabled(false);
        blinkMat_->props.SetColor(engine::render::kEmissionColor, defaultColor_);
        ResetMaterial();
        return;
    }
    const float t = data.blinkDuration > 0.0f
                        ? std::clamp(static_cast<float>(elapsed / data.blinkDuration), 0.0f, 1.0f)
                        : 1.0f;
    blinkMat_->props.SetColor(engine::render::kEmissionColor,
                              data.blinkColor + (defaultColor_ - data.blinkColor) * t);
}

void MaterialBlink::ResetMaterial() {
    if (engine::render::Renderer* r = renderer_.Get(); r && defaultMat_) {
        r->SetSharedMaterial(defaultMat_);
    }
}

void MaterialBlink::DropCopy() {
    if (!blinkMat_) {
        return;
    }
    if (engine::render::Renderer* r = renderer_.Get(); r && r->sharedMaterial() == blinkMat_) {
        r->SetSharedMaterial(defaultMat_);
    }
    blinkMat_.reset();
}

void MaterialBlink::OnRelease() {
    DropCopy();
}

void MaterialBlink::OnDestroy() {
    DropCopy();
}

} // namespace VARN::Damageable
