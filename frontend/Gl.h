#pragma once
// OpenGL 3.3 core entry points, or GLES 3.0 in a web page (WebGL 2). The desktop GL library
// exports them directly, so no loader is needed; the shaders keep to what GLSL ES 3.0 also
// accepts.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
