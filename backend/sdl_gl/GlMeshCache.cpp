// Uploading meshes to vertex and index buffers.
#include "backend/sdl_gl/GlMeshCache.h"

#include <GL/glew.h>

#include <cstddef>

#include "engine/render/Mesh.h"

namespace backend {
namespace {

// Keeps engine meshes as vertex arrays on the GPU, looked up by mesh id. Get uploads a mesh when
// its entry is new or its version differs, and stamps it with the frame; DropUnused later frees
// entries by that stamp. An upload interleaves the vertex data in this layout, which must match
// the attribute pointers, and joins the sub-meshes' indices into one buffer. The OpenGL context
// must be current for uploads and frees, including those in the destructor.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// A mesh without normals still gets light: smooth normals worked out on a copy.
std::vector<engine::Vector3> NormalsOf(const engine::Mesh& mesh) {
    if (!mesh.normals().empty()) return mesh.normals();
    engine::Mesh copy(mesh);
    copy.RecalculateNormals();
    return copy.normals();
}

std::vector<Vertex> VerticesOf(const engine::Mesh& mesh) {
    const std::vector<engine::Vector3> normals = NormalsOf(mesh);
    const auto& uvs = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<Vertex> vertices(mesh.vertices().size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3& p = mesh.vertices()[i];
        // Attribute lists may be shorter than the vertex list: the gaps are filled with an upward
        // normal, a zero uv and white, which leaves the material's colour unchanged when
        // multiplied.
        const engine::Vector3 n = i < normals.size() ? normals[i] : engine::Vector3{0.0f, 1.0f, 0.0f};
        const engine::Vector2 uv = i < uvs.size() ? uvs[i] : engine::Vector2{0.0f, 0.0f};
        const engine::Color c = i < colors.size() ? colors[i] : engine::Color::white;
        vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
    }
    return vertices;
}

// The vertex array and the vertex buffer must both be bound before this call, because each pointer
// records the buffer bound at that moment.
void DescribeVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // The per-instance ones step once per instance; the drawer points them at its buffer.
    for (GLuint attribute = kInstanceMatrixAttribute; attribute <= kInstanceGlowAttribute; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [id, mesh] : meshes_) Free(mesh);
}

const GlMesh& GlMeshCache::Get(const engine::Mesh& mesh, std::uint64_t frame) {
    // A missing id gets an empty entry here, and its zero vertexArray triggers the upload.
    // References to entries survive later insertions, but not the erase in DropUnused.
    GlMesh& entry = meshes_[mesh.id()];
    if (entry.vertexArray == 0 || entry.version != mesh.version()) Upload(mesh, entry);
    entry.lastUsedFrame = frame;
    return entry;
}

void GlMeshCache::Upload(const engine::Mesh& mesh, GlMesh& target) {
    // A changed mesh keeps its GL names and only has its contents replaced.
    if (target.vertexArray == 0) {
        glGenVertexArrays(1, &target.vertexArray);
        glGenBuffers(1, &target.vertexBuffer);
        glGenBuffers(1, &target.indexBuffer);
    }
    glBindVertexArray(target.vertexArray);
    const std::vector<Vertex> vertices = VerticesOf(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, target.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    DescribeVertexLayout();

    std::vector<std::uint32_t> indices;
    target.subMeshes.clear();
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const auto& triangles = mesh.triangles(sub);
        // The size before the insert is where this sub-mesh starts. After one of 36 indices, the
        // next starts at byte 36 * 4 = 144.
        target.subMeshes.push_back({indices.size() * sizeof(std::uint32_t), static_cast<int>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    // The vertex array remembers its index buffer, so this binding must be made before the array
    // is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, target.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    target.version = mesh.version();
    ++uploads_;
}

void GlMeshCache::DropUnused(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // At frame 1000 with keepFrames 300, a mesh last used in frame 700 stays and one from 699
        // goes. The difference is unsigned, so frame must not be earlier than the last use.
        if (frame - it->second.lastUsedFrame > keepFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Free(GlMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    // Zeroed names make the entry look never uploaded, so they cannot be deleted twice.
    mesh = GlMesh{};
}

}  // namespace backend
