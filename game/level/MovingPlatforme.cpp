/*
 * Slides and turns scenery in fixed physics steps. On its first enable a platform either starts at
 * once or registers with its trigger, which starts it later through Activate. Activate captures
 * the start pose and derives the end pose and turning speed; Step then waits out the start delay,
 * alternates moving with pausing, and runs translation and rotation on separate timers. Stopping
 * keeps the motion timers, so a later start resumes mid-cycle, while ResetMovingPlatform drops the
 * captured pose so that the next start records it again.
 */
#include "game/level/MovingPlatforme.h"

#include "engine/loop/Clock.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/toolkit/random/SharedRandom.h"

#include <algorithm>
#include <cmath>

namespace horde {

void MovingPlatforme::Awake() {
    startPos_ = transform().localPosition();
    startRot_ = transform().localRotation();
    started_ = false;
}

void MovingPlatforme::OnEnable() {
    // Later enables return here, so hiding and showing the object neither restarts a stopped
    // platform nor registers it with its trigger again.
    if (enabledOnce_) {
        return;
    }
    enabledOnce_ = true;
    if (TriggerMovingPlatforme* t = triggerMoving.get()) {
        t->Init(*this);
    } else {
        Activate(true);
    }
}

// Resolves the target at each call, the body's transform or else the platform's own, so that pose
// capture, parent lookup and movement agree on one transform.
engine::Transform& MovingPlatforme::Moved() const {
    engine::Rigidbody* body = bodyToMove.get();
    return body != nullptr ? body->transform() : transform();
}

void MovingPlatforme::Activate(bool active) {
    if (!active) {
        started_ = false;
        return;
    }
    // A repeated start while running must not reach the draw below, which would restart the
    // countdown to the next pause.
    if (started_) {
        return;
    }
    started_ = true;
    // Captured once until a reset. Recording at every start would take the point where the
    // platform was frozen as its new origin and shift the whole path.
    if (!isInit_) {
        isInit_ = true;
        const engine::Transform& t = Moved();
        p1_ = local ? t.localPosition() : t.position();
        r1_ = local ? t.localRotation() : t.rotation();
        p2_ = p1_ + moveDelta;
        r2_ = r1_ * glm::quat(glm::radians(rotationDelta));
        // Degrees per second for each axis: 90 degrees over 2 seconds gives 45. A duration of 0
        // gives no speed instead of a division by zero.
        rotationSpeed_ = moveRotationDuration > 0.0f ? rotationDelta / moveRotationDuration : glm::vec3(0.0f);
        currentTimeMove_ = 0.0f;
        currentTimeMoveRotation_ = 0.0f;
        currentTimeMoveRotationPingPong_ = 0.0f;
    }
    SetMinMaxStopDelay();
}

void MovingPlatforme::ActivatePlateforme(bool active) {
    if (!active) {
        Activate(false);
    } else if (triggerMoving.get() == nullptr) {
        Activate(true);
    }
}

void MovingPlatforme::ResetMovingPlatform() {
    transform().SetLocalPosition(startPos_);
    transform().SetLocalRotation(startRot_);
    isInit_ = false;
    started_ = false;
    inverseRot_ = false;
    currentTimeMove_ = 0.0f;
    currentTimeMoveRotation_ = 0.0f;
    currentTimeMoveRotationPingPong_ = 0.0f;
}

void MovingPlatforme::SetMinMaxStopDelay() {
    if (UseStopDelay) {
        currentTimeStopDelay_ = VARN::Toolkit::SharedRandom::MinMax(MinMaxStopDelay.x, MinMaxStopDelay.y);
    }
}

void MovingPlatforme::SetMinMaxStopDelayDuration() {
    if (UseStopDelay) {
        currentTimeStopDuration_ =
            VARN::Toolkit::SharedRandom::MinMax(MinMaxStopDelayDuration.x, MinMaxStopDelayDuration.y);
    }
}

glm::vec3 MovingPlatforme::GetGlobalPosition(const glm::vec3& p) const {
    const engine::Transform* parent = Moved().parent();
    return parent ? parent->TransformPoint(p) : p;
}

glm::quat MovingPlatforme::GetGlobalRotation(const glm::quat& r) const {
    const engine::Transform* parent = Moved().parent();
    return parent ? parent->rotation() * r : r;
}

void MovingPlatforme::FixedUpdate() {
    if (started_) {
        Step(scene().clock().fixedDeltaTime());
    }
}

void MovingPlatforme::Step(float dt) {
    if (!started_) {
        return;
    }
    // The step that reaches the delay still returns: with a delay of 0.05 and steps of 0.02, three
    // steps wait and the fourth is the first to move.
    if (currentTimeDelay_ < delayBeforeStart) {
        currentTimeDelay_ += dt;
        return;
    }
    // While a pause lasts, neither motion timer advances, so movement continues from the same
    // point. The step that ends the pause only draws the time to the next one.
    if (currentTimeStopDuration_ > 0.0f) {
        currentTimeStopDuration_ -= dt;
        if (currentTimeStopDuration_ <= 0.0f) {
            SetMinMaxStopDelay();
        }
        return;
    }
    // The step that uses up this countdown still moves; the pause length it draws takes effect
    // from the next step.
    if (currentTimeStopDelay_ > 0.0f) {
        currentTimeStopDelay_ -= dt;
        if (currentTimeStopDelay_ <= 0.0f) {
            SetMinMaxStopDelayDuration();
        }
    }
    engine::Transform& t = Moved();

    const float d = moveDuration;
    // With `oneLoop` the translation ends after one leg, or after two (out and back) with
    // `pingpong`. Rotation has its own test below, so one may end before the other.
    if (d > 0.0f && !(oneLoop && currentTimeMove_ >= (pingpong ? 2.0f * d : d))) {
        currentTimeMove_ += dt;
        // Wrapping keeps the time past the end of the cycle, so steps that do not divide the
        // duration do not make the platform drift behind its period.
        if (!pingpong && !oneLoop && currentTimeMove_ >= d) {
            currentTimeMove_ = std::fmod(currentTimeMove_, d);
        } else if (pingpong && !oneLoop && currentTimeMove_ >= 2.0f * d) {
            currentTimeMove_ = std::fmod(currentTimeMove_, 2.0f * d);
        }
        // Triangle wave over two legs. For a duration of 2, time 1 gives 0.5, time 2 gives 1 and
        // time 3 gives 0.5 on the way back.
        ratio_ = (d - std::fabs(std::fmod(currentTimeMove_, 2.0f * d) - d)) / d;
        const float factor = std::clamp(moveCurve.Evaluate(ratio_), 0.0f, 1.0f);
        // Computed from the captured ends rather than added to the current position, so rounding
        // errors do not build up. The clamp above keeps a curve that overshoots from leaving the
        // segment.
        const glm::vec3 pos = p1_ + (p2_ - p1_) * factor;
        if (local) {
            t.SetLocalPosition(pos);
        } else {
            t.SetPosition(pos);
        }
    }

    const float r = moveRotationDuration;
    if (r > 0.0f && !(oneLoop && currentTimeMoveRotation_ >= (pingpong ? 2.0f * r : r))) {
        currentTimeMoveRotation_ += dt;
        currentTimeMoveRotationPingPong_ += dt;
        // Each leg of `moveRotationDuration` seconds flips the turning direction.
        if (pingpong && currentTimeMoveRotationPingPong_ >= r) {
            currentTimeMoveRotationPingPong_ = 0.0f;
            inverseRot_ = !inverseRot_;
        }
        // A restarting rotation snaps to the captured pose for this step and turns again from the
        // next one.
        if (!pingpong && !oneLoop && currentTimeMoveRotation_ >= r) {
            currentTimeMoveRotation_ = 0.0f;
            if (local) {
                t.SetLocalRotation(r1_);
            } else {
                t.SetRotation(r1_);
            }
        } else {
            const float s = inverseRot_ ? -1.0f : 1.0f;
            // Turns the current rotation by one step's angle about its own axes; normalizing keeps
            // repeated products a unit quaternion.
            const glm::quat current = local ? t.localRotation() : t.rotation();
            const glm::quat next =
                glm::normalize(current * glm::quat(glm::radians(rotationSpeed_ * (s * dt))));
            if (local) {
                t.SetLocalRotation(next);
            } else {
                t.SetRotation(next);
            }
        }
    }
}

void TriggerMovingPlatforme::Init(MovingPlatforme& plateforme) {
    const auto h = plateforme.handle<MovingPlatforme>();
    if (std::find(platforms_.begin(), platforms_.end(), h) == platforms_.end()) {
        platforms_.push_back(h);
    }
}

void TriggerMovingPlatforme::ActiveObstacle() {
    for (const auto& h : platforms_) {
        // A handle that no longer resolves is skipped. Firing again leaves running platforms
        // alone, since Activate ignores a repeated start.
        if (MovingPlatforme* p = h.Get()) {
            p->Activate(true);
        }
    }
    for (const auto& ref : _ListObjectToDisable) {
        if (engine::GameObject* go = ref.get()) {
            go->SetActive(false);
        }
    }
}

void TriggerMovingPlatformeHandler::OnTriggerEnter(engine::Collider& other) {
    if (auto* trigger = other.gameObject().GetComponentInParent<TriggerMovingPlatforme>()) {
        trigger->ActiveObstacle();
    }
}

} // namespace horde
