// The GPU copies of the engine's meshes: each mesh is uploaded once, by its identity, and again
// only when its version changes; buffers of meshes that have not been drawn for a while are
// dropped, so meshes that are gone do not hold GPU memory.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Mesh;
}

namespace backend {

// The vertex attributes of the mesh shader: 0..3 per vertex (position, normal, uv, colour), the
// rest per instance, pointed at the instance buffer before each draw.
inline constexpr unsigned int kInstanceMatrixAttribute = 4;  // four columns: 4..7
inline constexpr unsigned int kInstanceColorAttribute = 8;
inline constexpr unsigned int kInstanceGlowAttribute = 9;

// One uploaded mesh: its vertex array and where each sub-mesh's indices start.
struct GlMesh {
    struct SubMesh {
        std::size_t firstIndex = 0;
        int indexCount = 0;
    };
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    std::vector<SubMesh> subMeshes;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of the mesh, uploaded now if it is new or has changed; marked used in `frame`.
    const GlMesh& Get(const engine::Mesh& mesh, std::uint64_t frame);
    // Frees the meshes last used more than `keepFrames` frames before `frame`.
    void DropUnused(std::uint64_t frame, std::uint64_t keepFrames);

    std::size_t size() const { return meshes_.size(); }
    // How many uploads were made, first ones and changes together.
    int uploadCount() const { return uploads_; }

private:
    void Upload(const engine::Mesh& mesh, GlMesh& target);
    static void Free(GlMesh& mesh);

    std::unordered_map<std::uint64_t, GlMesh> meshes_;
    int uploads_ = 0;
};

}  // namespace backend
