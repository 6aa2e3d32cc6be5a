#pragma once
// The scene's registered animator trigger targets and camera shakers, and the generator the
// shakes draw their offsets from. Components register while enabled; the static calls of
// FXAnimatorTrigger and FXCamShake look here.
//
//   FXRegistry& reg = FXRegistry::Of(scene);   // added to the scene on first use
//   reg.SetSeed(42);                           // replays the same shake offsets
#include "engine/scene/SceneSystem.h"
#include "game/toolkit/random/Random.h"

#include <cstdint>
#include <vector>

namespace engine {
class Scene;
}

namespace VARN::Toolkit {

class FXAnimatorTrigger;
class FXCamShake;

class FXRegistry : public engine::SceneSystem {
public:
    static FXRegistry& Of(engine::Scene& scene);

    // Enabled trigger targets and shakers, in the order they were enabled.
    const std::vector<FXAnimatorTrigger*>& CamAnimList() const { return triggers_; }
    const std::vector<FXCamShake*>& CamShakeList() const { return shakers_; }

    void Add(FXAnimatorTrigger& t);
    void Remove(FXAnimatorTrigger& t);
    void Add(FXCamShake& s);
    void Remove(FXCamShake& s);

    Random& random() { return random_; }
    void SetSeed(uint64_t seed) { random_.Seed(seed); }

private:
    std::vector<FXAnimatorTrigger*> triggers_;
    std::vector<FXCamShake*> shakers_;
    Random random_{0x5eed'f00dULL};
};

} // namespace VARN::Toolkit
