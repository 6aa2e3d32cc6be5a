#pragma once
// Scrolls a material with the player's walk: "_YPanning" follows the forward speed, "_XPanning"
// a base drift plus the side speed. Needs a renderer and a PlayerMovement above it.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::render {
class Renderer;
}

namespace horde {

class PlayerMovement;

class PanWithPlayerMovement : public engine::Component {
public:
    engine::Handle<engine::render::Renderer> target;
    float baseXSpeed = 1.0f;
    float Xmultiplier = 1.0f;
    float Ymultiplier = 1.0f;
    float xPan = 0.0f;
    float yPan = 0.0f;

    void Start() override;
    void Update() override;

    template <class V> friend void visit(PanWithPlayerMovement& p, V& v) {
        v("baseXSpeed", p.baseXSpeed);
        v("Xmultiplier", p.Xmultiplier);
        v("Ymultiplier", p.Ymultiplier);
    }

private:
    engine::Handle<PlayerMovement> movement_;
};

} // namespace horde
