#include "game/player/PlayerLook.h"

#include "engine/anim/Motion.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace horde {

using engine::anim::Clamp01;

namespace {
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

} // namespace

float PlayerLook::DeltaAngle(float a, float b) {
    // The remainder lies strictly between -360 and 360, so one correction by a full turn is
    // enough. From 170 to -170 it is -340, which becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

void PlayerLook::Start() {
    const glm::vec3 f = transform().forward();
    yaw = glm::degrees(std::atan2(f.x, f.z));
    if (engine::GameObject* head = tHead.Get()) {
        // A pitch about X sends forward (0, 0, 1) to (0, -sin, cos).
        const glm::vec3 hf = head->transform().localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        pitch = DeltaAngle(0.0f, glm::degrees(std::atan2(-hf.y, hf.z)));
    }
    // Targets start equal to the angles, so the first ProcessLook with zero input does not turn
    // the view.
    targetYaw = yaw;
    targetPitch = pitch;
    forced = false;
}

void PlayerLook::ProcessLook(glm::vec2 lookInput) {
    if (forced) {
        return;
    }
    if (!std::isfinite(lookInput.x) || !std::isfinite(lookInput.y)) {
        if (!warnedInput_) {
            warnedInput_ = true;
            engine::Log::Warning("PlayerLook on " + gameObject().name() +
                                 ": ignored a non-finite look input");
        }
        return;
    }
    const float t = scene().clock().fixedDeltaTime();
    targetYaw += lookInput.x * xSensitivity * t;
    // Positive pitch looks down, so upward input is subtracted.
    targetPitch = std::clamp(targetPitch - lookInput.y * ySensitivity * t, -90.0f, 90.0f);
    // This is the share of the remaining gap closed in one step: a step of 0.02 s with smoothTime
    // 0.1 closes a fifth. It is capped at 1 so the angle cannot overshoot its target.
    const float k = smoothTime > 0.0f ? Clamp01(t / smoothTime) : 1.0f;
    yaw += k * DeltaAngle(yaw, targetYaw);
    pitch += k * DeltaAngle(pitch, targetPitch);
    Apply();
}

void PlayerLook::Apply() {
    transform().SetRotation(glm::angleAxis(glm::radians(yaw), kUp));
    ApplyPitch();
}

void PlayerLook::ApplyPitch() {
    if (engine::GameObject* head = tHead.Get()) {
        head->transform().SetLocalRotation(glm::angleAxis(glm::radians(pitch), kRight));
    }
}

void PlayerLook::LookStraight(float duration) {
    forced = true;
    // A sequence still running is stopped first, or two of them would write the pitch in turn.
    if (straight_) {
        StopSequence(straight_);
        straight_ = {};
    }
    if (!isActiveAndEnabled()) {
        pitch = 0.0f;
        ApplyPitch();
        return;
    }
    straight_ = StartSequence(LookStraightSequence(duration));
}

engine::Task PlayerLook::LookStraightSequence(float duration) {
    const float startPitch = pitch;
    if (duration > 0.0f) {
        float elapsed = 0.0f;
        while (elapsed < duration) {
            pitch = startPitch + (0.0f - startPitch) * Clamp01(elapsed / duration);
            ApplyPitch();
            co_await engine::NextFrame{};
            elapsed += scene().clock().unscaledDeltaTime();
        }
    }
    co_await engine::NextFrame{};
    // The loop ends before it ever writes the full fraction, so the exact 0 is set here.
    pitch = 0.0f;
    ApplyPitch();
    straight_ = {};
}

} // namespace horde
