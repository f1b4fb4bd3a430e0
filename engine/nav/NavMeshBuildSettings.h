// How the walkable mesh of a map is built: the size of the zombies it is built for and the grain
// of the voxels Recast rasterizes the roads into. Every length is in world units.
#pragma once

namespace engine {

struct NavMeshBuildSettings {
    // Distance an agent keeps from road edges and carved walls. [Limits: 0..10]
    float agentRadius = 0.5f;
    // Free height an agent needs above the ground. [Limits: > 0, at least 3 cells high]
    float agentHeight = 2.0f;
    // Highest step an agent walks up. [Limits: 0..agentHeight]
    float maxClimb = 0.4f;
    // Steepest ground that still counts as walkable, degrees. [Limits: 0..89]
    float maxSlope = 45.0f;
    // Edge of a voxel across the ground; smaller is finer and slower to build. [Limits: 0.05..4]
    float cellSize = 0.25f;
    // Height of a voxel. [Limits: 0.02..2]
    float cellHeight = 0.2f;
    // Voxels along the edge of one tile; walls re-carve whole tiles. [Limits: 16..240]
    int tileSize = 64;
    // Carved obstacles the mesh can hold at once. [Limits: 1..16384]
    int maxObstacles = 1024;

    // A copy in which every value out of its limits is replaced by its default; each replacement
    // is logged as a warning that names `owner`.
    NavMeshBuildSettings Sanitized(const char* owner) const;
};

}  // namespace engine
