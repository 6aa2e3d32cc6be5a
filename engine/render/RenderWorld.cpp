#include "engine/render/RenderWorld.h"

#include "engine/render/Frustum.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine::render {

RenderWorld& RenderWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<RenderWorld>()) {
        return *w;
    }
    return *scene.AddSystem<RenderWorld>();
}

Camera* RenderWorld::mainCamera() const {
    Camera* best = nullptr;
    Camera* bestMain = nullptr;
    // Main candidates beat the rest whatever their depth: a candidate at depth 1 wins over a plain
    // camera at 5. On equal depth the earlier in the list stays, and without cameras the result is
    // null.
    for (Camera* c : cameras_) {
        if (!best || c->depth() > best->depth()) {
            best = c;
        }
        if (c->isMainCandidate() && (!bestMain || c->depth() > bestMain->depth())) {
            bestMain = c;
        }
    }
    return bestMain ? bestMain : best;
}

bool ParseShadowQuality(std::string_view text, ShadowQuality& out) {
    for (ShadowQuality q : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High}) {
        if (text == ToString(q)) {
            out = q;
            return true;
        }
    }
    return false;
}

const char* ToString(ShadowQuality quality) {
    switch (quality) {
    case ShadowQuality::Off:
        return "off";
    case ShadowQuality::Low:
        return "low";
    case ShadowQuality::High:
        return "high";
    }
    return "high";
}

void RenderWorld::BuildDrawList(const Camera& camera, std::vector<DrawItem>& out) const {
    out.clear();
    for (const Renderer* r : renderers_) {
        if (!r->staticBatched() && r->IsVisibleFrom(camera)) {
            r->AppendDraws(out);
        }
    }
}

void RenderWorld::BuildShadowCasterList(const glm::mat4& viewProj, std::vector<DrawItem>& out) const {
    out.clear();
    const Frustum box(viewProj);
    for (const Renderer* r : renderers_) {
        if (!r->castShadows || r->staticBatched() || !r->lodVisible() || !r->isActiveAndEnabled() ||
            !box.Touches(r->worldBounds())) {
            continue;
        }
        const size_t first = out.size();
        r->AppendDraws(out);
        // Only opaque things darken the ground.
        out.erase(std::remove_if(
                      out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                      [](const DrawItem& d) { return d.material && d.material->blend != BlendMode::Opaque; }),
                  out.end());
    }
}

ScreenOverlay& RenderWorld::Overlay(std::string_view name) {
    for (auto& o : overlays_) {
        if (o->name == name) {
            return *o;
        }
    }
    auto o = std::make_unique<ScreenOverlay>();
    o->name = std::string(name);
    if (name == kDamageFlashOverlay) {
        o->effect = OverlayEffect::Edges;
        o->order = 10;
    } else if (name == kLowHealthOverlay) {
        o->effect = OverlayEffect::Desaturate;
    }
    ScreenOverlay& ref = *o;
    overlays_.push_back(std::move(o));
    return ref;
}

const ScreenOverlay* RenderWorld::FindOverlay(std::string_view name) const {
    for (const auto& o : overlays_) {
        if (o->name == name) {
            return o.get();
        }
    }
    return nullptr;
}

void RenderWorld::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        return;
    }
    width_ = width;
    height_ = height;
    screenSizeSet_ = true;
    for (Camera* c : cameras_) {
        c->SetScreenSize(width, height);
    }
}

void RenderWorld::Add(Camera& c) {
    if (screenSizeSet_) {
        c.SetScreenSize(width_, height_);
    }
    Insert(cameras_, c);
}

} // namespace engine::render
