// The interface's shader and its draw calls.
#include "backend/sdl_gl/UiDrawListRenderer.h"

#include <GL/glew.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace backend {

namespace {

// Kept to what OpenGL ES 3.0 also accepts, so a phone build can use the same source.
constexpr const char* kVertexShader = R"(#version 330 core
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
    fragmentUv = uv;
    fragmentColor = color;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The raw string opens with #version on its first line because GLSL allows only white space and
// comments before it. The picture is multiplied by the vertex colour, so a white vertex shows it
// unchanged.
constexpr const char* kFragmentShader = R"(#version 330 core
precision mediump float;
uniform sampler2D picture;
in vec2 fragmentUv;
in vec4 fragmentColor;
layout(location = 0) out vec4 outColor;
void main() {
    outColor = fragmentColor * texture(picture, fragmentUv);
}
)";

// Returns 0 on failure, after logging the reason and deleting the shader; GL never gives 0 to a
// real shader, so LinkProgram can test for it.
GLuint CompileStage(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    engine::Log::Error(std::string("Interface: a shader does not compile: ") + message);
    glDeleteShader(shader);
    return 0;
}

GLuint LinkProgram() {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, kVertexShader);
    // Compiled even when the vertex stage failed, so one run logs the errors of both.
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            engine::Log::Error("Interface: the shader program does not link.");
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A linked program no longer needs its stages. GL only marks an attached shader for deletion
    // and frees it along with the program.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return program;
}

}  // namespace

// The GL context must still be current here. Names still at 0 were never created, as after an
// Initialise that failed.
UiDrawListRenderer::~UiDrawListRenderer() {
    if (program_ != 0) glDeleteProgram(program_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

bool UiDrawListRenderer::Initialise() {
    program_ = LinkProgram();
    if (program_ == 0) return false;
    projectionLocation_ = glGetUniformLocation(program_, "projection");
    glUseProgram(program_);
    // glUniform1i writes to the program in use, hence glUseProgram first. Unit 0 matches the
    // GL_TEXTURE0 that SetState activates.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so Render reaches the index buffer just by binding
    // the array. It must stay bound until the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributesAt(0);
    glBindVertexArray(0);
    return true;
}

// A list longer than 16-bit indices reach restarts its indices at a vertex offset; pointing the
// attributes there does what a base-vertex draw would, which OpenGL ES 3.0 lacks.
void UiDrawListRenderer::PointAttributesAt(unsigned int firstVertex) {
    // Needs the vertex array and vertexBuffer_ bound, since each attribute records the buffer
    // bound at the call. With ImGui's default 20-byte vertex, first vertex 1000 starts at byte
    // 20000.
    const auto base = static_cast<std::uintptr_t>(firstVertex) * sizeof(ImDrawVert);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, uv)));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), at(offsetof(ImDrawVert, col)));
}

void UiDrawListRenderer::SetState(float screenWidth, float screenHeight, int framebufferWidth,
                                  int framebufferHeight) {
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends by source alpha, while alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5
    // * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Clockwise and counter-clockwise fills wind their triangles in opposite ways, so culling
    // would drop some of them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    // Screen points, y down, onto the clip square.
    const float l = 0.0f;
    const float r = screenWidth;
    // Top is 0 and bottom the height, which turns y over: y = 0 maps to 1 and y = height to -1,
    // while x runs from -1 to 1.
    const float t = 0.0f;
    const float b = screenHeight;
    // Column by column.
    const float projection[16] = {
        2.0f / (r - l),    0.0f,              0.0f,  0.0f,
        0.0f,              2.0f / (t - b),    0.0f,  0.0f,
        0.0f,              0.0f,              -1.0f, 0.0f,
        (r + l) / (l - r), (t + b) / (b - t), 0.0f,  1.0f,
    };
    glUseProgram(program_);
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
}

// Uploads the whole list once, then issues one draw per command, moving only the scissor, texture
// and offsets between them.
void UiDrawListRenderer::Render(const ImDrawList& list, float screenWidth, float screenHeight,
                                int framebufferWidth, int framebufferHeight, DrawStats& stats) {
    if (program_ == 0 || list.IdxBuffer.Size == 0) return;
    SetState(screenWidth, screenHeight, framebufferWidth, framebufferHeight);
    // The vertex array does not remember this binding, and both the upload and PointAttributesAt
    // in the loop depend on it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Giving the buffer new storage each time lets the driver keep the old data for draws still
    // under way.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size) * sizeof(ImDrawIdx),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);

    // Clip rectangles are in screen points and the scissor is in pixels: 2880 pixels over 1440
    // points gives a factor of 2.
    const float toPixelsX = static_cast<float>(framebufferWidth) / screenWidth;
    const float toPixelsY = static_cast<float>(framebufferHeight) / screenHeight;
    // The attributes start at vertex 0 on entry, as Initialise leaves them and the end of this
    // method restores them.
    unsigned int pointedAt = 0;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        if (command.ElemCount == 0 || command.UserCallback != nullptr) continue;
        const ImVec4& clip = command.ClipRect;
        if (clip.z <= clip.x || clip.w <= clip.y) continue;
        // The scissor's origin is the bottom left, so its y comes from the clip's lower edge: at
        // scale 1 and height 1080, a clip ending at 300 starts at 780.
        glScissor(static_cast<GLint>(clip.x * toPixelsX),
                  static_cast<GLint>(static_cast<float>(framebufferHeight) - clip.w * toPixelsY),
                  static_cast<GLsizei>((clip.z - clip.x) * toPixelsX),
                  static_cast<GLsizei>((clip.w - clip.y) * toPixelsY));
        if (command.VtxOffset != pointedAt) {
            pointedAt = command.VtxOffset;
            PointAttributesAt(pointedAt);
        }
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.TextureId)));
        // glDrawElements takes a byte offset into the bound index buffer: index 6 with 16-bit
        // indices is byte 12.
        const auto firstIndex = static_cast<std::uintptr_t>(command.IdxOffset) * sizeof(ImDrawIdx);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex));
        // The counts are added to what the caller passes in, not reset.
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(command.ElemCount / 3);
    }
    if (pointedAt != 0) PointAttributesAt(0);
    // The next frame's scene starts from the usual state.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace backend
