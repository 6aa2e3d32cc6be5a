#pragma once
// One-line helpers over engine components and vectors.
#include <glm/glm.hpp>
#include <string_view>

namespace engine::anim {
class Animator;
}
namespace engine::render {
class ParticleSystem;
}

namespace VARN::Toolkit {

namespace AnimatorExtensions {
// True when one of the animator's parameters has exactly that name.
bool ContainsParam(const engine::anim::Animator& animator, std::string_view name);
} // namespace AnimatorExtensions

namespace ParticleSystemExtensions {
// Stops a playing system when `playing` is false, plays a stopped one when true; otherwise
// leaves it alone (a playing system is never restarted).
void SetPlaying(engine::render::ParticleSystem& ps, bool playing);
} // namespace ParticleSystemExtensions

namespace VectorSwizzle {
inline glm::vec2 yx(const glm::vec2& v) {
    return {v.y, v.x};
}
inline glm::vec2 yx(const glm::vec3& v) {
    return {v.y, v.x};
}
inline glm::vec2 xy(const glm::vec3& v) {
    return {v.x, v.y};
}
inline glm::vec3 Extend(const glm::vec2& v, float z) {
    return {v.x, v.y, z};
}
inline glm::vec3 xzy(const glm::vec3& v) {
    return {v.x, v.z, v.y};
}
inline glm::vec3 zxy(const glm::vec3& v) {
    return {v.z, v.x, v.y};
}
inline glm::vec3 zyx(const glm::vec3& v) {
    return {v.z, v.y, v.x};
}
inline glm::vec3 yxz(const glm::vec3& v) {
    return {v.y, v.x, v.z};
}
inline glm::vec3 yzx(const glm::vec3& v) {
    return {v.y, v.z, v.x};
}
} // namespace VectorSwizzle

} // namespace VARN::Toolkit
