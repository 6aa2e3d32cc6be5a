#pragma once
// Pointer (touch) events delivered by the UI system.
//
// A component receives an event by deriving from the matching handler interface. The system
// hits the topmost raycast-target graphic under the pointer and hands the event to the first
// enabled component implementing the interface on that graphic's object or, failing that, on
// its nearest ancestor that has one (so a Button on a parent takes clicks on its label).
//
// Order for one touch: Enter (on first hover), Down, [BeginDrag, Drag..., EndDrag], Up, Click
// (only when released over the handler that took the Down, and no other handler took the
// drag), Exit when the pointer leaves or lifts.
#include <glm/glm.hpp>

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};      // screen pixels, y up
    glm::vec2 delta{0.0f};         // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f}; // where it went down
    double pressTime = 0.0;        // unscaled seconds
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

} // namespace engine::ui
