#pragma once
// The tutorial's component types by name, for level and interface templates:
//
//   TutoLevelObj    "objId", "allowTutoChangeVisibility", "defaultStateVisible"
//   TutoMoveTarget  (no fields; its volume is the trigger collider on its object)
//   UITuto          "msgBox", "msgText", "msgAnimator", "tapHand", "mask", "rightAim", "leftMove"
//   UIMaskTuto      "top", "bottom", "right", "left"
//   LaunchTuto      "showIfIdleDelay", "visual", "instruction", "tapHandCont", "tapHand",
//                   "changePosDelay", "centerRef", "randomPosDelta"
#include "engine/data/ComponentRegistry.h"

namespace horde {

void RegisterTutoComponents(engine::data::ComponentRegistry& registry);

} // namespace horde
