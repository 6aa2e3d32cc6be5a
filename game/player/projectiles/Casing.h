#pragma once
// A cosmetic shell ejected at each shot: pushed and spun by its rigid body when it appears,
// tumbling every physics step, a clinking sound a moment later, and gone after `despawnTime`.
//
//   weapon->EjectCasing();   // builds the casing template at the ejection socket
//
// Draws come from the casing's own generator, which the weapon seeds from its owner's. A casing without a
// rigid body only spins and disappears.
#include "engine/scene/Component.h"
#include "game/toolkit/random/Random.h"

#include <string>
#include <vector>

namespace engine::audio {
class AudioSource;
}

namespace horde {

class Casing : public engine::Component {
public:
    float minimumXForce = 25.0f, maximumXForce = 40.0f;
    float minimumYForce = 10.0f, maximumYForce = 20.0f;
    float minimumZForce = -12.0f, maximumZForce = 12.0f;
    float minimumRotation = -10.0f, maximumRotation = 10.0f;
    float despawnTime = 2.0f; // seconds
    std::vector<std::string> casingSounds;
    float speed = 2500.0f; // degrees per second

    // Seeds the casing's draws (before it is first enabled).
    void SetSeed(uint64_t seed) { rng_.Seed(seed); }
    bool soundScheduled() const { return soundScheduled_; }

    void OnEnable() override;
    void FixedUpdate() override;

private:
    float U(float a, float b);
    VARN::Toolkit::Random& Rng() { return rng_; }

    VARN::Toolkit::Random rng_{0xca5e1ull};
    bool launched_ = false;
    bool soundScheduled_ = false;
};
template <class V> void visit(Casing& c, V& v) {
    v("minimumXForce", c.minimumXForce);
    v("maximumXForce", c.maximumXForce);
    v("minimumYForce", c.minimumYForce);
    v("maximumYForce", c.maximumYForce);
    v("minimumZForce", c.minimumZForce);
    v("maximumZForce", c.maximumZForce);
    v("minimumRotation", c.minimumRotation);
    v("maximumRotation", c.maximumRotation);
    v("despawnTime", c.despawnTime);
    v("casingSounds", c.casingSounds);
    v("speed", c.speed);
}

} // namespace horde
