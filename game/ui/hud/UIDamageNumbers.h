#pragma once
// Damage numbers that pop from the zombies the player hits: each bullet's damage rises from
// where it struck and fades out, yellow for a headshot, red for the killing blow. A fixed set
// of labels made once is reused, the oldest first when all are showing, so a storm of pellets
// allocates nothing.
//
//   auto* numbers = hudObject->AddComponent<UIDamageNumbers>();  // stretched over the screen
//   numbers->Pop(report);        // what HitFeed reports while the component is enabled
//
// Positions follow the hit point through the main camera each frame (unscaled time, so bullet
// time does not freeze them); a point behind the camera hides its number.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/projectiles/HitFeed.h"

#include <vector>

namespace engine::ui {
class Text;
}

namespace horde {

class UIDamageNumbers : public engine::Component {
public:
    int poolSize = 16;
    float lifetime = 0.75f; // seconds of real time
    float rise = 70.0f;     // canvas units over the lifetime
    float fontSize = 34.0f;

    void Pop(const HitReport& report);
    // Numbers showing now.
    int showing() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Number {
        engine::Handle<engine::ui::Text> label;
        glm::vec3 point{0.0f};
        float age = -1.0f; // < 0: free
        float scale = 1.0f;
    };
    void Place(Number& n);
    std::vector<Number> numbers_;
    size_t next_ = 0;
    engine::Subscription sub_;
};

} // namespace horde
