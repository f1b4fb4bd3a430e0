// Builds the game's low-poly models by code: convex pieces (boxes, prisms, cones, balls, extruded
// outlines) added one after another, each face flat-shaded with its own vertices so the facets
// read clearly under the sun. Each piece goes to one sub-mesh, and each sub-mesh is drawn with one
// material, so a model is coloured by a short list of shared materials.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace content {

class MeshBuilder {
public:
    // [Limits: 1 <= subMeshCount <= 256; others are clamped].
    explicit MeshBuilder(int subMeshCount = 1);

    // Where the next pieces go: moved, turned (Euler degrees) and scaled in the model's space.
    // Placement applies to the pieces added after it until the next call.
    void Place(const engine::Vector3& offset, const engine::Vector3& eulerDegrees = engine::vec3::zero,
               const engine::Vector3& scale = engine::vec3::one);
    void ResetPlacement() { Place(engine::vec3::zero); }

    // A box of the given full size around centre.
    void AddBox(int subMesh, const engine::Vector3& centre, const engine::Vector3& size);
    // An upright prism (or cone, or frustum) with `sides` sides standing on baseCentre: the radius
    // goes from `bottomRadius` to `topRadius` over `height`; a zero radius ends in a point.
    void AddPrism(int subMesh, const engine::Vector3& baseCentre, float bottomRadius, float topRadius, float height,
                  int sides);
    // A faceted ball: `sides` around, `rings` from pole to pole, squashed to `radii` per axis.
    void AddBall(int subMesh, const engine::Vector3& centre, const engine::Vector3& radii, int sides, int rings);
    // A straight bar of `sides` sides from one point to another, `radius` thick.
    void AddStrut(int subMesh, const engine::Vector3& from, const engine::Vector3& to, float radius, int sides);
    // A convex outline on the XY plane (any winding), extruded `depth` along Z about z = 0, moved
    // to centre. Flat status icons and plates are made of these.
    void AddSlab(int subMesh, const std::vector<engine::Vector2>& outline, float depth,
                 const engine::Vector3& centre = engine::vec3::zero);

    // One flat face of a convex piece whose inside holds `inside`: the face is turned to look away
    // from it, whatever order the corners come in. Corners form a convex polygon.
    void AddFace(int subMesh, const std::vector<engine::Vector3>& corners, const engine::Vector3& inside);

    int triangleCount() const;
    // The mesh of every piece added, with flat unit normals and its bounds.
    std::shared_ptr<engine::Mesh> Build(std::string name) const;

private:
    engine::Vector3 Placed(const engine::Vector3& point) const;
    int ValidSubMesh(int subMesh) const;

    engine::Vector3 offset_{0.0f};
    engine::Quaternion rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 scale_{1.0f};
    std::vector<engine::Vector3> positions_;
    std::vector<engine::Vector3> normals_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
};

}  // namespace content
