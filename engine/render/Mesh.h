// The shape a mesh renderer draws: the turret bodies, the build pads (two meshes a pad swaps
// between), the ground. Vertex positions with optional normals, texture coordinates and colours,
// and triangles in one or more sub-meshes (one material each). Meshes are shared resources, held
// through std::shared_ptr; changing one changes it for every filter that shows it.
//
// Triangles are wound clockwise seen from their front, as in the game's left-handed world
// (+X right, +Y up, +Z forward): for a triangle (a, b, c) the front faces along cross(b - a, c - a).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/RenderBounds.h"
#include "engine/render/Color.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");
    // A copy has the same data and a new identity.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // Unique per mesh for the run, so draw orders never depend on addresses.
    std::uint64_t id() const { return id_; }
    // Goes up on every change, so a backend knows when to upload the data again.
    std::uint64_t version() const { return version_; }

    // Vertex positions in the mesh's own units. A new count drops the normals, texture
    // coordinates and colours of the old vertices and the triangles that reach past the new
    // count (each with a warning); the bounds are recalculated.
    void SetVertices(std::vector<Vector3> positions);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Optional per-vertex data: empty, or exactly one entry per vertex. Any other count is
    // refused with an error and the old data stays.
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetUVs(std::vector<Vector2> uvs);
    const std::vector<Vector2>& uv() const { return uvs_; }
    void SetColors(std::vector<Color> colors);
    const std::vector<Color>& colors() const { return colors_; }

    // Number of sub-meshes [Limits: 1 <= count <= 256]. Growing adds empty sub-meshes;
    // shrinking drops the last ones.
    void SetSubMeshCount(int count);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Vertex indices, three per triangle [Limits: index < vertexCount, size a multiple of 3,
    // 0 <= subMesh < subMeshCount]. Bad indices or a bad sub-mesh are refused with an error
    // and the old triangles stay.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    // The indices of one sub-mesh; an unknown sub-mesh reads as empty.
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    // Triangles over all sub-meshes.
    int triangleCount() const;
    // Nothing to draw: no vertices or no triangles.
    bool isEmpty() const { return vertices_.empty() || triangleCount() == 0; }

    // Box around the vertices (zero size at the origin for an empty mesh).
    const RenderBounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted average of the faces that use it; a
    // vertex no triangle uses gets +Y.
    void RecalculateNormals();
    // Removes all data; keeps the name and one empty sub-mesh.
    void Clear();

private:
    void Changed() { ++version_; }
    template <class T>
    bool FitsVertices(const std::vector<T>& data, const char* what) const;
    void DropDataOfOldVertices();

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    RenderBounds bounds_;
};

}  // namespace engine
