// Mesh data, its checks and the recalculation of bounds and normals.
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Mesh data is held so that the per-vertex lists are empty or as long as the vertex list, and
// every triangle index points at an existing vertex. SetVertices restores those rules after a
// change of count, and the other setters check their input first and leave the old data alone if
// it fails. Vertices therefore have to be set before normals, texture coordinates, colours or
// triangles. Successful changes of data end in Changed(), which raises the version.
std::uint64_t NextMeshId() {
    static std::uint64_t next = 1;
    return next++;
}
constexpr int kMaxSubMeshes = 256;
}  // namespace

// One empty sub-mesh exists from the start, so SetTriangles works with its default sub-mesh 0.
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(NextMeshId()), subMeshes_(1) {}

// version_ is not copied and starts again at 1, so versions can only be compared between meshes of
// the same id.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      id_(NextMeshId()),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    // Compared before the move replaces the old list. With an equal count the normals stay as they
    // were, so a reshaped mesh needs RecalculateNormals to match its new form.
    const bool countChanged = positions.size() != vertices_.size();
    vertices_ = std::move(positions);
    if (countChanged) DropDataOfOldVertices();
    RecalculateBounds();
    Changed();
}

void Mesh::DropDataOfOldVertices() {
    const auto dropIfStale = [this](auto& data, const char* what) {
        if (data.empty() || data.size() == vertices_.size()) return;
        Log::Warning("Mesh '" + name + "': the " + what + " no longer match the vertex count and were dropped.");
        data.clear();
    };
    dropIfStale(normals_, "normals");
    dropIfStale(uvs_, "texture coordinates");
    dropIfStale(colors_, "colours");
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    for (std::size_t s = 0; s < subMeshes_.size(); ++s) {
        auto& indices = subMeshes_[s];
        // One index past the end empties the whole sub-mesh. Going from 24 to 8 vertices drops a
        // sub-mesh that uses index 8 and keeps one that stops at 7; growing drops none.
        const bool reachesPast = std::any_of(indices.begin(), indices.end(), [count](std::uint32_t i) { return i >= count; });
        if (!reachesPast) continue;
        Log::Warning("Mesh '" + name + "': the triangles of sub-mesh " + std::to_string(s) +
                     " reach past the new vertex count and were dropped.");
        indices.clear();
    }
}

// Empty data passes, which is how a caller removes normals, texture coordinates or colours.
template <class T>
bool Mesh::FitsVertices(const std::vector<T>& data, const char* what) const {
    if (data.empty() || data.size() == vertices_.size()) return true;
    Log::Error("Mesh '" + name + "': " + std::to_string(data.size()) + " " + what + " for " +
               std::to_string(vertices_.size()) + " vertices; kept the old ones.");
    return false;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!FitsVertices(normals, "normals")) return;
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    if (!FitsVertices(uvs, "texture coordinates")) return;
    uvs_ = std::move(uvs);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!FitsVertices(colors, "colours")) return;
    colors_ = std::move(colors);
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1 || count > kMaxSubMeshes) {
        Log::Error("Mesh '" + name + "': sub-mesh count " + std::to_string(count) + " is outside 1.." +
                   std::to_string(kMaxSubMeshes) + "; kept " + std::to_string(subMeshes_.size()) + ".");
        return;
    }
    subMeshes_.resize(static_cast<std::size_t>(count));
    Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Error("Mesh '" + name + "': no sub-mesh " + std::to_string(subMesh) + " (it has " +
                   std::to_string(subMeshCount()) + "); triangles ignored.");
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': " + std::to_string(indices.size()) +
                   " indices do not make whole triangles; kept the old triangles.");
        return;
    }
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    // RecalculateNormals indexes the vertices without checking, so it relies on this test. With 4
    // vertices, index 3 passes and 4 is refused.
    const auto bad = std::find_if(indices.begin(), indices.end(), [count](std::uint32_t i) { return i >= count; });
    if (bad != indices.end()) {
        Log::Error("Mesh '" + name + "': index " + std::to_string(*bad) + " is out of range for " +
                   std::to_string(count) + " vertices; kept the old triangles.");
        return;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    Changed();
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    // Static, because the function returns a reference and a local list would be gone by the time
    // the caller read it.
    static const std::vector<std::uint32_t> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

int Mesh::triangleCount() const {
    std::size_t indices = 0;
    for (const auto& s : subMeshes_) indices += s.size();
    return static_cast<int>(indices / 3);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = RenderBounds();
        return;
    }
    // Starting from a vertex, not from zero, keeps the origin out of the box: vertices with x from
    // 3 to 5 give 3..5, not 0..5.
    Vector3 low = vertices_.front();
    Vector3 high = vertices_.front();
    for (const Vector3& v : vertices_) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    bounds_ = RenderBounds::FromMinMax(low, high);
}

void Mesh::RecalculateNormals() {
    // Sums are kept per vertex across all sub-meshes, so faces sharing a vertex blend into one
    // normal. Hard edges need separate vertices at the same position.
    std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
    for (const auto& indices : subMeshes_) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3& a = vertices_[indices[t]];
            const Vector3& b = vertices_[indices[t + 1]];
            const Vector3& c = vertices_[indices[t + 2]];
            // The cross product's length is twice the area: bigger faces weigh more.
            const Vector3 face = glm::cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) sums[indices[t + k]] += face;
        }
    }
    for (Vector3& n : sums) {
        // Where the sum has no usable direction, as for an unused vertex or faces that cancel out,
        // the length test fails, even for NaN, and +Y is stored.
        const Vector3 unit = Normalized(n);
        n = SqrMagnitude(unit) > 0.0f ? unit : vec3::up;
    }
    normals_ = std::move(sums);
    Changed();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    // Leaves one sub-mesh, not zero, to keep the minimum that SetSubMeshCount enforces.
    subMeshes_.assign(1, {});
    bounds_ = RenderBounds();
    Changed();
}

}  // namespace engine
