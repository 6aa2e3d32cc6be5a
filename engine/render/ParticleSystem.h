#pragma once
// Particle systems: pooled point particles with a lifetime, a start velocity from an emission
// shape, gravity, drag, and colour and size that move towards end values over the lifetime.
//
//   auto* ps = go->AddComponent<engine::render::ParticleSystem>(def);
//   ps->Play();            // emits over time and fires bursts; children too by default
//   ps->Emit(20);          // 20 particles now, even when stopped
//   ps->Stop();            // stop emitting; live particles finish their life
//   ps->Stop(true, StopBehavior::StopEmittingAndClear);
//
// Particles live in a buffer of `maxParticles` allocated once; emission beyond it is dropped.
// The system steps itself each frame on the scene's scaled time (unscaled when
// `useUnscaledTime`); Simulate(dt) steps it by hand. Randomness comes from a generator owned by
// the system and seeded by `seed`, so a run replays exactly.
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine::render {

struct MinMax {
    float min = 1.0f;
    float max = 1.0f;
};

enum class EmitShape : uint8_t { Point, Sphere, Cone, Box };
enum class SimulationSpace : uint8_t { Local, World };
enum class StopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 10;
};

struct ParticleSystemDef {
    float duration = 1.0f; // one cycle, seconds
    bool looping = false;
    bool playOnAwake = false;
    MinMax startLifetime{1.0f, 1.0f};
    MinMax startSpeed{2.0f, 2.0f};
    MinMax startSize{0.1f, 0.1f};
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f}; // colour at the end of a particle's life
    float endSizeMultiplier = 1.0f;
    float gravityModifier = 0.0f; // times 9.81 m/s^2 downwards
    float drag = 0.0f;            // velocity lost per second, as a fraction
    float rateOverTime = 0.0f;    // particles per second while playing
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    EmitShape shape = EmitShape::Cone;
    float shapeRadius = 0.0f; // sphere and cone base
    float shapeAngle = 25.0f; // cone half angle, degrees
    glm::vec3 shapeBox{1.0f}; // box size
    SimulationSpace space = SimulationSpace::World;
    bool useUnscaledTime = false;
    uint32_t seed = 1;
    MaterialPtr material; // null: the backend's default particle material
};

struct Particle {
    glm::vec3 position{0.0f}; // in the simulation space
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 0.1f;
    float startSize = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSystemDef& def);

    const ParticleSystemDef& def() const { return def_; }
    // Replaces the settings; live particles are cleared and the pool resized.
    void SetDef(const ParticleSystemDef& def);
    // Start colour of new particles (tinting by the ambiance); NaN ignored with a warning.
    void SetStartColor(const glm::vec4& color);

    // `withChildren`: also the systems on descendant objects.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (playing or not); negative counts do nothing.
    void Emit(int count);
    // Steps the simulation by `dt` seconds (negative or NaN ignored).
    void Simulate(float dt);

    // Emitting, or particles still alive.
    bool isPlaying() const { return playing_ || (!paused_ && aliveCount_ > 0); }
    bool isEmitting() const { return playing_; }
    bool isPaused() const { return paused_; }
    int particleCount() const { return static_cast<int>(aliveCount_); }
    std::span<const Particle> particles() const { return {particles_.data(), aliveCount_}; }
    float time() const { return time_; }
    // Matrix from the simulation space to world (identity in world space).
    glm::mat4 particleToWorld() const;

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    template <class F> void ForTree(bool withChildren, F&& f);
    void EmitOne(const glm::mat4& emitter, bool world, float age);
    // Emits `count` particles aged evenly from `oldestAge` down to `youngestAge` seconds.
    void EmitAged(int count, float oldestAge, float youngestAge);
    float Random01();
    float Range(const MinMax& r) { return r.min + (r.max - r.min) * Random01(); }

    ParticleSystemDef def_;
    std::vector<Particle> particles_;
    size_t aliveCount_ = 0;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    uint64_t rng_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    size_t registryIndex_ = SIZE_MAX;
};

} // namespace engine::render
