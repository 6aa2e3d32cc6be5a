#pragma once
// OpenGL 3.3 core entry points. The desktop GL library exports them directly, so no loader is
// needed; the shaders keep to what GLSL ES 3.0 also accepts.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
