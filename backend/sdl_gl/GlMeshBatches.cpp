// Grouping mesh items into instanced runs.
#include "backend/sdl_gl/GlMeshBatches.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <tuple>

#include "backend/sdl_gl/GlMaterialLook.h"
#include "backend/sdl_gl/GlMeshCache.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace backend {
namespace {

// Turns a draw list into instanced runs and draws them one at a time. Collect sorts the opaque
// meshes, feeds them through Add into the opaque and caster groups, adds the see-through ones in
// list order, then uploads the three groups into one buffer. Initialise must come before Collect,
// and DrawRun relies on the buffer the latest Collect filled. Runs hold bare mesh and texture
// pointers, so those objects must outlive the runs.
bool IsMesh(const engine::DrawItem& item) { return item.kind == engine::DrawKind::Mesh && item.mesh != nullptr; }

// What one run shares: the mesh, the sub-mesh and the picture (ids, so the order is the same
// every run of the game).
auto RunKey(const engine::DrawItem& item) {
    const auto texture = item.material->mainTexture();
    return std::tuple(item.mesh->id(), item.subMesh, texture ? texture->id() : 0);
}

// Add numbers instances from 0 within their own group; this shifts them to their place in the
// shared buffer. It must happen once per Collect, since a second call would shift them again.
void MoveRuns(std::vector<GlMeshRun>& runs, int base) {
    for (GlMeshRun& run : runs) run.firstInstance += base;
}

}  // namespace

GlMeshBatches::~GlMeshBatches() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

void GlMeshBatches::Initialise() { glGenBuffers(1, &instanceBuffer_); }

void GlMeshBatches::Add(Category& category, const engine::DrawItem& item, std::size_t index) {
    const GlMaterialLook look = GlMaterialLook::Of(*item.material);
    // An opaque item is never marked additive, even if its shader's name says so, and so can share
    // a run with ordinary ones.
    const bool additive = item.transparent && look.additive;
    const bool receivesShadows = item.renderer == nullptr || item.renderer->receiveShadows;
    // Unlit is tested first, so the shadow setting does not matter for such a surface. An item
    // without a renderer counts as receiving shadows.
    const float light = look.unlit           ? GlMeshInstance::kUnlit
                        : receivesShadows ? GlMeshInstance::kLit
                                          : GlMeshInstance::kLitWithoutShadows;
    category.instances.push_back({item.localToWorld, look.color, glm::vec4(look.emission, light)});
    // A run's instances sit side by side in the buffer, so only the last run can take one more.
    if (!category.runs.empty()) {
        GlMeshRun& last = category.runs.back();
        // In a group that keeps list order, items 5 and 6 may share a run, but 5 and 7 may not:
        // item 6 would be passed over. The sorted groups have no such limit.
        const bool adjacent = !category.keepsListOrder || last.lastItem + 1 == index;
        if (adjacent && last.mesh == item.mesh && last.subMesh == item.subMesh && last.texture == look.texture &&
            last.additive == additive) {
            ++last.instanceCount;
            last.lastItem = index;
            return;
        }
    }
    // The instance was pushed above, so its index is the size less one.
    const int first = static_cast<int>(category.instances.size()) - 1;
    category.runs.push_back(GlMeshRun{item.mesh, item.subMesh, look.texture, additive, first, 1, index, index});
}

// The list groups opaque items by material first; putting items of one mesh and picture next to
// each other lets materials that differ only in colour share a run. The depth test makes the
// order of opaque things free.
void GlMeshBatches::SortOpaqueByRun(const engine::DrawList& list) {
    // The opaque items are taken to fill the front of items(), so an index below opaque().size()
    // serves for both.
    const auto items = list.items();
    opaqueOrder_.clear();
    for (std::size_t i = 0; i < list.opaque().size(); ++i)
        if (IsMesh(items[i])) opaqueOrder_.push_back(i);
    // The list index ends the key as a tie-breaker. std::sort does not keep equal items in order,
    // so without it their order would be unspecified.
    std::sort(opaqueOrder_.begin(), opaqueOrder_.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple_cat(RunKey(items[a]), std::tuple(a)) < std::tuple_cat(RunKey(items[b]), std::tuple(b));
    });
}

