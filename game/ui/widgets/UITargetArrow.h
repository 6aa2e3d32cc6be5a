#pragma once
// An arrow on the screen's edge pointing at a world object (off screen), or over it (on screen
// when `displayOnscreen`). Margins are fractions of the screen. A target behind the camera is
// mirrored and, with `clampToSidesIfBehind`, pushed to the nearest edge. With `scaleOnSides`
// the arrow shrinks the further the clamps pulled it in.
//
//   ArrowPlacement p = PlaceTargetArrow(cam->WorldToViewportPoint(target), settings);
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <glm/glm.hpp>

namespace horde {

struct TargetArrowSettings {
    bool displayOffscreen = true;
    bool displayOnscreen = false;
    bool considerBehindOffscreen = false;
    bool clampToSidesIfBehind = false;
    float bottomMargin = 0.05f, topMargin = 0.05f, sideMargin = 0.05f;
    bool scaleOnSides = false;
    float scaleOnSidesmaxDist = 0.5f;
};

struct ArrowPlacement {
    bool visible = false;
    bool onScreen = false;
    glm::vec2 point{0.5f}; // viewport fractions after clamping
    float scale = 1.0f;
};

// Where the arrow goes for a target at viewport point `v` (z: depth, <= 0 behind the camera).
ArrowPlacement PlaceTargetArrow(glm::vec3 v, const TargetArrowSettings& s);

class UITargetArrow : public engine::Component {
public:
    engine::data::ComponentRef<engine::ui::Image> thumbnail;
    engine::Handle<engine::GameObject> target;
    engine::data::ObjectRef visual;
    TargetArrowSettings settings;

    void Awake() override;
    void Update() override;
    // Places and turns the arrow for a canvas of `canvasSize` units; false when hidden.
    bool Orient(glm::vec3 viewportPoint, glm::vec2 canvasSize);

private:
    void ShowVisual(bool show);
};

template <class V> void visit(UITargetArrow& r, V& v) {
    v("thumbnail", r.thumbnail);
    v("visual", r.visual);
    v("displayOffscreen", r.settings.displayOffscreen);
    v("displayOnscreen", r.settings.displayOnscreen);
    v("considerBehindOffscreen", r.settings.considerBehindOffscreen);
    v("clampToSidesIfBehind", r.settings.clampToSidesIfBehind);
    v("bottomMargin", r.settings.bottomMargin);
    v("topMargin", r.settings.topMargin);
    v("sideMargin", r.settings.sideMargin);
    v("scaleOnSides", r.settings.scaleOnSides);
    v("scaleOnSidesmaxDist", r.settings.scaleOnSidesmaxDist);
}

} // namespace horde
