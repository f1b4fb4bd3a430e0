// Sends the interface's triangles (one Dear ImGui draw list) to OpenGL: one draw call per run of
// triangles that share a picture and a clip rectangle.
#pragma once

#include "backend/sdl_gl/DrawStats.h"

struct ImDrawList;

namespace backend {

class UiDrawListRenderer {
public:
    UiDrawListRenderer() = default;
    ~UiDrawListRenderer();
    UiDrawListRenderer(const UiDrawListRenderer&) = delete;
    UiDrawListRenderer& operator=(const UiDrawListRenderer&) = delete;

    // Compiles the shader and makes the buffers (the context must be current). False (with an
    // error in the log) when the shader does not compile.
    bool Initialise();
    // Draws the list, whose coordinates are screen points (origin top left, y down) of a screen
    // screenWidth x screenHeight, into a framebuffer of framebufferWidth x framebufferHeight
    // pixels [Limits: all > 0], over what is there.
    void Render(const ImDrawList& list, float screenWidth, float screenHeight, int framebufferWidth,
                int framebufferHeight, DrawStats& stats);

private:
    void SetState(float screenWidth, float screenHeight, int framebufferWidth, int framebufferHeight);
    void PointAttributesAt(unsigned int firstVertex);

    unsigned int program_ = 0;
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    int projectionLocation_ = -1;
};

}  // namespace backend