void GlMeshBatches::Collect(const engine::DrawList& list) {
    opaqueItems_.Clear();
    casterItems_.Clear();
    transparentItems_.Clear();
    // Starts inside out, so the first box replaces both corners. If no opaque item brings a
    // renderer it stays that way, and hasOpaqueBox() returns false.
    boxLow_ = glm::vec3(1e30f);
    boxHigh_ = glm::vec3(-1e30f);
    const auto items = list.items();
    SortOpaqueByRun(list);
    for (const std::size_t i : opaqueOrder_) {
        const engine::DrawItem& item = items[i];
        Add(opaqueItems_, item, i);
        // Without a renderer there are neither bounds nor a shadow setting: the item is drawn, but
        // casts no shadow and does not widen the box.
        if (item.renderer == nullptr) continue;
        // Casters get their own copy of the instance, because a run needs neighbouring instances
        // and non-casters would break up the opaque ones.
        if (item.renderer->castShadows) Add(casterItems_, item, i);
        const engine::RenderBounds box = item.renderer->bounds();
        boxLow_ = glm::min(boxLow_, box.min());
        boxHigh_ = glm::max(boxHigh_, box.max());
    }
    for (std::size_t i = list.opaque().size(); i < items.size(); ++i)
        if (IsMesh(items[i])) Add(transparentItems_, items[i], i);
    Upload();
}

void GlMeshBatches::Upload() {
    // With 10 opaque instances and 4 casters the bases are 10 and 14, so a caster run that began
    // at 2 now begins at 12. The put calls below must use the same bases.
    const int casterBase = static_cast<int>(opaqueItems_.instances.size());
    const int transparentBase = casterBase + static_cast<int>(casterItems_.instances.size());
    MoveRuns(casterItems_.runs, casterBase);
    MoveRuns(transparentItems_.runs, transparentBase);
    const std::size_t count = static_cast<std::size_t>(transparentBase) + transparentItems_.instances.size();
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The capacity only grows, so the store keeps its size from frame to frame unless a busier one
    // comes.
    instanceCapacity_ = std::max(count, instanceCapacity_);
    // A fresh store each frame, so the driver need not wait for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(GlMeshInstance)), nullptr,
                 GL_STREAM_DRAW);
    const auto put = [](int base, const std::vector<GlMeshInstance>& instances) {
        if (instances.empty()) return;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(static_cast<std::size_t>(base) * sizeof(GlMeshInstance)),
                        static_cast<GLsizeiptr>(instances.size() * sizeof(GlMeshInstance)), instances.data());
    };
    put(0, opaqueItems_.instances);
    put(casterBase, casterItems_.instances);
    put(transparentBase, transparentItems_.instances);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlMeshBatches::DrawRun(const GlMeshRun& run, const GlMesh& mesh, DrawStats& stats) const {
    if (run.subMesh < 0 || static_cast<std::size_t>(run.subMesh) >= mesh.subMeshes.size()) return;
    const GlMesh::SubMesh& sub = mesh.subMeshes[static_cast<std::size_t>(run.subMesh)];
    if (sub.indexCount == 0 || run.instanceCount == 0) return;
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The plain instanced draw starts at the attribute pointers, so a run is chosen by moving
    // them. An instance takes 96 bytes (a 64-byte matrix and two vec4), so instance 12 starts at
    // byte 1152.
    const std::size_t start = static_cast<std::size_t>(run.firstInstance) * sizeof(GlMeshInstance);
    const auto stride = static_cast<GLsizei>(sizeof(GlMeshInstance));
    // An attribute holds at most four floats, so the matrix goes in as four columns, 16 bytes
    // apart.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kInstanceMatrixAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(start + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(start + offsetof(GlMeshInstance, color)));
    glVertexAttribPointer(kInstanceGlowAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(start + offsetof(GlMeshInstance, glowAndLight)));
    // firstIndex is already a byte offset into the index buffer, as this call expects, not a count
    // of indices.
    glDrawElementsInstanced(GL_TRIANGLES, sub.indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(sub.firstIndex),
                            run.instanceCount);
    ++stats.drawCalls;
    // 36 indices drawn for 5 instances count as 12 * 5 = 60 triangles.
    stats.triangles += sub.indexCount / 3 * run.instanceCount;
}

}  // namespace backend
