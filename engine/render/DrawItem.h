// One thing for the window backend to draw this frame: what (a mesh's sub-mesh, a line, a particle
// cloud or a text), with which material, placed by which matrix. The pointers stay valid while the
// frame is drawn; the backend reads the source renderer for line points, particles or text.
#pragma once

#include <cstdint>

#include <glm/mat4x4.hpp>

namespace engine {

class Material;
class Mesh;
class Renderer;

enum class DrawKind : std::uint8_t {
    Mesh,       // `mesh` sub-mesh `subMesh`; the renderer is a MeshRenderer
    Line,       // the renderer is a LineRenderer; its points are in the matrix's space
    Particles,  // the renderer is a ParticleSystem; its particles are in the matrix's space
    Text,       // the renderer is a TextMesh
};

struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    // Drawn after every opaque item, back to front.
    bool transparent = false;
    int renderQueue = 2000;
    int sortingOrder = 0;
    int subMesh = 0;
    // From the eye to the centre of the item's box, world units.
    float distance = 0.0f;
    const Renderer* renderer = nullptr;
    const Mesh* mesh = nullptr;          // Mesh items only
    const Material* material = nullptr;  // never null
    glm::mat4 localToWorld{1.0f};
    // Creation order of the renderer: the last tie-break, so the order never depends on addresses.
    std::uint64_t rendererSerial = 0;
};

}  // namespace engine
