#include "game/zombies/MaterialBlink.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace VARN::Damageable {

MaterialBlink::MaterialBlink(BlinkRenderer* renderer, Data d)
    : data(d), renderer_(engine::Handle<BlinkRenderer>::From(renderer)) {}

void MaterialBlink::Setup(BlinkRenderer* renderer, const Data& d) {
    renderer_ = engine::Handle<BlinkRenderer>::From(renderer);
    data = d;
}

bool MaterialBlink::Supports(const BlinkRenderer* renderer) {
    const BlinkMaterial* m = renderer ? renderer->sharedMaterial() : nullptr;
    return m && m->HasColor(kEmissionColor);
}

void MaterialBlink::Start() {
    if (!renderer_.Get()) {
        renderer_ = engine::Handle<BlinkRenderer>::From(GetComponent<BlinkRenderer>());
    }
}

void MaterialBlink::StartBlink() {
    BlinkRenderer* r = renderer_.Get();
    if (!r) {
        return;
    }
    BlinkMaterial* current = r->sharedMaterial();
    if (current != blinkMat_.get()) {
        defaultMat_ = current;
        defaultColor_ = current ? current->GetColor(kEmissionColor) : glm::vec4(0, 0, 0, 1);
    }
    if (!blinkMat_) {
        if (!defaultMat_) {
            return;
        }
        blinkMat_ = defaultMat_->Clone();
        blinkMat_->SetColor(kEmissionColor, defaultColor_);
        blinkMat_->EnableKeyword(kEmissionKeyword);
    }
    SetEnabled(true);
    r->SetSharedMaterial(blinkMat_.get());
    blinkMat_->SetMainColor(data.blinkColor * data.blinkColorMultiplier);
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
        blinkMat_->SetColor(kEmissionColor, defaultColor_);
        ResetMaterial();
        return;
    }
    const float t = data.blinkDuration > 0.0f
                        ? std::clamp(static_cast<float>(elapsed / data.blinkDuration), 0.0f, 1.0f)
                        : 1.0f;
    blinkMat_->SetColor(kEmissionColor, data.blinkColor + (defaultColor_ - data.blinkColor) * t);
}

void MaterialBlink::ResetMaterial() {
    if (BlinkRenderer* r = renderer_.Get(); r && defaultMat_) {
        r->SetSharedMaterial(defaultMat_);
    }
}

void MaterialBlink::DropCopy() {
    if (!blinkMat_) {
        return;
    }
    // Never leave the renderer pointing at a copy that is about to go.
    if (BlinkRenderer* r = renderer_.Get(); r && r->sharedMaterial() == blinkMat_.get()) {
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
