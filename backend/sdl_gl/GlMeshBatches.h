// The frame's meshes grouped for instanced drawing: each run of draw items with the same mesh,
// sub-mesh and material becomes one draw call, with the items' matrices side by side in one
// instance buffer. Opaque runs, the shadow casters among them, and the see-through mesh runs (in
// the list's back-to-front order) are kept apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "backend/sdl_gl/DrawStats.h"

namespace engine {
class DrawList;
class Material;
class Mesh;
}  // namespace engine

namespace backend {

class GlMeshCache;
struct GlMesh;

struct GlMeshRun {
    const engine::Mesh* mesh = nullptr;
    int subMesh = 0;
    const engine::Material* material = nullptr;
    int firstInstance = 0;
    int instanceCount = 0;
    // The indices of the run's first and last items in the draw list.
    std::size_t firstItem = 0;
    std::size_t lastItem = 0;
};

class GlMeshBatches {
public:
    GlMeshBatches() = default;
    ~GlMeshBatches();
    GlMeshBatches(const GlMeshBatches&) = delete;
    GlMeshBatches& operator=(const GlMeshBatches&) = delete;

    void Initialise();
    // Groups the list's mesh items into runs and uploads their matrices. Also gathers the world box
    // of the opaque items (for fitting the shadow map).
    void Collect(const engine::DrawList& list);

    const std::vector<GlMeshRun>& opaque() const { return opaque_; }
    const std::vector<GlMeshRun>& casters() const { return casters_; }
    const std::vector<GlMeshRun>& transparent() const { return transparent_; }
    bool hasOpaqueBox() const { return boxLow_.x <= boxHigh_.x; }
    const glm::vec3& opaqueBoxLow() const { return boxLow_; }
    const glm::vec3& opaqueBoxHigh() const { return boxHigh_; }

    // Draws one run with the program in use: points the instance matrix at the run's matrices and
    // issues one instanced draw. Nothing is drawn for an empty sub-mesh.
    void DrawRun(const GlMeshRun& run, const GlMesh& mesh, DrawStats& stats) const;

private:
    void AddToRuns(std::vector<GlMeshRun>& runs, std::vector<glm::mat4>& matrices, const engine::Mesh* mesh,
                   int subMesh, const engine::Material* material, const glm::mat4& matrix, std::size_t item);
    void Upload();

    std::vector<GlMeshRun> opaque_;
    std::vector<GlMeshRun> casters_;
    std::vector<GlMeshRun> transparent_;
    std::vector<glm::mat4> opaqueMatrices_;
    std::vector<glm::mat4> casterMatrices_;
    std::vector<glm::mat4> transparentMatrices_;
    glm::vec3 boxLow_{1.0f};
    glm::vec3 boxHigh_{-1.0f};
    unsigned int instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    int casterBase_ = 0;
    int transparentBase_ = 0;
};

}  // namespace backend
