// Low-poly pieces, flat-shaded.
#include "content/art/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The list must not be empty, as the sum is divided by its size; both callers turn away fewer than
// three points first.
Vector3 Average(const std::vector<Vector3>& points) {
    Vector3 sum{0.0f};
    for (const Vector3& point : points) sum += point;
    return sum / static_cast<float>(points.size());
}

// The ring of a prism at one height: `sides` corners, the first on +Z.
std::vector<Vector3> Ring(const Vector3& centre, float radius, int sides) {
    std::vector<Vector3> ring;
    for (int i = 0; i < sides; ++i) {
        // The angle runs from +Z towards +X, so four sides give +Z, +X, -Z, -X. The first corner
        // is not repeated at the end; callers wrap the index instead.
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back(centre + Vector3{std::sin(angle) * radius, 0.0f, std::cos(angle) * radius});
    }
    return ring;
}

}  // namespace

// At least one sub-mesh always exists, which ValidSubMesh relies on when it falls back to 0.
MeshBuilder::MeshBuilder(int subMeshCount)
    : subMeshes_(static_cast<std::size_t>(std::clamp(subMeshCount, 1, 256))) {}

// Applies to the faces added from now on, until the next call. Earlier faces keep their place,
// since positions are stored already transformed.
void MeshBuilder::Place(const Vector3& offset, const Vector3& eulerDegrees, const Vector3& scale) {
    offset_ = offset;
    rotation_ = engine::Euler(eulerDegrees);
    scale_ = scale;
}

// Scale comes first, then rotation, then offset: with scale 2, no rotation and offset (0, 1, 0),
// the point (1, 0, 0) lands at (2, 1, 0).
Vector3 MeshBuilder::Placed(const Vector3& point) const { return offset_ + rotation_ * (point * scale_); }

int MeshBuilder::ValidSubMesh(int subMesh) const {
    if (subMesh >= 0 && subMesh < static_cast<int>(subMeshes_.size())) return subMesh;
    engine::Log::Warning("Mesh builder: sub-mesh " + std::to_string(subMesh) + " does not exist; sub-mesh 0 is used.");
    return 0;
}

// Adds one flat face. The corners must follow the outline in order, but either direction will do,
// because `inside`, a point within the solid, decides which way the face looks. Each face gets its
// own vertices, so neighbours do not share normals and the edges stay hard.
void MeshBuilder::AddFace(int subMesh, const std::vector<Vector3>& corners, const Vector3& inside) {
    if (corners.size() < 3) return;
    std::vector<Vector3> placed;
    for (const Vector3& corner : corners) placed.push_back(Placed(corner));
    // The inner point is placed like the corners, so the test below also holds under a mirroring
    // scale. Taking the normal from placed corners likewise makes uneven scales need no
    // correction.
    const Vector3 inner = Placed(inside);
    // The first three corners alone set the normal. If two of them coincide or they lie on one
    // line, the whole face is dropped, even when later corners would give it area.
    Vector3 normal = glm::cross(placed[1] - placed[0], placed[2] - placed[0]);
    const float length = glm::length(normal);
    if (!(length > 1e-9f)) return;  // a face with no area shows nothing
    normal /= length;
    // Front faces look along cross(b - a, c - a): turn the corners round when that is inwards.
    if (glm::dot(normal, Average(placed) - inner) < 0.0f) {
        // The order and the normal are turned together; otherwise the visible side and the
        // lighting would disagree.
        std::reverse(placed.begin(), placed.end());
        normal = -normal;
    }
    auto& indices = subMeshes_[static_cast<std::size_t>(ValidSubMesh(subMesh))];
    // Taken before the corners are appended, so it is the index of this face's first vertex.
    const auto first = static_cast<std::uint32_t>(positions_.size());
    for (const Vector3& corner : placed) {
        positions_.push_back(corner);
        normals_.push_back(normal);
    }
    // A fan around the first corner: with first = 8, four corners give (8, 9, 10) and (8, 10, 11).
    // This fills the outline exactly when it is convex; at a notch, triangles can reach outside
    // it.
    for (std::uint32_t i = 1; i + 1 < placed.size(); ++i) indices.insert(indices.end(), {first, first + i, first + i + 1});
}

void MeshBuilder::AddBox(int subMesh, const Vector3& centre, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    auto corner = [&](float x, float y, float z) { return centre + Vector3{x * h.x, y * h.y, z * h.z}; };
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            std::vector<Vector3> face;
            // The pairs walk round the square's edge; another order would make the face cross
            // itself. Opposite sides get the same order, and AddFace turns those that look
            // inwards.
            for (auto [u, v] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                if (axis == 0) face.push_back(corner(side, u, v));
                if (axis == 1) face.push_back(corner(u, side, v));
                if (axis == 2) face.push_back(corner(u, v, side));
            }
            AddFace(subMesh, face, centre);
        }
    }
}

