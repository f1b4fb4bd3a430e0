// Giving tile polygons their area and walk flag.
#include "engine/nav/NavTileCacheMeshProcess.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

namespace engine {

// Rewrites areas and flags in place: walkable polygons become kNavGroundArea with
// kNavWalkableFlag, while others keep their area but get zero flags, which Detour's standard query
// filter rejects. A null argument leaves everything unchanged.
void NavTileCacheMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                      unsigned short* polyFlags) {
    if (!params || !polyAreas || !polyFlags) return;
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
            polyAreas[i] = kNavGroundArea;
            polyFlags[i] = kNavWalkableFlag;
        } else {
            polyFlags[i] = 0;
        }
    }
}

}  // namespace engine
