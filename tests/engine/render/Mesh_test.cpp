// Meshes: the primitive shapes (counts, size, surfaces, normals, winding), the checks on mesh data,
// normal recalculation and the shared primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshLibrary.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::Mesh;
using engine::MeshFactory;
using engine::PrimitiveType;
using engine::Vector3;

// Distance from a point to the segment between a and b.
float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    // The ends must differ, or the division below is by zero. For p = (0, 1, 0) and a segment from
    // y = -0.5 to 0.5, t is 1.5 / 1, clamped to 1, so the distance is measured from the upper end:
    // 0.5.
    const Vector3 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return engine::Distance(p, a + ab * t);
}

// What one primitive must measure: exact counts and the two opposite corners of its bounds.
struct PrimitiveCase {
    PrimitiveType type;
    int vertices;
    int triangles;
    Vector3 min;
    Vector3 max;
    // Whether a vertex lies on the shape's surface.
    std::function<bool(const Vector3&)> onSurface;
};

TEST(MeshFactory, PrimitivesHaveTheirSizeCountsSurfaceAndOutwardFaces) {
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    // The counts follow from the grids. A sphere of 24 by 16 segments has 25 * 17 = 425 vertices,
    // and 24 * 16 * 2 - 48 = 720 triangles, because each quad touching a pole shrinks to a single
    // triangle. The plane has 11 * 11 vertices for 10 * 10 quads, and the cube has four vertices
    // per face so that its edges stay hard.
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
         [&](const Vector3& p) { return near(std::abs(p.x), 0.5f) && near(std::abs(p.y), 0.5f) && near(std::abs(p.z), 0.5f); }},
        {PrimitiveType::Sphere, 425, 720, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f},
         [&](const Vector3& p) { return near(engine::Magnitude(p), 0.5f); }},
        {PrimitiveType::Cylinder, 84, 80, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f},
         [&](const Vector3& p) { return near(std::abs(p.y), 1.0f) || near(std::hypot(p.x, p.z), 0.5f); }},
        {PrimitiveType::Capsule, 450, 768, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f},
         [&](const Vector3& p) { return near(DistanceToSegment(p, {0, -0.5f, 0}, {0, 0.5f, 0}), 0.5f); }},
        {PrimitiveType::Plane, 121, 200, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f},
         [&](const Vector3& p) { return p.y == 0.0f; }},
        {PrimitiveType::Quad, 4, 2, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f},
         [&](const Vector3& p) { return p.z == 0.0f; }},
    };
    for (const PrimitiveCase& c : cases) {
        const auto mesh = MeshFactory::Create(c.type);
        const std::string label(MeshFactory::NameOf(c.type));
        EXPECT_EQ(mesh->name, label);
        EXPECT_EQ(mesh->vertexCount(), c.vertices) << label;
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << label;
        EXPECT_LT(engine::Distance(mesh->bounds().min(), c.min), 1e-4f) << label;
        EXPECT_LT(engine::Distance(mesh->bounds().max(), c.max), 1e-4f) << label;
        // These two stop the test on a mismatch, because the loops below use vertex numbers to
        // index the normals and texture coordinates.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size()) << label;
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size()) << label;
        for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
            EXPECT_TRUE(c.onSurface(mesh->vertices()[i])) << label << " vertex " << i;
            EXPECT_NEAR(engine::Magnitude(mesh->normals()[i]), 1.0f, 1e-4f) << label << " normal " << i;
            const auto uv = mesh->uv()[i];
            EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << label << " uv " << i;
        }
        // Every triangle faces the way its vertex normals point (clockwise seen from outside)
        // and none is degenerate.
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        for (std::size_t k = 0; k < t.size(); k += 3) {
            // The cross product of two edges points out of the side from which the corners run
            // clockwise, and its length is twice the triangle's area.
            const Vector3 face = glm::cross(v[t[k + 1]] - v[t[k]], v[t[k + 2]] - v[t[k]]);
            ASSERT_GT(engine::Magnitude(face), 1e-7f) << label << " triangle " << k / 3;
            // The three vertex normals are summed because on a rounded shape they differ from the
            // face normal; only the side they point to matters.
            EXPECT_GT(glm::dot(face, n[t[k]] + n[t[k + 1]] + n[t[k + 2]]), 0.0f) << label << " triangle " << k / 3;
        }
    }
}

TEST(MeshFactory, SizesAndSegmentCountsAreHonouredAndBadOnesFallBack) {
    engine::MemoryLogSink log;
    const auto box = MeshFactory::CreateBox({2, 4, 6});
    EXPECT_EQ(box->bounds().size(), Vector3(2, 4, 6));
    const auto sphere = MeshFactory::CreateSphere(2.0f, 8, 4);
    // 8 segments around need 9 columns, as the seam's vertices are doubled for their texture
    // coordinates, and 4 from pole to pole need 5 rows.
    EXPECT_EQ(sphere->vertexCount(), 9 * 5);
    EXPECT_NEAR(sphere->bounds().extents.y, 2.0f, 1e-5f);
    EXPECT_TRUE(log.Lines().empty());

    // Three bad arguments at once: the radius falls back to 0.5, the 1 is raised to 3 and the 1000
    // is cut to kMaxSegments.
    const auto bad = MeshFactory::CreateSphere(-1.0f, 1, 1000);
    EXPECT_NEAR(bad->bounds().extents.y, 0.5f, 1e-5f);
    EXPECT_EQ(bad->vertexCount(), (3 + 1) * (MeshFactory::kMaxSegments + 1));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sphere radius"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "clamped to 3"));

    // A capsule shorter than its diameter becomes a sphere.
    const auto squat = MeshFactory::CreateCapsule(0.5f, 0.5f);
    // Half of the diameter 1.0, not half of the height 0.5 that was asked for.
    EXPECT_NEAR(squat->bounds().extents.y, 0.5f, 1e-5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "below its diameter"));
}

