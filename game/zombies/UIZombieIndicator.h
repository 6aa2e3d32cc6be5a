#pragma once
// The on-screen arrows of the zombies behind the player: one arrow per group, on the lower
// half of the screen, pointing from the centre toward the group and larger when it is closer.
//
//   auto* ui = displayObject->AddComponent<UIZombieIndicator>();   // under the HUD canvas
//   ui->arrowTemplate = &arrowTpl;                                 // built under the display
//   detector->onZombiesDetected.Subscribe([ui](const auto& g, float r) { ui->UpdateArrows(g, r); });
//
// Arrows are made as needed and reused: each update hides them all, then shows and places the
// first one per group (ZombieIndicatorGroups.h gives the placement in screen pixels). The
// screen size is the UI system's; the display covers the whole screen (it stretches over its
// parent when it has no rectangle of its own). Without a template a plain image arrow is made; without a UI
// system (or a screen size) every arrow stays hidden, with one warning.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/zombies/ZombieIndicatorGroups.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace VARN::Toolkit::Pooling {
class ObjectTemplate;
}

namespace horde {

class UIZombieIndicator : public engine::Component {
public:
    const VARN::Toolkit::Pooling::ObjectTemplate* arrowTemplate = nullptr;
    float baseSize = 100.0f;
    float minScale = 0.5f;
    float maxScale = 1.0f;
    // The plain arrows' look when there is no template (the sprite points up).
    std::string arrowSprite;
    glm::vec4 arrowColor{1.0f, 0.25f, 0.2f, 0.9f};

    void UpdateArrows(const std::vector<ZombieDirection>& groups, float detectionRadius);

    // The arrows made so far, shown or not, in order.
    const std::vector<engine::Handle<engine::ui::RectTransform>>& activeArrows() const { return arrows_; }

    void Awake() override;

private:
    engine::ui::RectTransform* MakeArrow();

    std::vector<engine::Handle<engine::ui::RectTransform>> arrows_;
    bool warnedNoScreen_ = false;
    bool warnedNoTemplate_ = false;
};

} // namespace horde
