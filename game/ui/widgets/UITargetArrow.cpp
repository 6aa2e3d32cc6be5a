/*
 * Points an arrow at a scene object, holding it within the screen margins when the object is out
 * of view. Each frame Update projects the target to viewport space and passes the point to Orient.
 * PlaceTargetArrow decides visibility, position and scale from numbers alone, and Orient applies
 * the result to the interface rectangles.
 */
#include "game/ui/widgets/UITargetArrow.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace horde {

// Works in viewport units, 0 to 1 on each axis, with z as the depth in front of the camera. The
// margins must leave room, with sideMargin at most 0.5 and top plus bottom at most 1, since
// std::clamp needs its low bound no higher than its high one.
ArrowPlacement PlaceTargetArrow(glm::vec3 v, const TargetArrowSettings& s) {
    auto clampX = [&](float x) { return std::clamp(x, s.sideMargin, 1.0f - s.sideMargin); };
    auto clampY = [&](float y) { return std::clamp(y, s.bottomMargin, 1.0f - s.topMargin); };
    ArrowPlacement p;
    float x = clampX(v.x), y = clampY(v.y);
    // On screen means that clamping changed nothing, hence the exact comparison.
    p.onScreen = x == v.x && y == v.y && !(s.considerBehindOffscreen && v.z <= 0.0f);
    if ((p.onScreen && !s.displayOnscreen) || (!p.onScreen && !s.displayOffscreen)) {
        return p;
    }
    // A point behind the camera projects mirrored, so both axes are flipped before clamping.
    if (v.z <= 0.0f) {
        x = clampX(1.0f - v.x);
        y = clampY(1.0f - v.y);
        if (s.clampToSidesIfBehind) {
            // The two diagonals split the viewport into four triangles, and the point is pushed to
            // the edge of the one it lies in. For example, (0.3, 0.6) behind the camera flips to
            // (0.7, 0.4), which lies in the right triangle, so x moves to the right margin and y
            // stays 0.4.
            if (x < y) {
                if (x < 1.0f - y) {
                    x = s.sideMargin;
                } else {
                    y = 1.0f - s.topMargin;
                }
            } else if (y < 1.0f - x) {
                y = s.bottomMargin;
            } else {
                x = 1.0f - s.sideMargin;
            }
        }
    }
    p.visible = true;
    p.point = {x, y};
    if (s.scaleOnSides) {
        // Distance from the real point to the placed one: x = 1.2 held at 0.9 gives 0.3, and with
        // a maximum of 0.5 the scale is 0.4. A point that was not moved keeps scale 1.
        const float d = std::abs(y - v.y) + std::abs(x - v.x);
        const float maxDist = s.scaleOnSidesmaxDist > 0.0f ? s.scaleOnSidesmaxDist : 1.0f;
        p.scale = 1.0f - std::clamp(d / maxDist, 0.0f, 1.0f);
    }
    return p;
}

void UITargetArrow::Awake() {
    ShowVisual(false);
}

void UITargetArrow::ShowVisual(bool show) {
    if (engine::GameObject* v = visual.get()) {
        v->SetActive(show);
    }
}

void UITargetArrow::Update() {
    engine::GameObject* t = target.Get();
    const engine::render::Camera* cam = engine::render::RenderWorld::Of(scene()).mainCamera();
    const engine::ui::Canvas* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    // Looked up anew each frame, so the arrow hides as soon as the target, camera or canvas is
    // gone and returns when all three exist.
    if (!t || !cam || !canvas) {
        ShowVisual(false);
        return;
    }
    Orient(cam->WorldToViewportPoint(t->transform().position()), canvas->size());
}

bool UITargetArrow::Orient(glm::vec3 viewportPoint, glm::vec2 canvasSize) {
    const ArrowPlacement p = PlaceTargetArrow(viewportPoint, settings);
    ShowVisual(p.visible);
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!p.visible || !rt) {
        return p.visible;
    }
    // Relative to the canvas centre; off-screen arrows point outward, on-screen ones inward.
    const glm::vec2 pos = p.point * canvasSize - canvasSize * 0.5f;
    // Anchored to the parent's centre because pos is measured from the canvas centre; the two
    // centres have to coincide.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
    rt->anchoredPosition = pos;
    const glm::vec2 up = p.onScreen ? -pos : pos;
    // A point exactly at the centre has no direction, so the last rotation is kept. Otherwise
    // straight up gives 0 degrees and right gives -90.
    if (glm::dot(up, up) > 0.0f) {
        rt->rotation = glm::degrees(std::atan2(-up.x, up.y));
    }
    if (engine::GameObject* v = visual.get()) {
        if (auto* vrt = v->GetComponent<engine::ui::RectTransform>()) {
            vrt->scale = glm::vec2(p.scale);
        }
    }
    return true;
}

} // namespace horde
