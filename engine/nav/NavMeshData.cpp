// Releasing a built navigation mesh.
#include "engine/nav/NavMeshData.h"

namespace engine {

NavMeshData::~NavMeshData() {
    // The tile cache points at the mesh and at the helpers: it goes first.
    if (tileCache_) dtFreeTileCache(tileCache_);
    if (navMesh_) dtFreeNavMesh(navMesh_);
}

int NavMeshData::CountPolygons() const {
    if (!navMesh_) return 0;
    const dtNavMesh& mesh = *navMesh_;
    int polygons = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) polygons += tile->header->polyCount;
    }
    return polygons;
}

}  // namespace engine
