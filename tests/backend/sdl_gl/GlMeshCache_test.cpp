// The GPU copies of meshes: one upload per mesh and change, and freed once the mesh is no longer drawn.
#include "backend/sdl_gl/GlMeshCache.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFactory.h"
#include "tests/backend/sdl_gl/GlTestContext.h"

namespace {

TEST(GlMeshCacheTest, AMeshIsUploadedOnceAndAgainOnlyWhenItChanges) {
    gltest::GlContext gl(16, 16);
    GLTEST_REQUIRE_CONTEXT(gl);
    backend::GlMeshCache cache;
    const auto mesh = engine::MeshFactory::CreateBox();
    cache.Get(*mesh, 1);
    cache.Get(*mesh, 2);
    EXPECT_EQ(cache.uploadCount(), 1);
    mesh->RecalculateNormals();
    const backend::GlMesh& again = cache.Get(*mesh, 3);
    EXPECT_EQ(cache.uploadCount(), 2);
    ASSERT_EQ(again.subMeshes.size(), 1u);
    EXPECT_EQ(again.subMeshes[0].indexCount, mesh->triangleCount() * 3);
}

TEST(GlMeshCacheTest, AMeshNotDrawnForAWhileIsFreedAndOneStillDrawnIsKept) {
    gltest::GlContext gl(16, 16);
    GLTEST_REQUIRE_CONTEXT(gl);
    backend::GlMeshCache cache;
    const auto gone = engine::MeshFactory::CreateBox();
    const auto kept = engine::MeshFactory::CreateQuad();
    cache.Get(*gone, 10);
    cache.Get(*kept, 10);
    cache.Get(*kept, 300);
    cache.DropUnused(311, 300);
    EXPECT_EQ(cache.size(), 1u);
    cache.Get(*kept, 312);
    EXPECT_EQ(cache.uploadCount(), 2);  // the kept one was not uploaded again
}

}  // namespace
