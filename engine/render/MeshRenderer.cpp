// Mesh draw items.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldMatrix.h"

namespace engine {

namespace {
// Turns the mesh of the filter on the same object into draw items. The bounds query and the
// gathering both go through DrawableMesh, so they agree on what counts as nothing to draw.
// Gathering tests the box of the whole mesh against the view once, then adds an item for each
// sub-mesh with triangles.
enum Warning : unsigned { kNoMesh, kNoMaterial };
}

const Mesh* MeshRenderer::DrawableMesh() const {
    // Looked up again while the reference is empty, so a filter added later is still found.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    const MeshFilter* filter = filter_.Get();
    const Mesh* mesh = filter ? filter->mesh().get() : nullptr;
    return mesh && !mesh->isEmpty() ? mesh : nullptr;
}

bool MeshRenderer::WorldBounds(RenderBounds& out) const {
    const Mesh* mesh = DrawableMesh();
    if (!mesh) return false;
    out = mesh->bounds().Transformed(LocalToWorldMatrix(transform()));
    return true;
}

bool MeshRenderer::Gather(const RenderView& view, DrawList& out) {
    const Mesh* mesh = DrawableMesh();
    if (!mesh) {
        if (FirstWarning(kNoMesh))
            Log::Warning("MeshRenderer on '" + name() + "' has " + (filter_ ? "an empty mesh or none" : "no MeshFilter") +
                         " to draw; skipped.");
        return false;
    }
    const glm::mat4 matrix = LocalToWorldMatrix(transform());
    const RenderBounds box = mesh->bounds().Transformed(matrix);
    if (!view.Intersects(box)) return false;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        if (mesh->triangles(s).empty()) continue;
        // Sub-mesh s takes material slot s, even when earlier sub-meshes were empty and skipped.
        const Material* material = MaterialAt(static_cast<std::size_t>(s));
        if (!material && FirstWarning(kNoMaterial))
            Log::Warning("MeshRenderer on '" + name() + "' has no material for sub-mesh " + std::to_string(s) +
                         "; drawn with the error material.");
        DrawItem item = MakeItem(DrawKind::Mesh, material ? *material : Material::ErrorMaterial(), matrix, view, box);
        // The item gets a bare pointer and no share in the ownership, so the mesh must outlive its
        // use.
        item.mesh = mesh;
        item.subMesh = s;
        out.Add(item);
    }
    return true;
}

}  // namespace engine
