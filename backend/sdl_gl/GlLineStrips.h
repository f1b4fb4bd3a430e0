// Lines as flat bands that turn to face the camera: the laser beam, the range circles. The band's
// width and colour go from the line's start values to its end values; its picture (the material's
// main texture) runs once along the line.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class LineRenderer;
}

namespace backend {

class GlQuadBatch;

class GlLineStrips {
public:
    // Adds the line's band to the batch; its points are in `toWorld`'s space; tint is the
    // material's colour.
    void Append(const engine::LineRenderer& line, const glm::mat4& toWorld, const glm::vec3& eye,
                const glm::vec4& tint, GlQuadBatch& batch);

private:
    std::vector<glm::vec3> points_;  // reused from line to line
};

}  // namespace backend
