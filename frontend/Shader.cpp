/*
 * Turns GLSL bodies into a linked GL program. Build puts the ShaderPrelude text before both
 * bodies, compiles and links them, and stores the result in program_, which the destructor frees.
 * Failures come back as 0 from Compile and false from Build, after the driver's log is written
 * out. A GL context must be current throughout.
 */
#include "frontend/Shader.h"

#include "engine/log/Log.h"

#include <vector>

namespace horde::frontend {

std::string ShaderPrelude(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

namespace {
GLuint Compile(GLenum type, const std::string& source, std::string_view name) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // A driver reports length 0 when there is no log; one zero byte still makes log.data() a
        // valid empty string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        engine::Log::Error(std::string("Shader '") + std::string(name) + "' " +
                           (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           " stage failed to compile: " + log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                          bool gles) {
    const std::string prelude = ShaderPrelude(gles);
    GLuint vs = Compile(GL_VERTEX_SHADER, prelude + std::string(vertexBody), name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude + std::string(fragmentBody), name);
    // Both stages are compiled before this test, so one run logs the errors of both; a stage that
    // did compile has to be freed here.
    if (!vs || !fs) {
        if (vs) {
            glDeleteShader(vs);
        }
        if (fs) {
            glDeleteShader(fs);
        }
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        engine::Log::Error(std::string("Shader '") + std::string(name) + "' failed to link: " + log.data());
        glDeleteProgram(p);
        return false;
    }
    // The former program is dropped only after a good link, so a failed rebuild leaves it in use
    // and valid() still true.
    if (program_) {
        glDeleteProgram(program_);
    }
    program_ = p;
    return true;
}

} // namespace horde::frontend
