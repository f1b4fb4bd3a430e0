// Which mesh an object shows; its MeshRenderer draws it. A build pad swaps its mesh here when it
// is selected. The mesh is shared: changing the mesh's data changes every filter that shows it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // Null shows nothing.
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
