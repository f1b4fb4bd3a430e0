// The 3D scene on OpenGL. For now the frame is cleared to the sky's colour.
#include "backend/sdl_gl/SceneRenderer.h"

#include <GL/glew.h>

namespace backend {

struct SceneRenderer::State {};

SceneRenderer::SceneRenderer() : state_(std::make_unique<State>()) {}
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Initialise() { return true; }

void SceneRenderer::Draw(int width, int height, DrawStats&) {
    glViewport(0, 0, width, height);
    glClearColor(0.55f, 0.70f, 0.85f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace backend
