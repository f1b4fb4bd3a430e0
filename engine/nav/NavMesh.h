// The engine's navigation service: the walkable mesh of the placed map, the queries on it, the
// crowd that moves the agents and the carving of obstacles. Made on first use; game code builds
// the mesh when a map is placed (again for every new map) and reaches the service through
// Engine::Current().Service<NavMesh>().
//
// Once a frame, after the per-frame calls and routines, by that frame's scaled time (as a game
// engine's agents move), in this order: obstacles that came, went or moved are carved (the tile
// cache is updated until it is up to date, and then every agent with a destination re-plans);
// agents whose transform was moved by code are warped; the crowd steps every agent; queued paths
// are found (at most maxPathSearchesPerUpdate); positions and turns are written to the agents'
// transforms. Nothing steps while the time scale is 0. The fixed-step rules (trigger contacts,
// strikes, aiming) read the positions of the last frame's update.
#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

class NavMesh final : public EngineSystem {
public:
    // Most corners a path query returns; longer paths end with a partial status.
    static constexpr int kMaxPathCorners = 256;
    // Most polygons a path may cross.
    static constexpr int kMaxPathPolygons = 2048;

    // Longest crowd step, seconds of game time: a longer frame (a slow one, a fast time scale) is
    // walked in equal steps no longer than this, so no agent moves more than a fraction of its
    // radius between two collision checks.
    static constexpr float kMaxUpdateSeconds = 0.1f;

    // Paths found per update; more wait for the next updates, in the order asked. [Limits: >= 1]
    int maxPathSearchesPerUpdate = 32;
    // From this many agents in the crowd on, the crowd steers for less: an agent that no
    // neighbour is on a collision course with walks its step without avoidance sampling (most of
    // a big crowd's cost), neighbours are looked for within four radii instead of five, and no
    // shortcut is looked for each step; the crowd still keeps every agent clear of the others.
    // Smaller crowds steer fully, so a session's usual few dozen zombies walk exactly as they
    // always have. [Limits: >= 0]
    int largeCrowdAgents = 256;
    // How far (half box edges, world units) an agent's place may be from the mesh when it is put
    // on it (switched on, warped, moved by code).
    Vector3 placementExtents{2.0f, 2.0f, 2.0f};
    // How far (half box edges, world units) a destination or path end may be from the mesh.
    Vector3 destinationSearchExtents{5.0f, 5.0f, 5.0f};

    NavMesh();
    ~NavMesh() override;
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    int order() const override { return kNavigationOrder; }
    // The frame's update, by the frame's scaled time.
    void OnAfterUpdate() override;
    // One update by `seconds` of game time, in steps of at most kMaxUpdateSeconds; nothing for
    // `seconds` <= 0 or not finite. Benchmarks and tools drive the crowd without frames with it.
    void Update(float seconds);

    // Builds the mesh of a map's road triangles, replacing any earlier mesh. Switched-on agents
    // are put on the new mesh where they stand and re-plan to their destinations; obstacles are
    // carved into it. When nothing walkable comes out the error is logged, the mesh stays empty
    // and the agents report they are not on it. Returns whether a mesh was built.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    // Drops the mesh; agents leave the crowd and stay where they are.
    void Clear();
    bool hasMesh() const { return data_ != nullptr; }
    // Settings of the current mesh (defaults while none is built).
    const NavMeshBuildSettings& settings() const;
    int polygonCount() const { return data_ ? data_->CountPolygons() : 0; }

    // The mesh point nearest `point` within `maxDistance` world units, or none. [Limits:
    // maxDistance >= 0; a negative or non-finite value, or a non-finite point, is logged and finds
    // nothing]
    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance);
    // The path between the mesh points nearest `from` (within placementExtents) and `to` (within
    // destinationSearchExtents), filled into `path` (its buffer is reused); returns its status.
    NavMeshPathStatus CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to);
    // Walks a straight line over the mesh surface from the mesh point nearest `from` towards `to`.
    // True when an edge (a road side, a carved wall) stops it before `to`; `hit` (optional) gets
    // where. A start off the mesh counts as stopped at once.
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit = nullptr);

    // Switched-on agents, on the mesh or not.
    int agentCount() const { return static_cast<int>(agents_.size()); }
    int crowdCapacity() const { return crowd_.capacity(); }
    // Path requests waiting for an update.
    int pendingPathCount() const;
    // No carving is waiting to be applied to the mesh.
    bool carvingUpToDate() const { return carvingUpToDate_; }
    // Crowd steps run so far.
    std::uint64_t stepCount() const { return step_; }

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    // Agents.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    bool PlaceInCrowd(NavMeshAgent& agent, const Vector3& position, bool warn);
    void LeaveCrowd(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, const Vector3& point);
    bool WarpAgent(NavMeshAgent& agent, const Vector3& point);
    void ResetAgentPath(NavMeshAgent& agent);
    float RemainingDistance(const NavMeshAgent& agent);
    float FullRemainingDistance(const dtCrowdAgent& crowdAgent);
    dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    void QueuePath(NavMeshAgent& agent);
    void QueueAllDestinations();
    dtCrowdAgentParams ParamsFor(NavMeshAgent& agent, const dtCrowdAgent* current) const;
    // Whether one of the neighbours the crowd found on the agent's last step comes within the two
    // radii of it in the avoidance horizon, while it walks the way it wants to.
    bool NeighbourOnCollisionCourse(const dtCrowdAgent& crowdAgent) const;

    // Obstacles.
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    void SyncObstacle(NavMeshObstacle& obstacle);
    bool UncarveObstacle(NavMeshObstacle& obstacle);
    void WarnIfTooWide(NavMeshObstacle& obstacle, const Vector3& half) const;

    // The update.
    void Step(float seconds);
    void SyncObstacles();
    void UpdateCarving();
    void PrepareAgents();
    void PrepareAgent(NavMeshAgent& agent);
    void SidestepPinned(float seconds);
    void ServePathRequests();
    bool ServePath(NavMeshAgent& agent);
    void WriteBackAgents(float seconds);
    void TrackHeadway(NavMeshAgent& agent, const dtCrowdAgent& crowdAgent, float seconds);

    void SetMesh(std::unique_ptr<NavMeshData> data);
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest) const;

    std::unique_ptr<NavMeshData> data_;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    NavCrowd crowd_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<dtObstacleRef> pendingRemovals_;
    std::vector<NavMeshAgent*> pathQueue_;  // served from pathQueueHead_; null where an agent left
    std::size_t pathQueueHead_ = 0;
    std::vector<dtPolyRef> polys_;
    std::vector<float> straight_;
    std::vector<unsigned char> straightFlags_;
    std::uint64_t step_ = 0;
    bool carvingChanged_ = false;  // carving asked for since the cache was last up to date
    bool carvingUpToDate_ = true;
};

}  // namespace engine
