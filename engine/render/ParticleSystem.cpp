/*
 * Emits, moves and retires pooled particles. SetDef sizes the pool and resets the cycle; live
 * particles fill the first `aliveCount_` slots and the rest are spare. Each frame Update picks a
 * clock and calls Simulate, which moves the live particles and then, while playing, emits through
 * EmitAged and EmitOne. Random draws come from one generator in call order, so changing their
 * number or order changes a replay. OnEnable and OnDisable add the system to the scene's
 * RenderWorld and remove it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/log/WarnOnce.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render {

namespace {
constexpr float kGravity = 9.81f;
constexpr int kMaxParticlesCap = 100000;
} // namespace

ParticleSystem::ParticleSystem(const ParticleSystemDef& def) {
    SetDef(def);
}

// The playing and paused flags are left alone, so a running system carries on with the new
// settings from the start of its cycle.
void ParticleSystem::SetDef(const ParticleSystemDef& def) {
    def_ = def;
    if (def_.maxParticles < 0 || def_.maxParticles > kMaxParticlesCap) {
        WarnOnce("ParticleSystem", "maxParticles out of range, clamped");
        def_.maxParticles = std::clamp(def_.maxParticles, 0, kMaxParticlesCap);
    }
    // Written as a negation so that NaN is caught too. A zero duration would give Simulate steps
    // of zero length, and a looping system would not leave its emission loop.
    if (!(def_.duration > 0.0f)) {
        def_.duration = 1.0f;
    }
    particles_.assign(static_cast<size_t>(def_.maxParticles), Particle{});
    aliveCount_ = 0;
    time_ = 0.0f;
    emitAccumulator_ = 0.0f;
    // SplitMix needs a non-zero odd-ish state; any seed is fine after mixing.
    rng_ = 0x9E3779B97F4A7C15ull ^ def_.seed;
}

void ParticleSystem::SetStartColor(const glm::vec4& c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(c.w)) {
        WarnOnce("ParticleSystem", "NaN start colour ignored");
        return;
    }
    // Simulate blends from this value at every step, so live particles take on the new colour as
    // well.
    def_.startColor = c;
}

float ParticleSystem::Random01() {
    // SplitMix64: small, fast and good enough for effects.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

template <class F> void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) {
        return;
    }
    std::vector<ParticleSystem*> found;
    for (GameObject* child : gameObject().children()) {
        child->GetComponentsInChildren(found, true);
    }
    for (ParticleSystem* p : found) {
        if (p != this) {
            f(*p);
        }
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A paused system that is still playing resumes where it was; a stopped one starts its
        // cycle from 0. Live particles are kept in both cases.
        if (!p.playing_) {
            p.time_ = 0.0f;
            p.emitAccumulator_ = 0.0f;
        }
        p.playing_ = true;
        p.paused_ = false;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& p) {
        p.playing_ = false;
        p.paused_ = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            // Dropping the count is enough, as later emission overwrites the slots.
            p.aliveCount_ = 0;
        }
    });
}

void ParticleSystem::Pause(bool withChildren) {
    // `playing_` stays as it is. Simulate returns early while paused, even when stepped by hand.
    ForTree(withChildren, [](ParticleSystem& p) { p.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.aliveCount_ = 0; });
}

glm::mat4 ParticleSystem::particleToWorld() const {
    if (def_.space == SimulationSpace::World) {
        return glm::mat4(1.0f);
    }
    return transform().localToWorld();
}

void ParticleSystem::EmitOne(const glm::mat4& emitter, bool world, float age) {
    if (aliveCount_ >= particles_.size()) {
        return;
    }
    glm::vec3 pos(0.0f);
    glm::vec3 dir(0.0f, 0.0f, 1.0f);
    switch (def_.shape) {
    case EmitShape::Point: {
        float u = Random01() * 2.0f - 1.0f;
        float a = Random01() * glm::two_pi<float>();
        // u is an even draw of height on the unit sphere and s the radius of the circle at that
        // height, which spreads directions evenly instead of crowding the poles.
        float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
        dir = {s * std::cos(a), s * std::sin(a), u};
        break;
    }
    case EmitShape::Sphere: {
        float u = Random01() * 2.0f - 1.0f;
        float a = Random01() * glm::two_pi<float>();
        float s = std::sqrt(std::max(0.0f, 1.0f - u * u));
        dir = {s * std::cos(a), s * std::sin(a), u};
        // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
        // encloses an eighth of the volume.
        pos = dir * (def_.shapeRadius * std::cbrt(Random01()));
        break;
    }
    case EmitShape::Cone: {
        // Along +Z, within the half angle, from a disc of shapeRadius.
        float cosMax = std::cos(glm::radians(std::clamp(def_.shapeAngle, 0.0f, 90.0f)));
        // Even in the cosine, so directions cover the cap evenly: a 60 degree half angle gives c
        // between 0.5 and 1.
        float c = 1.0f - Random01() * (1.0f - cosMax);
        float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        float a = Random01() * glm::two_pi<float>();
        dir = {s * std::cos(a), s * std::sin(a), c};
        // The square root does the same for the disc's area. Reusing angle a makes each particle
        // lean away from the axis on its own side.
        float r = def_.shapeRadius * std::sqrt(Random01());
        pos = {r * std::cos(a), r * std::sin(a), 0.0f};
        break;
    }
    case EmitShape::Box:
        pos = {(Random01() - 0.5f) * def_.shapeBox.x, (Random01() - 0.5f) * def_.shapeBox.y,
               (Random01() - 0.5f) * def_.shapeBox.z};
        dir = {0.0f, 0.0f, 1.0f};
        break;
    }
    Particle& p = particles_[aliveCount_++];
    if (world) {
        p.position = glm::vec3(emitter * glm::vec4(pos, 1.0f));
        // w = 0 leaves out the translation, and normalising afterwards keeps the emitter's scale
        // from changing the start speed.
        dir = glm::vec3(emitter * glm::vec4(dir, 0.0f));
        float len = glm::length(dir);
        dir = len > 0.0f ? dir / len : glm::vec3(0, 0, 1);
    } else {
        p.position = pos;
    }
    p.velocity = dir * Range(def_.startSpeed);
    // The floor keeps age / lifetime in Simulate from dividing by zero.
    p.lifetime = std::max(1e-3f, Range(def_.startLifetime));
    p.startSize = Range(def_.startSize);
    p.size = p.startSize;
    p.color = def_.startColor;
    // Emitted part-way through a step: start it where it would be by the end of the step.
    p.age = age;
    p.position += p.velocity * age;
    // A particle that would already have died within the step gives its slot back.
    if (age >= p.lifetime) {
        --aliveCount_;
    }
}

void ParticleSystem::Emit(int count) {
    EmitAged(count, 0.0f, 0.0f);
}

void ParticleSystem::EmitAged(int count, float oldestAge, float youngestAge) {
    if (count <= 0) {
        return;
    }
    const bool world = def_.space == SimulationSpace::World;
    const glm::mat4& emitter = transform().localToWorld();
    for (int i = 0; i < count && aliveCount_ < particles_.size(); ++i) {
        // Three particles from 0.1 to 0 get ages 0.1, 0.05 and 0; a single one gets the oldest
        // age.
        const float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        EmitOne(emitter, world, oldestAge + (youngestAge - oldestAge) * k);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt) || paused_) {
        return;
    }
    // Age and move the live particles; the dead are swapped out so the live stay packed.
    glm::vec3 gravity(0.0f, -kGravity * def_.gravityModifier, 0.0f);
    if (def_.space == SimulationSpace::Local) {
        // Gravity points down in the world, so local particles need it in the emitter's frame.
        gravity = glm::vec3(transform().worldToLocal() * glm::vec4(gravity, 0.0f));
    }
    // A drag of 2 at dt 0.1 keeps 0.8 of the velocity. The clamp makes a product above 1 stop the
    // particle instead of reversing it.
    const float dragFactor = std::max(0.0f, 1.0f - def_.drag * dt);
    for (size_t i = 0; i < aliveCount_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i is not advanced, because this slot now holds the former last particle, which has
            // not been stepped yet.
            p = particles_[--aliveCount_];
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.color = def_.startColor + (def_.endColor - def_.startColor) * t;
        p.size = p.startSize * (1.0f + (def_.endSizeMultiplier - 1.0f) * t);
        ++i;
    }

    // Checked only after the movement, so particles of a stopped system live out their time.
    if (!playing_) {
        return;
    }
    // Emission over the frame's slice of the cycle, then bursts whose time was crossed.
    float remaining = dt;
    while (remaining > 0.0f && playing_) {
        // Steps are cut at the cycle's end. With a looping duration of 1, time 0.9 and dt 0.3, the
        // first step is 0.1, time wraps to 0 and the second is 0.2.
        const float step = std::min(remaining, def_.duration - time_);
        const float from = time_;
        time_ += step;
        remaining -= step;
        emitAccumulator_ += def_.rateOverTime * step;
        if (emitAccumulator_ >= 1.0f) {
            // The fraction is carried over: rate 30 over 0.05 s gives 1.5, so one particle now and
            // 0.5 kept.
            int n = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(n);
            EmitAged(n, step + remaining, remaining);
        }
        for (const ParticleBurst& b : def_.bursts) {
            // Including `from` but not `time_` makes a burst on the border of two steps fire once,
            // and lets one at time 0 fire.
            if (b.time >= from && b.time < time_) {
                const float age = time_ - b.time + remaining;
                EmitAged(b.count, age, age);
            }
        }
        if (time_ >= def_.duration) {
            if (def_.looping) {
                time_ = 0.0f;
            } else {
                playing_ = false;
            }
        }
    }
}

void ParticleSystem::Awake() {
    // A default-constructed system has not been through SetDef, so its pool is still empty here.
    if (particles_.size() != static_cast<size_t>(def_.maxParticles)) {
        SetDef(def_);
    }
    // Only this system starts; those on child objects follow their own flag.
    if (def_.playOnAwake) {
        Play(false);
    }
}

void ParticleSystem::Update() {
    const Clock& clock = scene().clock();
    Simulate(def_.useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

void ParticleSystem::OnEnable() {
    RenderWorld::Of(scene()).Add(*this);
}
void ParticleSystem::OnDisable() {
    RenderWorld::Of(scene()).Remove(*this);
}

} // namespace engine::render
