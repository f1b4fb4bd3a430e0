// Gathering and drawing the unlit triangles.
#include "backend/sdl_gl/GlQuadBatch.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

#include "backend/sdl_gl/GlSceneShaders.h"

namespace backend {

// Collects quads in memory and draws them together for as long as the picture and the blending
// stay the same. Initialise must succeed first; then Begin starts a pass, Use picks the state,
// AddQuad adds corners, and a last Flush draws what is left. Use flushes by itself when the state
// changes, so quads are drawn in the order they were added.
GlQuadBatch::~GlQuadBatch() {
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
}

bool GlQuadBatch::Initialise() {
    if (!shader_.Build("Scene batch", scene_shaders::kBatchVertex, scene_shaders::kBatchFragment)) return false;
    viewProjectionLocation_ = shader_.Location("uViewProjection");
    // A uniform is set on the program in use, so this must come before the sampler is tied to
    // texture unit 0.
    shader_.Use();
    shader_.Set(shader_.Location("uTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(GlBatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlBatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlBatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GlBatchVertex, color)));
    glBindVertexArray(0);
    return true;
}

void GlQuadBatch::Begin(const glm::mat4& viewProjection) {
    viewProjection_ = viewProjection;
    // Quads that were not flushed are dropped here, not drawn.
    vertices_.clear();
    texture_ = 0;
    additive_ = false;
}

void GlQuadBatch::Use(unsigned int texture, bool additive, DrawStats& stats) {
    if (texture == texture_ && additive == additive_) return;
    // The waiting quads belong to the old picture and blending, so they must be drawn before
    // either changes.
    Flush(stats);
    texture_ = texture;
    additive_ = additive;
}

void GlQuadBatch::AddQuad(const GlBatchVertex& a, const GlBatchVertex& b, const GlBatchVertex& c,
                          const GlBatchVertex& d) {
    // Two triangles share the diagonal from a to c, so the corners must be given in order around
    // the edge.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void GlQuadBatch::Flush(DrawStats& stats) {
    if (vertices_.empty()) return;
    shader_.Use();
    shader_.Set(viewProjectionLocation_, viewProjection_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Additive quads add to what is behind them, the others cover it by their alpha. Only the
    // blend function is set here; GL_BLEND itself is left as it was.
    glBlendFunc(GL_SRC_ALPHA, additive_ ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(GlBatchVertex);
    capacity_ = std::max(bytes, capacity_);
    // A fresh store each time, so the driver need not wait for the last draw to finish with it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    // Only the filled part is sent; the store may be larger after a bigger batch.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(vertices_.size() / 3);
    glBindVertexArray(0);
    // Emptying the list makes a second Flush do nothing, while the vector's memory stays for the
    // next quads.
    vertices_.clear();
}

}  // namespace backend
