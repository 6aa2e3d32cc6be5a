#pragma once
// Interface helpers for the game side.
//
//   if (!UIUtils::IsInputBlocked(scene, touch.position)) player.OnTouch(...);
//   UIUtils::AlignToWorldPosition(scene, zombieHead, marker);   // the marker follows the zombie
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace engine {
class Scene;
class GameObject;
} // namespace engine

namespace VARN::Toolkit::UI {

// Marks an interface element that keeps screen touches from the game (an invisible touch area
// over the joystick, a panel backdrop...).
class UIInputBlocker : public engine::Component {};

namespace UIUtils {

// True when the topmost touchable interface element at the screen point, or one of its
// ancestors, carries a button or a UIInputBlocker. False without a UiSystem.
bool IsInputBlocked(engine::Scene& scene, glm::vec2 inputPos);

// Moves `uiObjectToAlign` so its pivot sits where the main camera sees `targetWorldPosition`.
// A point behind the camera (or no main camera, or a rectangle without a parent rectangle) leaves
// it where it is; returns whether it moved.
bool AlignToWorldPosition(engine::Scene& scene, const glm::vec3& targetWorldPosition,
                          engine::ui::RectTransform& uiObjectToAlign);
bool AlignToWorldObject(const engine::GameObject& worldObject, engine::ui::RectTransform& uiObjectToAlign);

// Places the rectangle's pivot at a screen point (after the last layout). False without a
// parent rectangle.
bool MoveToScreenPoint(engine::ui::RectTransform& rect, glm::vec2 screen);

} // namespace UIUtils

// An invisible touch area: draws nothing but still takes touches.
class UINonDrawingGraphic : public engine::ui::Graphic {
public:
    void Draw(const engine::ui::DrawContext&) override {}
};

} // namespace VARN::Toolkit::UI
