#include "game/health/DamageableHitBlink.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace VARN::Damageable {

DamageableHitBlink::DamageableHitBlink(MaterialBlink* blink, Damageable* watched)
    : materialBlink_(engine::Handle<MaterialBlink>::From(blink)),
      damageable_(engine::Handle<Damageable>::From(watched)) {}

void DamageableHitBlink::Setup(Damageable* watched, engine::render::Renderer* renderer,
                               const MaterialBlink::Data& data) {
    damageable_ = engine::Handle<Damageable>::From(watched);
    if (!materialBlink_.Get()) {
        materialBlink_ = engine::Handle<MaterialBlink>::From(GetComponent<MaterialBlink>());
    }
    if (MaterialBlink* blink = materialBlink_.Get()) {
        blink->Setup(renderer, data);
    }
    Subscribe();
}

void DamageableHitBlink::Start() {
    if (!materialBlink_.Get()) {
        materialBlink_ = engine::Handle<MaterialBlink>::From(GetComponent<MaterialBlink>());
    }
    if (!hit_.Active()) {
        Subscribe();
    }
}

void DamageableHitBlink::Subscribe() {
    hit_.Reset();
    Damageable* d = damageable_.Get();
    if (!d) {
        d = gameObject().GetComponentInParent<Damageable>();
        damageable_ = engine::Handle<Damageable>::From(d);
    }
    if (d) {
        hit_ = d->onHit.Subscribe([this](const DamageableHitData&) { OnHit(); });
    }
}

void DamageableHitBlink::OnHit() {
    MaterialBlink* blink = materialBlink_.Get();
    Damageable* d = damageable_.Get();
    if (!blink || !d) {
        return;
    }
    if (d->Alive()) {
        blink->StartBlink();
    } else {
        blink->ResetMaterial();
        blink->SetEnabled(false);
    }
}

void DamageableHitBlink::OnDestroy() {
    hit_.Reset();
}
void DamageableHitBlink::OnRelease() {
    hit_.Reset();
}
void DamageableHitBlink::OnReset() {
    Subscribe();
}

void DamageableHitBlinkChildren::Start() {
    Damageable* d = GetComponent<Damageable>();
    if (!d) {
        engine::Log::Warning("DamageableHitBlinkChildren on " + gameObject().name() +
                             ": no Damageable on the object");
        return;
    }
    std::vector<engine::render::Renderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    for (engine::render::Renderer* r : renderers) {
        if (!MaterialBlink::Supports(r)) {
            continue;
        }
        engine::GameObject& go = r->gameObject();
        auto* blink = go.AddComponent<MaterialBlink>(r, data);
        auto* hitBlink = go.AddComponent<DamageableHitBlink>(blink, d);
        hitBlink->Setup(d, r, data);
    }
}

} // namespace VARN::Damageable
