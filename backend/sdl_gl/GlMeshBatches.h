// The frame's meshes grouped for instanced drawing: every item of the same mesh, sub-mesh and
// picture joins one run, drawn with one call, with each item's matrix and look (colour, glow,
// unlit, shadows) side by side in one instance buffer, so pads, turrets or zombies that differ only in
// colour still share a call. Opaque runs, the shadow casters among them, and the see-through runs
// (which keep the list's back-to-front order) are kept apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "backend/sdl_gl/DrawStats.h"

namespace engine {
class DrawList;
struct DrawItem;
class Mesh;
class Texture2D;
}  // namespace engine

namespace backend {

struct GlMesh;

// One instance as the mesh shader reads it (attributes 4..7 the matrix, 8 the colour, 9 the glow
// with the way light falls in its fourth channel: kLit, kUnlit or kLitWithoutShadows).
struct GlMeshInstance {
    glm::mat4 localToWorld{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 glowAndLight{0.0f};

    static constexpr float kLit = 0.0f;
    static constexpr float kUnlit = 1.0f;
    static constexpr float kLitWithoutShadows = 2.0f;
};

struct GlMeshRun {
    const engine::Mesh* mesh = nullptr;
    int subMesh = 0;
    const engine::Texture2D* texture = nullptr;  // null: plain white
    bool additive = false;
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
    // Groups the list's mesh items into runs and uploads their instances. Also gathers the world
    // box of the opaque items (for fitting the shadow map).
    void Collect(const engine::DrawList& list);

    const std::vector<GlMeshRun>& opaque() const { return opaqueItems_.runs; }
    const std::vector<GlMeshRun>& casters() const { return casterItems_.runs; }
    const std::vector<GlMeshRun>& transparent() const { return transparentItems_.runs; }
    bool hasOpaqueBox() const { return boxLow_.x <= boxHigh_.x; }
    const glm::vec3& opaqueBoxLow() const { return boxLow_; }
    const glm::vec3& opaqueBoxHigh() const { return boxHigh_; }

    // Draws one run with the program in use: points the instance attributes at the run's
    // instances and issues one instanced draw. Nothing is drawn for an empty sub-mesh.
    void DrawRun(const GlMeshRun& run, const GlMesh& mesh, DrawStats& stats) const;

private:
    struct Category {
        std::vector<GlMeshRun> runs;
        std::vector<GlMeshInstance> instances;
        // Whether a run may take only the very next item of the list.
        bool keepsListOrder = false;
        void Clear() {
            runs.clear();
            instances.clear();
        }
    };
    static void Add(Category& category, const engine::DrawItem& item, std::size_t index);
    void SortOpaqueByRun(const engine::DrawList& list);
    void Upload();

    Category opaqueItems_;
    Category casterItems_;
    Category transparentItems_{{}, {}, true};
    std::vector<std::size_t> opaqueOrder_;
    glm::vec3 boxLow_{1.0f};
    glm::vec3 boxHigh_{-1.0f};
    unsigned int instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
};

}  // namespace backend
