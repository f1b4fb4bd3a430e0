// Unlit coloured, textured triangles in world space, gathered from lines, particles and texts and
// sent in as few draw calls as possible: the batch is drawn when the picture or the way of
// blending changes, or when something else must be drawn in between.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "backend/sdl_gl/DrawStats.h"
#include "backend/sdl_gl/GlShader.h"

namespace backend {

struct GlBatchVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

class GlQuadBatch {
public:
    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    bool Initialise();
    // Starts the see-through part of a frame seen through viewProjection.
    void Begin(const glm::mat4& viewProjection);
    // What the next triangles are drawn with; a change draws what was gathered before.
    void Use(unsigned int texture, bool additive, DrawStats& stats);
    // A quad of corners a, b, c, d in order round its edge.
    void AddQuad(const GlBatchVertex& a, const GlBatchVertex& b, const GlBatchVertex& c, const GlBatchVertex& d);
    // Draws what was gathered.
    void Flush(DrawStats& stats);

private:
    GlShader shader_;
    int viewProjectionLocation_ = -1;
    glm::mat4 viewProjection_{1.0f};
    unsigned int vertexArray_ = 0;
    unsigned int vertexBuffer_ = 0;
    std::size_t capacity_ = 0;
    std::vector<GlBatchVertex> vertices_;
    unsigned int texture_ = 0;
    bool additive_ = false;
};

}  // namespace backend
