// Keeping build settings inside the limits Recast can work with.
#include "engine/nav/NavMeshBuildSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Replaces build settings that are out of range and logs each replacement. Sanitized corrects a
// copy in a fixed order, because the range of agentHeight depends on the corrected cellHeight and
// that of maxClimb on the corrected agentHeight.
template <class T>
void KeepWithin(T& value, T min, T max, T fallback, const char* owner, const char* field) {
    const bool inside = value >= min && value <= max;  // false for NaN too
    if (inside) return;
    Log::Warning(std::string(owner) + ": " + field + " " + std::to_string(value) + " is outside " +
                 std::to_string(min) + ".." + std::to_string(max) + "; " + std::to_string(fallback) + " is used.");
    value = fallback;
}

}  // namespace

NavMeshBuildSettings NavMeshBuildSettings::Sanitized(const char* owner) const {
    const NavMeshBuildSettings defaults;
    NavMeshBuildSettings s = *this;
    KeepWithin(s.agentRadius, 0.0f, 10.0f, defaults.agentRadius, owner, "agentRadius");
    KeepWithin(s.cellSize, 0.05f, 4.0f, defaults.cellSize, owner, "cellSize");
    KeepWithin(s.cellHeight, 0.02f, 2.0f, defaults.cellHeight, owner, "cellHeight");
    // The fallback must fit the moving lower bound too: with cellHeight 1 the bound is 3, so the
    // default height of 2 is raised to 3.
    KeepWithin(s.agentHeight, 3.0f * s.cellHeight, 100.0f, std::max(defaults.agentHeight, 3.0f * s.cellHeight), owner,
               "agentHeight");
    // An agentHeight of 0.3 caps the climb at 0.3, and the fallback then drops from 0.4 to 0.3.
    KeepWithin(s.maxClimb, 0.0f, s.agentHeight, std::min(defaults.maxClimb, s.agentHeight), owner, "maxClimb");
    KeepWithin(s.maxSlope, 0.0f, 89.0f, defaults.maxSlope, owner, "maxSlope");
    KeepWithin(s.tileSize, 16, 240, defaults.tileSize, owner, "tileSize");
    KeepWithin(s.maxObstacles, 1, 16384, defaults.maxObstacles, owner, "maxObstacles");
    return s;
}

}  // namespace engine
