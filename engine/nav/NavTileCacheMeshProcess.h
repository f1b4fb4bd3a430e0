// Marks the polygons the tile cache builds: every walkable polygon becomes ground that agents may
// walk on. Carved walls never reach here: their cells are cut out before the polygons are made.
#pragma once

#include <recastnavigation/DetourTileCache.h>

namespace engine {

// Area and flag values of the game's mesh polygons.
inline constexpr unsigned char kNavGroundArea = 0;
inline constexpr unsigned short kNavWalkableFlag = 0x01;

class NavTileCacheMeshProcess final : public dtTileCacheMeshProcess {
public:
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace engine
