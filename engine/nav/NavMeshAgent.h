// A walker on the navigation mesh (a zombie heading for the Core): it takes a destination, is
// steered along the path by the crowd with the others and writes where it is to its transform.
// While switched on it belongs to the crowd; switched off (or with its object inactive) it leaves
// the crowd and its transform stays where it was. It moves once a frame by the frame's scaled
// time, so it follows the time scale. Moving its transform from code warps it there (moved off
// the mesh, it waits there, off the mesh, until moved back onto it).
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

// How carefully an agent steers around the others; each level takes about twice the velocity
// samples of the one before, and time per step grows with them. Low keeps a crowd of 1,000
// within a few microseconds per agent.
enum class NavAvoidanceQuality { None, Low, Medium, Good, High };

class NavMeshAgent final : public Component {
public:
    // An agent counts as arrived once the path left is within max(stoppingDistance, this).
    static constexpr float kArrivalTolerance = 0.05f;

    // Top speed, world units per second. [Limits: >= 0] Lowering it slows the agent at once.
    float speed = 3.5f;
    // Largest change of velocity, world units per second squared. [Limits: >= 0]
    float acceleration = 8.0f;
    // Fastest turn of the transform towards the velocity, degrees per second. [Limits: >= 0]
    float angularSpeed = 120.0f;
    // The agent stops this far along the path before the destination, world units. [Limits: >= 0]
    float stoppingDistance = 0.0f;
    // Footprint used for avoiding other agents, world units. [Limits: > 0]
    float radius = 0.5f;
    // World units. [Limits: > 0]
    float height = 2.0f;
    // Slow down on approach so as to stop at the stopping distance. Without it the agent keeps its
    // speed until it arrives and then brakes at its acceleration, stopping inside the distance.
    // Either way the crowd eases the last two radii of a path.
    bool autoBraking = true;
    NavAvoidanceQuality avoidanceQuality = NavAvoidanceQuality::Low;

    // Asks for a path to `point` (world units; the nearest mesh point within the service's
    // destinationSearchExtents is used). The path is found on a coming update (pathPending()
    // until then). Asking again for the same point keeps the current path. False, with a warning
    // logged once, when the agent is not on the mesh or the point is too far from it.
    bool SetDestination(const Vector3& point);
    // The point on the mesh the agent heads for (where it stood when it has no destination).
    Vector3 destination() const;
    // Distance along the path corners to its end (the nearest reachable place for a partial
    // path), world units; infinity while no path is known.
    float remainingDistance() const;
    // World units per second; zero off the mesh.
    Vector3 velocity() const;
    // A stopped agent keeps its path and brakes to a standstill at its acceleration.
    bool isStopped() const { return stopped_; }
    void SetIsStopped(bool stopped) { stopped_ = stopped; }
    // Has a path to walk (complete or partial).
    bool hasPath() const;
    // A path was asked for and is not found yet.
    bool pathPending() const;
    // Complete or partial while it has a path; invalid otherwise.
    NavMeshPathStatus pathStatus() const;
    // Switched on and standing on the mesh.
    bool isOnNavMesh() const;
    // Moves the agent and its transform to the mesh point nearest `point` (world units), keeping
    // its destination. False, with a warning, when no mesh is close; the agent then stays put.
    bool Warp(const Vector3& point);
    // Drops the path and destination; the agent brakes to a standstill.
    void ResetPath();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMesh;
    friend class NavCrowd;

    int crowdSlot_ = -1;          // place in the crowd, -1 when not in it
    bool registered_ = false;     // known to the navigation service
    bool stopped_ = false;
    bool hasDestination_ = false;
    bool pathRequested_ = false;  // waiting in the service's path queue
    Vector3 requestedPoint_{0.0f};
    Vector3 destination_{0.0f};
    Vector3 lastWrittenPosition_{0.0f};
    Vector3 lastPlacementTry_{std::numeric_limits<float>::quiet_NaN()};
    bool warnedOffMesh_ = false;
    bool warnedDestination_ = false;
    bool warnedValues_ = false;
    // Where it stood when the current stretch of walking began, the seconds of that stretch so
    // far, and whether it walks the next one without avoidance (it made no headway in the last).
    Vector3 pinAnchor_{0.0f};
    float pinSeconds_ = 0.0f;
    bool pinned_ = false;
    mutable float cachedRemaining_ = 0.0f;
    mutable std::uint64_t cachedRemainingStep_ = std::numeric_limits<std::uint64_t>::max();
};

}  // namespace engine
