// Draws the 3D scene as the main camera sees it: the engine's draw list (meshes instanced by mesh
// and material, lines, particles, 3D texts) lit by a sun with shadows and a soft ambient light,
// opaque things first and see-through ones after.
#pragma once

#include <memory>

#include "backend/sdl_gl/DrawStats.h"

namespace backend {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Makes the shaders and buffers; needs the window's OpenGL 3.3 context to be current. False
    // (with an error in the log) when the context cannot run them.
    bool Initialise();
    // Draws the running engine's scene into the current framebuffer of width x height pixels
    // [Limits: > 0], adding its draw calls to stats.
    void Draw(int width, int height, DrawStats& stats);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backend
