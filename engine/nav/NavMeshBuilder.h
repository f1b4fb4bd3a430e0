// Turns the road triangles of a map into a tiled navigation mesh with a tile cache: Recast
// rasterizes each tile into walkable layers, the tile cache keeps the layers so that walls can be
// carved into them later, and Detour gets the polygons built from them.
#pragma once

#include <memory>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class NavMeshBuilder {
public:
    // Tiles a map may span, and the layers one tile may stack (roads over roads).
    static constexpr int kMaxTiles = 4096;
    static constexpr int kMaxLayersPerTile = 4;

    // Builds the mesh of `geometry` with `settings` (out-of-limit values are replaced and logged).
    // Triangles with a non-finite corner are skipped with a warning. Returns null, with an error
    // logged, when nothing walkable is left or the map needs more than kMaxTiles tiles.
    static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
};

}  // namespace engine
