// One built navigation mesh of a map: Detour's tiled mesh, the tile cache that re-carves its tiles
// when walls come and go, and the helpers the tile cache works with. Made by NavMeshBuilder and
// owned by the NavMesh service; a rebuild replaces it whole.
#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCache.h>

#include "engine/math/Vector.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavTileCacheAllocator.h"
#include "engine/nav/NavTileCacheCompressor.h"
#include "engine/nav/NavTileCacheMeshProcess.h"

namespace engine {

class NavMeshData {
public:
    NavMeshData() = default;
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh* navMesh() const { return navMesh_; }
    dtTileCache* tileCache() const { return tileCache_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    // Corners of the box around the road geometry, world units.
    const Vector3& boundsMin() const { return boundsMin_; }
    const Vector3& boundsMax() const { return boundsMax_; }
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    // Walkable polygons over all tiles now.
    int CountPolygons() const;

private:
    friend class NavMeshBuilder;

    NavTileCacheAllocator allocator_;
    NavTileCacheCompressor compressor_;
    NavTileCacheMeshProcess meshProcess_;
    dtNavMesh* navMesh_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    NavMeshBuildSettings settings_;
    Vector3 boundsMin_{0.0f};
    Vector3 boundsMax_{0.0f};
    int tilesX_ = 0;
    int tilesZ_ = 0;
};

}  // namespace engine
