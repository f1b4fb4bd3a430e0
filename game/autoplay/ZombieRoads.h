// The ways the zombies walk right now: the navigation paths from each spawn point to the Core,
// found again on every look, so walls that move between waves show at once. The built-in player
// builds where these pass and moves turrets that a closed road has left behind.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/nav/NavMeshPath.h"

class ZombieRoads {
public:
    // Finds the paths again. Returns whether it now knows paths that differ from those of the
    // last look (a first find counts). Until the spawn points, the Core and a navigation mesh
    // are there it knows no road.
    bool Refresh();
    bool known() const { return !paths_.empty(); }
    // Distance on the ground (x and z) from `point` to the nearest path; with no road known, 0:
    // then every place counts as beside the road.
    float DistanceTo(const engine::Vector3& point) const;

private:
    bool FindPaths(std::vector<engine::NavMeshPath>& into);

    std::vector<engine::NavMeshPath> paths_;
    std::vector<engine::NavMeshPath> found_;  // the look in progress; its buffers are kept
};
