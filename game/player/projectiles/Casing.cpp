/*
 * Throws an ejected casing once, tumbles it, plays a delayed sound and removes it. The first
 * OnEnable does the launch and starts two timed sequences, one for the sound and one for the
 * removal, while FixedUpdate adds a steady spin.
 */
#include "game/player/projectiles/Casing.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Task.h"

#include <glm/gtc/quaternion.hpp>

namespace horde {

namespace {

engine::Task DestroyAfter(Casing* self, float seconds) {
    co_await engine::WaitSeconds(seconds);
    self->scene().Destroy(&self->gameObject());
}

// The clip name is taken by value so that the coroutine holds its own copy across the wait.
// Without an audio source or a clip it ends silently.
engine::Task ClinkAfter(Casing* self, float seconds, std::string clip) {
    co_await engine::WaitSeconds(seconds);
    auto* source = self->gameObject().GetComponent<engine::audio::AudioSource>();
    if (!source) {
        co_return;
    }
    auto& clips = engine::audio::AudioSystem::Of(self->scene()).clips();
    if (auto c = clips.FindOrDeclare(clip, 0.2f)) {
        source->SetClip(c);
        source->Play();
    }
}

} // namespace

// Maps a random fraction onto the range: for 0.25 to 0.85, a draw of 0.5 gives 0.55.
float Casing::U(float a, float b) {
    return a + (b - a) * Rng().NextFloat();
}

void Casing::OnEnable() {
    // Enabling the casing again must not push it a second time or start a second removal timer.
    if (launched_) {
        return;
    }
    launched_ = true;
    // Only the third torque component is scaled by the frame time: the authored ranges were
    // tuned that way.
    if (auto* rb = gameObject().GetComponent<engine::Rigidbody>()) {
        const float dt = scene().clock().deltaTime();
        glm::vec3 torque(U(minimumRotation, maximumRotation), U(minimumRotation, maximumRotation),
                         U(minimumRotation, maximumRotation) * dt);
        glm::vec3 force(U(minimumXForce, maximumXForce), U(minimumYForce, maximumYForce),
                        U(minimumZForce, maximumZForce));
        // Torque and force are turned to world space here, before the random orientation is set
        // below, so the throw follows the pose the casing was spawned with.
        rb->AddTorque(transform().TransformDirection(torque));
        rb->AddForce(transform().TransformDirection(force));
    }
    StartSequence(DestroyAfter(this, despawnTime));
    // A uniformly random orientation: a normalised 4D gaussian-free draw by rejection.
    glm::quat q;
    // Keeping only draws inside the unit sphere avoids favouring the corners of the cube, and the
    // lower bound avoids normalising a near-zero length. About 31% of draws pass, so all 16 fail
    // roughly 0.3% of the time, and then the last draw is used.
    for (int i = 0; i < 16; ++i) {
        q = glm::quat(U(-1, 1), U(-1, 1), U(-1, 1), U(-1, 1));
        float len2 = glm::dot(q, q);
        if (len2 > 1e-4f && len2 <= 1.0f) {
            break;
        }
    }
    transform().SetRotation(glm::normalize(q));
    const float delay = U(0.25f, 0.85f);
    if (!casingSounds.empty()) {
        const auto& clip =
            casingSounds[static_cast<size_t>(Rng().Next(static_cast<int>(casingSounds.size())))];
        soundScheduled_ = true;
        StartSequence(ClinkAfter(this, delay, clip));
    }
}

void Casing::FixedUpdate() {
    // Speed is in degrees per second: 360 with a fixed step of 0.02 turns 7.2 degrees per step
    // about each axis. The second axis is read after the first turn.
    const float angle = glm::radians(speed * scene().clock().fixedDeltaTime());
    engine::Transform& t = transform();
    t.Rotate(glm::angleAxis(angle, t.right()));
    t.Rotate(glm::angleAxis(angle, -t.up()));
}

} // namespace horde