TEST(Mesh, RecalculateNormalsGivesFaceNormalsOfACube) {
    const auto cube = MeshFactory::CreateBox();
    // A copy, since the mesh's own normals are emptied next. Emptying them makes sure the
    // comparison sees recalculated values and not the built ones.
    const std::vector<Vector3> built = cube->normals();
    cube->SetNormals({});
    cube->RecalculateNormals();
    ASSERT_EQ(cube->normals().size(), built.size());
    // This holds because the cube's faces share no vertices; a shared corner would blend the
    // normals of its faces.
    for (std::size_t i = 0; i < built.size(); ++i) EXPECT_LT(engine::Distance(cube->normals()[i], built[i]), 1e-5f);

    // A vertex no triangle uses still gets a unit normal.
    Mesh loose("Loose");
    // The fourth vertex is the one that the triangle below leaves out.
    loose.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {5, 5, 5}});
    loose.SetTriangles({0, 1, 2});
    loose.RecalculateNormals();
    EXPECT_EQ(loose.normals()[0], Vector3(0, 0, -1));  // clockwise seen from -Z faces -Z
    EXPECT_EQ(loose.normals()[3], engine::vec3::up);
}

TEST(Mesh, BadDataIsRefusedAndTheOldDataKept) {
    engine::MemoryLogSink log;
    Mesh mesh("Pad");
    // The starting state that every case must leave alone: three vertices, one triangle, one
    // sub-mesh and no normals.
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2});
    struct Case {
        const char* name;
        std::function<void(Mesh&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.SetTriangles({0, 1, 3}); }, "index 3 is out of range"},
        {"not whole triangles", [](Mesh& m) { m.SetTriangles({0, 1}); }, "do not make whole triangles"},
        {"unknown sub-mesh", [](Mesh& m) { m.SetTriangles({0, 1, 2}, 1); }, "no sub-mesh 1"},
        {"negative sub-mesh", [](Mesh& m) { m.SetTriangles({0, 1, 2}, -1); }, "no sub-mesh -1"},
        {"normals of another count", [](Mesh& m) { m.SetNormals({{0, 1, 0}}); }, "1 normals for 3 vertices"},
        {"colours of another count", [](Mesh& m) { m.SetColors({engine::Color::red}); }, "1 colours for 3 vertices"},
        {"no sub-meshes", [](Mesh& m) { m.SetSubMeshCount(0); }, "sub-mesh count 0"},
    };
    for (const Case& c : cases) {
        log.Clear();
        // A refused change must not move the version either, or code comparing versions would take
        // the mesh for changed.
        const auto version = mesh.version();
        // The cases run on the same mesh, so a change that got through would upset the later cases
        // too.
        c.change(mesh);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Mesh 'Pad'")) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.name;
        EXPECT_EQ(mesh.triangles(), (std::vector<std::uint32_t>{0, 1, 2})) << c.name;
        EXPECT_TRUE(mesh.normals().empty()) << c.name;
        EXPECT_EQ(mesh.subMeshCount(), 1) << c.name;
        EXPECT_EQ(mesh.version(), version) << c.name;
    }
}

TEST(Mesh, FewerVerticesDropTheDataThatNoLongerFits) {
    engine::MemoryLogSink log;
    Mesh mesh("Shrinking");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    // The second sub-mesh must exist before it is filled, as SetTriangles refuses an unknown one.
    mesh.SetSubMeshCount(2);
    mesh.SetTriangles({0, 1, 2}, 0);
    mesh.SetTriangles({1, 3, 2}, 1);
    mesh.RecalculateNormals();
    // Three vertices leave index 3 without a target. Sub-mesh 1 uses it and loses its whole list,
    // while sub-mesh 0 uses only 0 to 2 and stays. The four normals no longer match and are
    // dropped.
    mesh.SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}});
    EXPECT_EQ(mesh.triangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh.triangles(1).empty());
    EXPECT_TRUE(mesh.normals().empty());
    // The bounds follow the new vertices: the largest x and the largest y come from different
    // points.
    EXPECT_EQ(mesh.bounds().max(), Vector3(2, 2, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sub-mesh 1 reach past"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "normals no longer match"));
    EXPECT_FALSE(mesh.isEmpty());
    mesh.Clear();
    EXPECT_TRUE(mesh.isEmpty());
}

TEST(MeshLibrary, PrimitivesAreSharedAndNamesResolve) {
    engine::MemoryLogSink log;
    engine::MeshLibrary library;
    const auto cube = library.Primitive(PrimitiveType::Cube);
    // Compares pointers: both calls must return the same mesh object, not an equal one, and so
    // must the lookup by name below.
    EXPECT_EQ(library.Primitive(PrimitiveType::Cube), cube);
    EXPECT_EQ(library.Get("Cube"), cube);
    EXPECT_NE(library.Get("Sphere"), cube);

    auto pad = std::make_shared<Mesh>("PadSelected");
    library.Register("PadSelected", pad);
    EXPECT_EQ(library.Get("PadSelected"), pad);
    // Nothing has been logged up to here, so the warnings checked below come from the two bad
    // calls that follow.
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(library.Get("NoSuchMesh"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no mesh named 'NoSuchMesh'"));
    library.Register("Empty", nullptr);
    // The refused null leaves no entry behind, so the name stays unknown.
    EXPECT_FALSE(library.Contains("Empty"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
}

}  // namespace