void MeshBuilder::AddPrism(int subMesh, const Vector3& baseCentre, float bottomRadius, float topRadius, float height,
                           int sides) {
    sides = std::max(sides, 3);
    const Vector3 topCentre = baseCentre + Vector3{0.0f, height, 0.0f};
    const Vector3 inside = baseCentre + Vector3{0.0f, height * 0.5f, 0.0f};
    const std::vector<Vector3> bottom = Ring(baseCentre, bottomRadius, sides);
    const std::vector<Vector3> top = Ring(topCentre, topRadius, sides);
    for (int i = 0; i < sides; ++i) {
        const auto a = static_cast<std::size_t>(i);
        const auto b = static_cast<std::size_t>((i + 1) % sides);
        // A radius of 0 closes that end to a point, and triangles replace the quads. With a
        // pointed base this is essential: the quad's first two corners would coincide and AddFace
        // would drop it.
        if (topRadius <= 0.0f) AddFace(subMesh, {bottom[a], bottom[b], topCentre}, inside);
        else if (bottomRadius <= 0.0f) AddFace(subMesh, {top[a], top[b], baseCentre}, inside);
        else AddFace(subMesh, {bottom[a], bottom[b], top[b], top[a]}, inside);
    }
    if (bottomRadius > 0.0f) AddFace(subMesh, bottom, inside);
    if (topRadius > 0.0f) AddFace(subMesh, top, inside);
}

// Builds an ellipsoid from rings running from the top pole (+Y) to the bottom one. Six sides and
// four rings make 36 triangles: 6 at each pole and 12 in each of the two middle rings.
void MeshBuilder::AddBall(int subMesh, const Vector3& centre, const Vector3& radii, int sides, int rings) {
    sides = std::max(sides, 3);
    rings = std::max(rings, 2);
    auto point = [&](int ring, int side) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        const float around = kTwoPi * static_cast<float>(side) / static_cast<float>(sides);
        return centre + Vector3{std::sin(polar) * std::sin(around), std::cos(polar),
                                std::sin(polar) * std::cos(around)} * radii;
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int side = 0; side < sides; ++side) {
            const Vector3 a = point(ring, side);
            const Vector3 b = point(ring, side + 1);
            const Vector3 c = point(ring + 1, side + 1);
            const Vector3 d = point(ring + 1, side);
            // At the top pole a and b are the same point, so a quad starting with them would be
            // dropped whole; at the bottom pole c and d meet, and one triangle is enough.
            if (ring == 0) AddFace(subMesh, {a, c, d}, centre);
            else if (ring == rings - 1) AddFace(subMesh, {a, b, d}, centre);
            else AddFace(subMesh, {a, b, c, d}, centre);
        }
    }
}

void MeshBuilder::AddStrut(int subMesh, const Vector3& from, const Vector3& to, float radius, int sides) {
    const Vector3 along = to - from;
    // Without a length there is no direction, and normalising would divide by zero.
    if (!(glm::length(along) > 1e-6f)) return;
    sides = std::max(sides, 3);
    const Vector3 direction = glm::normalize(along);
    // The helper must not be parallel to the strut, or the cross product vanishes. A vertical
    // strut has |y| = 1 and so takes the x axis instead of up.
    const Vector3 helper = std::abs(direction.y) < 0.9f ? engine::vec3::up : engine::vec3::right;
    const Vector3 u = glm::normalize(glm::cross(direction, helper));
    // Already of unit length, as direction and u are perpendicular unit vectors.
    const Vector3 v = glm::cross(direction, u);
    std::vector<Vector3> start;
    std::vector<Vector3> end;
    for (int i = 0; i < sides; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(sides);
        const Vector3 offset = (u * std::sin(angle) + v * std::cos(angle)) * radius;
        start.push_back(from + offset);
        end.push_back(to + offset);
    }
    const Vector3 inside = (from + to) * 0.5f;
    for (std::size_t i = 0; i < start.size(); ++i) {
        const std::size_t j = (i + 1) % start.size();
        AddFace(subMesh, {start[i], start[j], end[j], end[i]}, inside);
    }
    AddFace(subMesh, start, inside);
    AddFace(subMesh, end, inside);
}

// The outline lies in the XY plane, with `centre` as its origin, and the thickness extends half to
// each side along Z.
void MeshBuilder::AddSlab(int subMesh, const std::vector<Vector2>& outline, float depth, const Vector3& centre) {
    if (outline.size() < 3) return;
    std::vector<Vector3> front;
    std::vector<Vector3> back;
    for (const Vector2& point : outline) {
        front.push_back(centre + Vector3{point.x, point.y, -depth * 0.5f});
        back.push_back(centre + Vector3{point.x, point.y, depth * 0.5f});
    }
    // The outline need not surround its origin, so the inner point comes from its corners: a
    // square from 0 to 2 with depth 1 and centre 0 gives (1, 1, 0).
    const Vector3 inside = Average(front) + Vector3{0.0f, 0.0f, depth * 0.5f};
    AddFace(subMesh, front, inside);
    AddFace(subMesh, back, inside);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::size_t j = (i + 1) % outline.size();
        AddFace(subMesh, {front[i], front[j], back[j], back[i]}, inside);
    }
}

int MeshBuilder::triangleCount() const {
    std::size_t indices = 0;
    for (const auto& subMesh : subMeshes_) indices += subMesh.size();
    return static_cast<int>(indices / 3);
}

// Copies the collected data into a new mesh, so the builder can take more faces and build again.
// Vertices and the sub-mesh count go in before the triangles, which refer to both. Empty
// sub-meshes are passed on too, keeping their numbers as the caller used them.
std::shared_ptr<engine::Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    mesh->SetVertices(positions_);
    mesh->SetNormals(normals_);
    mesh->SetSubMeshCount(static_cast<int>(subMeshes_.size()));
    for (std::size_t i = 0; i < subMeshes_.size(); ++i) mesh->SetTriangles(subMeshes_[i], static_cast<int>(i));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace content
