#pragma once
// The root of a UI tree and the groups that fade or lock parts of it.
//
//   GameObject* root = scene.CreateObject("HUD");
//   auto* canvas = root->AddComponent<engine::ui::Canvas>();   // adds the root RectTransform
//   canvas->referenceResolution = {720, 1280};
//   canvas->matchWidthOrHeight = 1.0f;                         // follow the screen height
//
// A canvas covers the whole screen. With ScaleWithScreenSize its units are scaled so the
// reference resolution maps onto the screen, matching the width (0), the height (1) or a
// logarithmic blend of both in between. With Expand the reference resolution is scaled to fit
// inside the screen: the canvas is never smaller than the reference on either axis, so a
// portrait layout keeps all its height on a landscape screen and its width on a tall one. Canvases draw in
// `sortingOrder` (higher on top, ties in scene order); a canvas nested inside another lays out as a normal
// child but draws and takes touches at its own sorting order.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize, Expand };

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.5f; // 0 = width, 1 = height
    float constantScale = 1.0f;      // ConstantPixelSize: units to pixels
    int sortingOrder = 0;

    void Awake() override;

    // Pixels per canvas unit for a screen of `screen` pixels; 1 for a degenerate screen or
    // reference resolution.
    float ScaleFactorFor(glm::vec2 screen) const;
    // Scale used by the last layout.
    float scaleFactor() const { return scaleFactor_; }
    // Size in canvas units of the last layout.
    glm::vec2 size() const { return size_; }

private:
    friend class UiSystem;
    float scaleFactor_ = 1.0f;
    glm::vec2 size_{0.0f};
};

// Fades and locks a subtree: alpha multiplies into every graphic below; `interactable` false
// disables the selectables below; `blocksRaycasts` false lets touches pass through the
// graphics below. `ignoreParentGroups` starts a fresh group.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// True when no enabled CanvasGroup at or above `object` turns interaction off.
bool GroupsAllowInteraction(const GameObject& object);

} // namespace engine::ui
