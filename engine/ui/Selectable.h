#pragma once
// Interactive widgets: Button, Toggle and ToggleGroup.
//
// A selectable tints its `targetGraphic` (its own object's Graphic unless set) by state:
// normal, highlighted (hovered), pressed, disabled. It is disabled when `interactable` is off
// or a CanvasGroup above it is not interactable; a disabled selectable ignores touches but its
// graphic still blocks them.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    void Awake() override;
    void LateUpdate() override; // applies the state tint
    // Own flag and every canvas group above.
    bool IsInteractable() const;
    SelectionState state() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData& e) override;
    // Presses the button from code (ignored while not interactable).
    void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<GameObject> graphic; // the check mark, shown while on
    Handle<ToggleGroup> group;
    Event<bool> onValueChanged;

    // Joins `g` (leaving the previous group); null leaves any group. An on toggle joining a
    // group turns the group's other toggles off.
    void SetGroup(ToggleGroup* g);
    bool isOn() const { return isOn_; }
    // Changes the value; raises onValueChanged when it changed and `notify`.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void ApplyGraphic();
    bool isOn_ = false;
};

// At most one toggle of the group is on; with `allowSwitchOff` off, clicking the one that is on
// keeps it on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Called by a toggle turning on: turns the others off.
    void NotifyOn(Toggle& t);
    bool AnyOn() const;
    Toggle* ActiveToggle() const;

private:
    std::vector<Handle<Toggle>> toggles_;
};

} // namespace engine::ui
