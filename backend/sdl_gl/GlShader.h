// One linked shader program: a vertex and a fragment stage, with its uniforms looked up by name.
// Needs a current OpenGL context; the program is deleted with the object.
#pragma once

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace backend {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links the two stages; false (with the driver's message in the log, under the
    // given name) when either fails.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool ready() const { return program_ != 0; }
    void Use() const;

    // Uniform location by name, -1 when the program has none of that name (setting -1 does nothing).
    int Location(const char* uniform) const;
    void Set(int location, const glm::mat4& value) const;
    void Set(int location, const glm::vec4& value) const;
    void Set(int location, const glm::vec3& value) const;
    void Set(int location, float value) const;
    void Set(int location, int value) const;

private:
    unsigned int program_ = 0;
};

}  // namespace backend
