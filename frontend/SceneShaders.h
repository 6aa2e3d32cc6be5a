#pragma once
// GLSL bodies of the scene's programs (ShaderProgram puts the version line in front). Every one
// keeps to GLSL ES 3.00, so the same text serves desktop GL 3.3, GLES 3.0 and WebGL 2.
//
//   lit       instanced meshes: hemispheric ambient, the sun with its shadow map, other
//             directional and point lights, shininess, rim light, emission, fog; textures by
//             the mesh's uvs or tiled in world space
//   depth     instanced meshes into the sun's shadow map
//   sky       a full-screen gradient from zenith to horizon to ground with the sun's disc
//   particle  camera-facing instanced quads
//   finish    HDR picture -> screen: FXAA, tone mapping and grading, desaturation, vignette
//   overlay   full-screen tints (plain, textured or towards the edges)
//
// The lit, sky and finish fragments call Grade (tone mapping and the ambiance's grading):
// build them with Graded(body). Without float targets the lit and sky programs tone map and
// grade themselves (uDirectOut).
#include <string>

namespace horde::frontend::shaders {

extern const char* const kGradeGlsl;
// kGradeGlsl followed by `body`.
std::string Graded(const char* body);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kFullScreenVertex;
extern const char* const kFinishFragment;
extern const char* const kOverlayFragment;

} // namespace horde::frontend::shaders
