// Grouping mesh items into instanced runs.
#include "backend/sdl_gl/GlMeshBatches.h"

#include <GL/glew.h>

#include <algorithm>

#include "backend/sdl_gl/GlMeshCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace backend {
namespace {

void MoveRuns(std::vector<GlMeshRun>& runs, int base) {
    for (GlMeshRun& run : runs) run.firstInstance += base;
}

}  // namespace

GlMeshBatches::~GlMeshBatches() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

void GlMeshBatches::Initialise() { glGenBuffers(1, &instanceBuffer_); }

void GlMeshBatches::AddToRuns(std::vector<GlMeshRun>& runs, std::vector<glm::mat4>& matrices,
                              const engine::Mesh* mesh, int subMesh, const engine::Material* material,
                              const glm::mat4& matrix, std::size_t item) {
    // A run's instances sit side by side in the buffer, so only the last run can take one more;
    // the draw list keeps equal items next to each other. See-through runs take only the very
    // next item, since whatever is drawn in between must stay in between.
    if (!runs.empty()) {
        GlMeshRun& last = runs.back();
        const bool adjacent = &runs != &transparent_ || last.lastItem + 1 == item;
        if (adjacent && last.mesh == mesh && last.subMesh == subMesh && last.material == material) {
            ++last.instanceCount;
            last.lastItem = item;
            matrices.push_back(matrix);
            return;
        }
    }
    runs.push_back(GlMeshRun{mesh, subMesh, material, static_cast<int>(matrices.size()), 1, item, item});
    matrices.push_back(matrix);
}

void GlMeshBatches::Collect(const engine::DrawList& list) {
    opaque_.clear();
    casters_.clear();
    transparent_.clear();
    opaqueMatrices_.clear();
    casterMatrices_.clear();
    transparentMatrices_.clear();
    boxLow_ = glm::vec3(1e30f);
    boxHigh_ = glm::vec3(-1e30f);
    const auto items = list.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::DrawItem& item = items[i];
        if (item.kind != engine::DrawKind::Mesh || item.mesh == nullptr) continue;
        if (item.transparent) {
            AddToRuns(transparent_, transparentMatrices_, item.mesh, item.subMesh, item.material, item.localToWorld, i);
            continue;
        }
        AddToRuns(opaque_, opaqueMatrices_, item.mesh, item.subMesh, item.material, item.localToWorld, i);
        if (item.renderer != nullptr) {
            if (item.renderer->castShadows)
                AddToRuns(casters_, casterMatrices_, item.mesh, item.subMesh, item.material, item.localToWorld, i);
            const engine::RenderBounds box = item.renderer->bounds();
            boxLow_ = glm::min(boxLow_, box.min());
            boxHigh_ = glm::max(boxHigh_, box.max());
        }
    }
    Upload();
}

void GlMeshBatches::Upload() {
    casterBase_ = static_cast<int>(opaqueMatrices_.size());
    transparentBase_ = casterBase_ + static_cast<int>(casterMatrices_.size());
    MoveRuns(casters_, casterBase_);
    MoveRuns(transparent_, transparentBase_);
    const std::size_t count = static_cast<std::size_t>(transparentBase_) + transparentMatrices_.size();
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (count > instanceCapacity_) {
        instanceCapacity_ = std::max(count, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(glm::mat4)), nullptr,
                     GL_STREAM_DRAW);
    }
    const auto put = [](int base, const std::vector<glm::mat4>& matrices) {
        if (matrices.empty()) return;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(static_cast<std::size_t>(base) * sizeof(glm::mat4)),
                        static_cast<GLsizeiptr>(matrices.size() * sizeof(glm::mat4)), matrices.data());
    };
    put(0, opaqueMatrices_);
    put(casterBase_, casterMatrices_);
    put(transparentBase_, transparentMatrices_);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlMeshBatches::DrawRun(const GlMeshRun& run, const GlMesh& mesh, DrawStats& stats) const {
    if (run.subMesh < 0 || static_cast<std::size_t>(run.subMesh) >= mesh.subMeshes.size()) return;
    const GlMesh::SubMesh& sub = mesh.subMeshes[static_cast<std::size_t>(run.subMesh)];
    if (sub.indexCount == 0 || run.instanceCount == 0) return;
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t start = static_cast<std::size_t>(run.firstInstance) * sizeof(glm::mat4);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<void*>(start + column * sizeof(glm::vec4)));
    }
    glDrawElementsInstanced(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(sub.firstIndex),
                            run.instanceCount);
    ++stats.drawCalls;
    stats.triangles += sub.indexCount / 3 * run.instanceCount;
}

}  // namespace backend
