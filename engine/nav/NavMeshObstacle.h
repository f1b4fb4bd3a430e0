// A box that walls off part of the navigation mesh, such as a road block: while it is switched on
// with carving set, its footprint (grown by the agents' radius) is cut out of the mesh, and
// agents re-plan around it; switched off or destroyed, the road opens again and they re-plan
// through it. The box follows its transform: moving or turning it re-carves once it has moved
// further than carvingMoveThreshold. The mesh is carved with the box turned about the vertical
// only, and in at most 8 mesh tiles (a warning tells when a box may reach more). Without carving
// the box does not change the mesh (the crowd only steers around agents).
#pragma once

#include <recastnavigation/DetourTileCache.h>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class NavMeshObstacle final : public Component {
public:
    // Centre of the box in the object's own space, local units.
    Vector3 center{0.0f};
    // Edges of the box in the object's own space, local units. [Limits: each > 0]
    Vector3 size{1.0f};
    bool carving = true;
    // Movement that makes a carved box re-carve, world units (turns of more than 1 degree do too).
    // [Limits: >= 0]
    float carvingMoveThreshold = 0.1f;

    // Its footprint is cut out of the current mesh (or is being cut on the next update).
    bool isCarved() const { return carvedRef_ != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMesh;

    bool registered_ = false;
    dtObstacleRef carvedRef_ = 0;
    Vector3 carvedCenter_{0.0f};
    Vector3 carvedHalfExtents_{0.0f};
    float carvedYawRadians_ = 0.0f;
    bool warnedSize_ = false;
    bool warnedFull_ = false;
    bool warnedWide_ = false;
};

}  // namespace engine
