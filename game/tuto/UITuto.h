#pragma once
// The tutorial's overlay: a message box, a tap hand, a masked zone and the aim / move hints.
//
//   ui->SetMessage("tuto_move", {0, 300, 0});   // box shown at that local position, "NewMessage" played
//   ui->SetMessage("", {});                     // box hidden
//   ui->SetTapHandVisible(true, {120, -200, 0});
//   ui->SetTapHandVisible(true, {0, 90, 0}, button);   // over that interface element, 90 above
//   ui->SetMaskZone(true, {0, 0, 0}, {300, 200});
//   ui->SetRightAimVisible(false); ui->SetLeftMoveVisible(true);
//
// Positions are anchored positions, relative to each element's anchor in the overlay's template
// (the message box's is the top centre, so it keeps its place below the HUD's top bar on every
// screen shape; the hand's and the mask's the middle). A hand given an element follows it every
// frame, offset by the position, and waits hidden while the element is not laid out or not shown.
// Messages are localization keys, translated when a LocalizationManager exists and shown as
// written otherwise. Missing elements are skipped.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/ui/UIAnimatorLink.h"
#include "game/tuto/UIMaskTuto.h"

#include <glm/glm.hpp>
#include <string>

namespace horde {

class UITuto : public engine::Component {
public:
    engine::data::ObjectRef msgBox;
    engine::data::ComponentRef<engine::ui::Text> msgText;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIAnimatorLink> msgAnimator;
    engine::data::ObjectRef tapHand;
    engine::data::ComponentRef<UIMaskTuto> mask;
    engine::data::ObjectRef rightAim;
    engine::data::ObjectRef leftMove;

    void SetMessage(const std::string& text, glm::vec3 localPos);
    void SetTapHandVisible(bool visible, glm::vec3 localPos, engine::GameObject* pointAt = nullptr);
    void SetMaskZone(bool visible, glm::vec3 localPos, glm::vec2 size);
    void SetRightAimVisible(bool visible);
    void SetLeftMoveVisible(bool visible);

    // The text the message box shows now (empty when hidden).
    std::string CurrentMessage() const;
    // The tap hand was asked to show (it may wait hidden for the element it points at).
    bool TapHandWanted() const { return handWanted_; }

    void LateUpdate() override;

private:
    void PlaceHandOverTarget();
    bool handWanted_ = false;
    engine::Handle<engine::GameObject> handTarget_;
    glm::vec2 handOffset_{0.0f};
};

template <class V> void visit(UITuto& r, V& v) {
    v("msgBox", r.msgBox);
    v("msgText", r.msgText);
    v("msgAnimator", r.msgAnimator);
    v("tapHand", r.tapHand);
    v("mask", r.mask);
    v("rightAim", r.rightAim);
    v("leftMove", r.leftMove);
}

} // namespace horde
