// Compiling and linking shader programs.
#include "backend/sdl_gl/GlShader.h"

#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace backend {
namespace {

// The length GL reports counts the closing NUL and is 0 when there is no log. The string is kept
// at least one character long, and with length 0 the driver writes nothing into it.
std::string StageLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    return text;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    return text;
}

// Gives back a shader the caller must delete, or 0 after logging the driver's message; 0 is never
// a valid shader name, so it can stand for failure.
GLuint CompileStage(std::string_view name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    engine::Log::Error("Shader '" + std::string(name) + "': the " +
                       (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage does not compile: " +
                       StageLog(shader));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShader::~GlShader() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlShader::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    const GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program still has the shaders attached, so GL only marks them here and frees them along
    // with the program. This holds whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        engine::Log::Error("Shader '" + std::string(name) + "' does not link: " + ProgramLog(program));
        glDeleteProgram(program);
        return false;
    }
    // The old program goes only once the new one has linked, so a failed rebuild leaves the object
    // as it was. After a successful rebuild, look the uniform locations up again, since they
    // belong to one program.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    return true;
}

void GlShader::Use() const { glUseProgram(program_); }

int GlShader::Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }

// The Set overloads write to whichever program is in use, not to program_, so call Use() first.
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void GlShader::Set(int location, const glm::mat4& value) const {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(int location, const glm::vec4& value) const { glUniform4fv(location, 1, glm::value_ptr(value)); }
void GlShader::Set(int location, const glm::vec3& value) const { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlShader::Set(int location, float value) const { glUniform1f(location, value); }
// Also the overload for sampler uniforms, whose value is the number of a texture unit, not a
// texture name.
void GlShader::Set(int location, int value) const { glUniform1i(location, value); }

}  // namespace backend
