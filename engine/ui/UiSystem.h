#pragma once
// Runs every canvas of a scene: layout, drawing order, touch hit-testing and pointer events.
//
//   auto* ui = scene.AddSystem<engine::ui::UiSystem>(scene);
//   ui->SetScreenSize({720, 1280});                   // the front-end, on every resize
//   bool tookIt = ui->PointerDown(0, {100, 200});     // a touch began (screen px, y up)
//   ui->PointerMove(0, {120, 210}); ui->PointerUp(0, {120, 210});
//   ui->BuildDrawList(list);                          // what to draw this frame
//
// A touch that begins on a raycast-target graphic belongs to the UI until it lifts: the Pointer*
// calls return true for it and IsPointerCaptured(id) holds, so the game's joystick and look
// areas only take touches no UI took. Layout runs after LateUpdate each frame and again before
// touch handling and drawing, so they see this frame's rectangles.
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextLayout.h"

#include <span>
#include <vector>

namespace engine {
class Scene;
}

namespace engine::ui {

class Canvas;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}

    // Screen size in pixels; non-positive or non-finite sizes are refused with a warning.
    void SetScreenSize(glm::vec2 pixels);
    glm::vec2 screenSize() const { return screen_; }
    // Glyph measurements for text layout (null restores the default proportions).
    void SetFontMetrics(const FontMetrics* metrics) { metrics_ = metrics ? metrics : &DefaultFontMetrics(); }
    const FontMetrics& fontMetrics() const { return *metrics_; }

    // Resolves every rectangle and the drawing order now.
    void Layout();
    // Topmost graphic under the screen point that takes touches, or null (lays out first).
    Graphic* Raycast(glm::vec2 screen);

    // Touch input; each returns true when the UI owns that touch.
    bool PointerDown(int pointerId, glm::vec2 screen);
    bool PointerMove(int pointerId, glm::vec2 screen);
    bool PointerUp(int pointerId, glm::vec2 screen);
    // A touch that went down on the UI and has not lifted yet.
    bool IsPointerCaptured(int pointerId) const;
    // Distance in pixels a pressed touch travels before it counts as a drag.
    float dragThreshold = 10.0f;

    void BuildDrawList(DrawList& out);

    // A graphic of the last layout as it is drawn: its canvas's sorting order, the alpha of the
    // groups above it, whether it takes touches, whether it is drawn at all (a mask may hide its
    // own graphic) and the screen rectangle its masks clip it to.
    struct LaidOutGraphic {
        Graphic* graphic;
        int sortingOrder;
        float alpha;
        bool blocks;
        bool draw;
        bool clipped;
        Rect clip;
    };
    // Every graphic of the last layout, in drawing order (the first is drawn first). Valid until
    // the next layout or until an object is destroyed.
    std::span<const LaidOutGraphic> laidOut() const { return entries_; }

    void PostLateUpdate() override { Layout(); }

private:
    using Entry = LaidOutGraphic;
    struct Inherited {
        int sortingOrder = 0;
        float scale = 1.0f;
        float alpha = 1.0f;
        bool blocks = true;
        bool clipped = false;
        Rect clip{};
    };
    struct Pointer {
        int id = -1;
        bool down = false;
        bool captured = false;
        bool dragging = false;
        bool clickEligible = false;
        PointerEventData data;
        Handle<GameObject> hover, press, drag;
    };

    void Visit(GameObject& go, const Rect& parentRect, const glm::mat3& parentToScreen, Inherited state);
    // Raycast over the last layout's entries.
    Graphic* HitTest(glm::vec2 screen) const;
    glm::vec2 PreferredSize(GameObject& go);
    // Appends the children a layout group places to childScratch_.
    void GatherLayoutChildren(GameObject& go);
    Pointer& PointerFor(int id);
    void UpdateHover(Pointer& p, GameObject* hit);

    Scene& scene_;
    glm::vec2 screen_{720.0f, 1280.0f};
    const FontMetrics* metrics_ = &DefaultFontMetrics();
    std::vector<Entry> entries_;
    std::vector<LayoutChild> childScratch_;
    std::vector<Pointer> pointers_;
    std::vector<GameObject*> stack_;
};

} // namespace engine::ui
