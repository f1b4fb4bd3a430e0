// Draws the mesh of the MeshFilter on the same object with its materials, one per sub-mesh.
// Nothing to draw (no filter, no mesh, an empty mesh) is reported once and the object is skipped;
// a missing material is reported once and drawn in the magenta error material.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
protected:
    bool WorldBounds(RenderBounds& out) const override;
    bool Gather(const RenderView& view, DrawList& out) override;

private:
    const Mesh* DrawableMesh() const;

    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
