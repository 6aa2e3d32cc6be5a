/*
 * Keeps a scene's cameras, renderers and overlays, and answers what to draw and from which camera.
 * Of creates the world on first use, so callers need no setup step. The last valid screen size is
 * stored and passed to present cameras and to those added later.
 */
#include "engine/render/RenderWorld.h"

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

void RenderWorld::BuildDrawList(const Camera& camera, std::vector<DrawItem>& out) const {
    out.clear();
    for (const Renderer* r : renderers_) {
        if (r->IsVisibleFrom(camera)) {
            r->AppendDraws(out);
        }
    }
}

ScreenOverlay& RenderWorld::Overlay(std::string_view name) {
    for (auto& o : overlays_) {
        if (o->name == name) {
            return *o;
        }
    }
    // Allocated separately, so the returned reference stays valid when the list grows.
    auto o = std::make_unique<ScreenOverlay>();
    o->name = std::string(name);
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
