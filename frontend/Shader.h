#pragma once
// GLSL programs built from one body for both desktop GL 3.3 and GLES 3.0: the right version
// line and precision are put in front. A compile or link error is logged with the program's
// name and the driver's message, and the program reads as invalid (callers draw a fallback).
#include "frontend/Gl.h"

#include <string>
#include <string_view>

namespace horde::frontend {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // Builds the program; false (logged) on failure.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
               bool gles = false);
    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

// The text put before a shader body: version line and default precision.
std::string ShaderPrelude(bool gles);

} // namespace horde::frontend
