#pragma once
// Blood left by the shots on zombies: a splat on the wall behind the zombie (along the bullet's
// flight) and one on the ground beneath, each a flat textured quad laid on the surface found by
// a ray. The `capacity` quads are made at start, hidden, and reused oldest first, so a long fight
// keeps at most that many; each lasts `lifetime` seconds of game time.
//
//   scene.CreateObject("BloodDecals", gameContainer)->AddComponent<BloodDecals>();
//
// It listens to the scene's HitFeed while enabled. Surfaces are what `surfaceMask` holds (the
// level's walls and floors); nothing within reach, no splat.
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/projectiles/HitFeed.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace horde {

class BloodDecals : public engine::Component {
public:
    int capacity = 40;
    float lifetime = 25.0f;
    float wallReach = 4.0f;     // metres behind the zombie a wall still takes blood
    float groundReach = 2.5f;   // metres below the hit
    glm::vec2 size{0.5f, 1.1f}; // a splat's side, drawn at random between the two
    engine::LayerMask surfaceMask = engine::LayerBit(engine::kLayerDefault);

    // Splats for one hit on a zombie (nothing for another hit).
    void OnHit(const HitReport& report);
    // Puts one splat on the surface at `point` facing `normal`; false when it could not.
    bool Place(const glm::vec3& point, const glm::vec3& normal, float side);
    // Splats showing now.
    int showing() const;
    // Hides every splat (a new level).
    void Clear();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Decal {
        engine::Handle<engine::GameObject> object;
        double until = -1.0; // game time it disappears; < 0: free
    };
    engine::GameObject* Take(Decal*& slot);
    engine::GameObject* Make(Decal& slot);
    void MakeRing();
    std::vector<Decal> decals_;
    size_t next_ = 0;
    uint32_t draw_ = 0x2545F491u; // the splats' look: texture, spin and size (not the game's draws)
    engine::render::MeshPtr quad_;
    std::vector<engine::render::MaterialPtr> materials_;
    engine::Subscription sub_;
};

} // namespace horde
