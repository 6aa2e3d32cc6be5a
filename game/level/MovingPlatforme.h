#pragma once
// Moving scenery: translates along `moveDelta` and turns by `rotationDelta` at each physics
// step, back and forth (`pingpong`) or restarting, once (`oneLoop`) or forever, through an
// easing curve, after `delayBeforeStart` seconds, with optional random pauses. It moves
// `bodyToMove` (a kinematic body follows its transform, so riders and hits go through physics)
// or its own transform, in local or world space.
//
//   platform->Activate(true);    // starts (records the start pose on the first activation)
//   platform->Activate(false);   // freezes where it is
//   platform->ResetMovingPlatform();   // back to the authored pose, stopped
//
// A platform with `triggerMoving` waits until that trigger fires: TriggerMovingPlatforme on a
// trigger volume, fired when an object carrying TriggerMovingPlatformeHandler enters it.
//
// Template fields: "moveDuration", "moveDelta", "moveCurve" ({"keys": [[t, v], ...]}; no key
// is linear), "moveRotationDuration", "rotationDelta" (Euler degrees per leg), "UseStopDelay",
// "MinMaxStopDelay", "MinMaxStopDelayDuration" ([min, max] seconds), "local",
// "delayBeforeStart", "triggerMoving", "pingpong" (default true), "oneLoop", "bodyToMove".
#include "engine/data/TemplateRefs.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AnimationCurve.h"
#include "game/core/CoreBehaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace horde {

class TriggerMovingPlatforme;

class MovingPlatforme : public CoreBehaviour {
public:
    float moveDuration = 0.0f; // 0: no translation
    glm::vec3 moveDelta{0.0f};
    AnimationCurve moveCurve;
    float moveRotationDuration = 0.0f; // 0: no rotation
    glm::vec3 rotationDelta{0.0f};
    bool UseStopDelay = false;
    glm::vec2 MinMaxStopDelay{0.0f};
    glm::vec2 MinMaxStopDelayDuration{0.0f};
    bool local = false;
    float delayBeforeStart = 0.0f;
    engine::data::ComponentRef<TriggerMovingPlatforme> triggerMoving;
    bool pingpong = true;
    bool oneLoop = false;
    engine::data::ComponentRef<engine::Rigidbody> bodyToMove;

    void Activate(bool active);
    // Starts only a platform without a trigger; false stops any.
    void ActivatePlateforme(bool active);
    void ResetMovingPlatform();
    // Draw a new time to the next pause / a new pause length (only with UseStopDelay).
    void SetMinMaxStopDelay();
    void SetMinMaxStopDelayDuration();
    // The parent's transform of a local point / rotation (identity parent at the root).
    glm::vec3 GetGlobalPosition(const glm::vec3& p) const;
    glm::quat GetGlobalRotation(const glm::quat& r) const;

    // One physics step of `dt` seconds (what FixedUpdate runs while started).
    void Step(float dt);

    bool Started() const { return started_; }
    const glm::vec3& p1() const { return p1_; }
    const glm::vec3& P2() const { return p2_; }
    const glm::quat& r1() const { return r1_; }
    const glm::quat& R2() const { return r2_; }
    float ratio() const { return ratio_; }
    bool pausing() const { return currentTimeStopDuration_ > 0.0f; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Transform& Moved() const;

    glm::vec3 p1_{0.0f}, p2_{0.0f};
    glm::quat r1_{1, 0, 0, 0}, r2_{1, 0, 0, 0};
    glm::vec3 rotationSpeed_{0.0f};
    bool inverseRot_ = false;
    float currentTimeDelay_ = 0.0f;
    float currentTimeMove_ = 0.0f;
    float currentTimeMoveRotation_ = 0.0f;
    float currentTimeMoveRotationPingPong_ = 0.0f;
    float currentTimeStopDelay_ = 0.0f;
    float currentTimeStopDuration_ = 0.0f;
    bool isInit_ = false;
    bool started_ = false;
    bool enabledOnce_ = false;
    glm::vec3 startPos_{0.0f};
    glm::quat startRot_{1, 0, 0, 0};
    float ratio_ = 0.0f;
};

template <class V> void visit(MovingPlatforme& m, V& v) {
    v("moveDuration", m.moveDuration);
    v("moveDelta", m.moveDelta);
    v("moveCurve", m.moveCurve);
    v("moveRotationDuration", m.moveRotationDuration);
    v("rotationDelta", m.rotationDelta);
    v("UseStopDelay", m.UseStopDelay);
    v("MinMaxStopDelay", m.MinMaxStopDelay);
    v("MinMaxStopDelayDuration", m.MinMaxStopDelayDuration);
    v("local", m.local);
    v("delayBeforeStart", m.delayBeforeStart);
    v("triggerMoving", m.triggerMoving);
    v("pingpong", m.pingpong);
    v("oneLoop", m.oneLoop);
    v("bodyToMove", m.bodyToMove);
}

// Holds platforms back until it fires. Template field: "_ListObjectToDisable" (object paths
// hidden when it fires).
class TriggerMovingPlatforme : public engine::Component {
public:
    std::vector<engine::data::ObjectRef> _ListObjectToDisable;

    // Registers a platform to start when this fires (once per platform).
    void Init(MovingPlatforme& plateforme);
    // Starts every registered platform, then hides the objects to disable.
    void ActiveObstacle();
    size_t PlatformCount() const { return platforms_.size(); }

private:
    std::vector<engine::Handle<MovingPlatforme>> platforms_;
};
template <class V> void visit(TriggerMovingPlatforme& t, V& v) {
    v("_ListObjectToDisable", t._ListObjectToDisable);
}

// On an actor: entering a trigger volume whose object (or a parent) carries a
// TriggerMovingPlatforme fires it.
class TriggerMovingPlatformeHandler : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace horde
