// The navigation service: building, queries, and the frame's update that carves, steers and moves.
#include "engine/nav/NavMesh.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavTileCacheMeshProcess.h"

namespace engine {
namespace {

// Bounds the nodes one path search may open. Detour does not fail when they run out; it returns
// the route that got closest, which CalculatePath() and ServePath() recognise as partial.
constexpr int kQueryNodes = 8192;
constexpr int kCorridorPolygons = 256;      // DetourCrowd's corridor length
constexpr int kMaxCacheUpdatesPerStep = 64;  // each rebuilds at most one tile
// Slack for telling an outside move from our own. An object further than this from the position
// last written to it counts as moved by other code, and its agent is placed anew.
constexpr float kTeleportTolerance = 1e-3f;  // world units
constexpr float kTurnSpeedThreshold = 0.05f;  // world units per second

// Guards what goes into Detour: a single NaN or infinite component makes the whole point unusable.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

std::string Describe(const Vector3& v) {
    std::string text(1, '(');
    text.append(std::to_string(v.x)).append(", ").append(std::to_string(v.y)).append(", ");
    return text.append(std::to_string(v.z)).append(")");
}

// The states between asking the crowd for a target and having a corridor to follow.
// RequestDestination() counts them as underway, so repeating a request does not start it over.
bool Pending(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Accepts null, so the result of CrowdAgent() can be passed straight in. An agent in the invalid
// state or on an off-mesh connection is not walking, and the update then leaves its transform
// alone.
bool Walking(const dtCrowdAgent* a) { return a && a->active && a->state == DT_CROWDAGENT_STATE_WALKING; }

// Distance along the crowd's look-ahead corners when they reach the path's end; -1 otherwise.
float CornerDistanceToEnd(const dtCrowdAgent& a) {
    // The crowd keeps only a few corners ahead, so their sum is the whole remaining way only if
    // the last one carries the end flag. With the agent at (0,0,0) and corners (3,0,0) and
    // (3,0,4), the second flagged, the result is 3 + 4 = 7.
    if (a.ncorners <= 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return -1.0f;
    float distance = dtVdist(a.npos, &a.cornerVerts[0]);
    for (int i = 1; i < a.ncorners; ++i) distance += dtVdist(&a.cornerVerts[(i - 1) * 3], &a.cornerVerts[i * 3]);
    return distance;
}

// An agent that wants to walk faster than this (world units per second) and over a stretch of this
// many seconds of walking moves on by less than that speed's worth is pinned.
constexpr float kHeadwaySpeed = 0.05f;
constexpr float kHeadwaySeconds = 1.8f;
// A pinned agent sidesteps this share of its wanted speed to its left.
constexpr float kSidestepShare = 0.5f;

// An agent with this many others within its collision query range is in a dense crowd and steers
// with fewer velocity samples.
constexpr int kCrowdedNeighbours = 4;

// Seconds ahead that avoidance looks for collisions (the crowd's avoidance horizon).
constexpr float kAvoidanceHorizonSeconds = 2.5f;

// Negative, NaN and infinite values all give the fallback; NaN fails the >= test by itself.
// Passing -1 as fallback turns this into a validity check, as ParamsFor() does.
float NonNegative(float value, float fallback) { return value >= 0.0f && std::isfinite(value) ? value : fallback; }

}  // namespace

// The polygon and corner buffers are sized once here and shared by the path, ray and distance
// queries. Their contents last only until the next of these queries, so each method must copy out
// what it returns.
NavMesh::NavMesh()
    : polys_(kMaxPathPolygons), straight_(kMaxPathCorners * 3), straightFlags_(kMaxPathCorners) {
    filter_.setIncludeFlags(kNavWalkableFlag);
    filter_.setExcludeFlags(0);
    agents_.reserve(NavCrowd::kInitialCapacity);
    pathQueue_.reserve(NavCrowd::kInitialCapacity);
}

NavMesh::~NavMesh() {
    // Agents and obstacles have left with their objects; the crowd points at the mesh: it goes first.
    crowd_.Stop();
    if (query_) dtFreeNavMeshQuery(query_);
}

// The reference belongs to the current mesh data while there is a mesh, so do not hold on to it
// across Build() or Clear().
const NavMeshBuildSettings& NavMesh::settings() const {
    static const NavMeshBuildSettings kDefaults;
    return data_ ? data_->settings() : kDefaults;
}

// ---- building -----------------------------------------------------------------------------

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    // The builder finishes before SetMesh() touches anything. If it returns null, the previous
    // mesh is still dropped and the service ends up empty, which the return value reports.
    SetMesh(NavMeshBuilder::Build(geometry, settings));
    return data_ != nullptr;
}

void NavMesh::Clear() { SetMesh(nullptr); }

// Swaps the mesh under agents and obstacles that stay registered. Everything that refers to the
// old mesh (crowd slots, queued paths, the query, obstacle refs) is dropped before data_ is
// replaced, and what can be is set up again on the new mesh. Null leaves the service empty.
void NavMesh::SetMesh(std::unique_ptr<NavMeshData> data) {
    for (NavMeshAgent* agent : agents_) {
        agent->crowdSlot_ = -1;
        agent->pathRequested_ = false;
        // NaN is not within any distance of a position, so an agent still holding it counts as
        // moved when PrepareAgent() compares, and placement is tried.
        agent->lastPlacementTry_ = Vector3(std::numeric_limits<float>::quiet_NaN());
    }
    pathQueue_.clear();
    pathQueueHead_ = 0;
    // Read before Stop(), so that the new crowd starts with at least the room the old one had.
    const int capacity = std::max(NavCrowd::kInitialCapacity, crowd_.capacity());
    crowd_.Stop();
    if (query_) dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    // These refs belong to the old tile cache. With 0 in place, SyncObstacle() sees the obstacle
    // as not carved and adds it to the new mesh on the next step.
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->carvedRef_ = 0;
    pendingRemovals_.clear();
    carvingChanged_ = false;
    carvingUpToDate_ = true;
    data_ = std::move(data);
    if (!data_) return;

    query_ = dtAllocNavMeshQuery();
    // Query and crowd must both succeed. If either fails, everything is undone together, so the
    // other methods may take a set data_ to mean that query_ and the crowd work too.
    if (!query_ || dtStatusFailed(query_->init(data_->navMesh(), kQueryNodes)) ||
        !crowd_.Start(data_->navMesh(), std::max(1.0f, data_->settings().agentRadius), capacity)) {
        Log::Error("Navigation mesh: queries could not be set up; the mesh is left empty.");
        crowd_.Stop();
        if (query_) dtFreeNavMeshQuery(query_);
        query_ = nullptr;
        data_.reset();
        return;
    }
    // Destinations outlive the change of mesh, but the queue was emptied above, so each agent that
    // gets a place and still has somewhere to go is queued again.
    for (NavMeshAgent* agent : agents_) {
        if (PlaceInCrowd(*agent, agent->transform().position(), true) && agent->hasDestination_) QueuePath(*agent);
    }
}

// The common way from a world point to a polygon. On failure ref is 0 or unusable and nearest is
// left as the caller had it, so check the return value first.
bool NavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest) const {
    ref = 0;
    if (!query_ || !Finite(point)) return false;
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float found[3];
    // Detour reports success even when the search box holds no polygon; only a zero ref tells that
    // nothing was found.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter_, &ref, found)) || !ref) return false;
    nearest = ToVector(found);
    return true;
}

// ---- queries ------------------------------------------------------------------------------

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& point, float maxDistance) {
    // Written as !(maxDistance >= 0) so that NaN is refused along with negative distances.
    if (!Finite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        Log::Warning("NavMesh.SamplePosition: point " + Describe(point) + " or distance " +
                     std::to_string(maxDistance) + " is not usable; nothing is found.");
        return std::nullopt;
    }
    // A distance of 0 asks whether the point lies on the mesh. The box still needs some thickness
    // to touch a polygon, and the later test with its 1e-4 slack keeps the answer strict.
    const float reach = std::max(maxDistance, 1e-3f);
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearest(point, Vector3(reach), ref, nearest)) return std::nullopt;
    const float distance = glm::distance(point, nearest);
    // With maxDistance 2 the box can yield a point offset by (1.5, 0, 1.5), about 2.12 away; it is
    // dropped here.
    if (distance > maxDistance + 1e-4f) return std::nullopt;
    NavMeshHit hit;
    hit.position = nearest;
    hit.distance = distance;
    hit.hit = true;
    return hit;
}

// Works in two stages: findPath() gives the polygons to cross, and findStraightPath() pulls a line
// through them to get the corners. The status stays Invalid until both have succeeded, so the
// early returns need not set it.
NavMeshPathStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    path.corners.clear();
    path.status = NavMeshPathStatus::Invalid;
    if (!Finite(from) || !Finite(to)) {
        Log::Warning("NavMesh.CalculatePath: " + Describe(from) + " to " + Describe(to) +
                     " is not usable; the path is invalid.");
        return path.status;
    }
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!FindNearest(from, placementExtents, startRef, start) ||
        !FindNearest(to, destinationSearchExtents, endRef, end))
        return path.status;
    int count = 0;
    query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys_.data(), &count, kMaxPathPolygons);
    if (count <= 0) return path.status;
    // When the goal cannot be reached, or the buffer is full, the list ends at some other polygon.
    // The end point then moves to the spot on that polygon closest to the wanted one, since the
    // straight path has to end inside the list.
    const bool partial = polys_[static_cast<std::size_t>(count - 1)] != endRef;
    if (partial) query_->closestPointOnPoly(polys_[static_cast<std::size_t>(count - 1)], &to.x, &end.x, nullptr);
    int corners = 0;
    const dtStatus status = query_->findStraightPath(&start.x, &end.x, polys_.data(), count, straight_.data(),
                                                     straightFlags_.data(), nullptr, &corners, kMaxPathCorners);
    if (dtStatusFailed(status) || corners <= 0) return path.status;
    path.corners.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) path.corners.push_back(ToVector(&straight_[static_cast<std::size_t>(i) * 3]));
    // Detour sets this flag on a status that still counts as success: the corners are valid but
    // stop short of the end, hence Partial.
    const bool cut = (status & DT_BUFFER_TOO_SMALL) != 0;
    path.status = partial || cut ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return path.status;
}

NavMeshPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) {
    NavMeshPath path;
    CalculatePath(from, to, path);
    return path;
}

// Returns true when the way is blocked. A start off the mesh or an unusable point also counts as
// blocked, at the given start, so callers never take bad input for a free line.
bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit) {
    NavMeshHit result;
    result.position = from;
    result.hit = true;
    if (!Finite(from) || !Finite(to))
        Log::Warning("NavMesh.Raycast: " + Describe(from) + " to " + Describe(to) + " is not usable; it counts as stopped.");
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!Finite(to) || !FindNearest(from, placementExtents, startRef, start)) {
        if (hit) *hit = result;
        return true;
    }
    float t = 0.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    int visited = 0;
    // The ray starts from the point snapped onto the mesh, not from the caller's point, and the
    // distance below is measured from there as well.
    query_->raycast(startRef, &start.x, &to.x, &filter_, &t, normal, polys_.data(), &visited, kMaxPathPolygons);
    // Detour gives t as a share of the way, and a huge value when no wall was met. From (0,0,0) to
    // (10,0,0), t = 0.4 means stopped at (4,0,0), distance 4.
    result.hit = t <= 1.0f;
    result.position = result.hit ? start + (to - start) * t : to;
    if (visited > 0) {
        float height = result.position.y;
        // The ray travels in the ground plane only, so the height interpolated between the ends
        // can lie above or below the surface. The last polygon visited supplies the real height;
        // if that fails, the interpolated one stays.
        if (dtStatusSucceed(query_->getPolyHeight(polys_[static_cast<std::size_t>(visited - 1)],
                                                  &result.position.x, &height)))
            result.position.y = height;
    }
    result.normal = result.hit ? ToVector(normal) : Vector3(0.0f);
    result.distance = glm::distance(start, result.position);
    if (hit) *hit = result;
    return result.hit;
}

int NavMesh::pendingPathCount() const {
    int pending = 0;
    // Entries before the head have been served, and null entries were withdrawn by Unregister() or
    // ResetAgentPath(); neither is waiting.
    for (std::size_t i = pathQueueHead_; i < pathQueue_.size(); ++i) pending += pathQueue_[i] != nullptr;
    return pending;
}

// ---- agents -------------------------------------------------------------------------------

dtCrowdAgent* NavMesh::CrowdAgent(const NavMeshAgent& agent) const {
    // The pointer is into the crowd's own storage, so fetch it again after anything that may
    // place, remove or restart agents.
    return agent.crowdSlot_ >= 0 ? crowd_.agent(agent.crowdSlot_) : nullptr;
}

void NavMesh::Register(NavMeshAgent& agent) {
    if (agent.registered_) return;
    agent.registered_ = true;
    agents_.push_back(&agent);
    agent.lastPlacementTry_ = Vector3(std::numeric_limits<float>::quiet_NaN());
    if (!data_) {
        if (!agent.warnedOffMesh_)
            Log::Warning("NavMeshAgent on '" + agent.name() +
                         "': no navigation mesh is built; the agent waits off the mesh.");
        agent.warnedOffMesh_ = true;
        return;
    }
    // No path is queued here, because Unregister() clears the destination and an agent that comes
    // back starts without one.
    PlaceInCrowd(agent, agent.transform().position(), true);
}

void NavMesh::Unregister(NavMeshAgent& agent) {
    if (!agent.registered_) return;
    LeaveCrowd(agent);
    agent.registered_ = false;
    agent.hasDestination_ = false;
    std::erase(agents_, &agent);
    if (agent.pathRequested_) {
        // The entry is blanked rather than erased, so pathQueueHead_ and the order of the others
        // stay valid. Leaving it would hand ServePathRequests() a pointer to an agent that may be
        // gone.
        for (std::size_t i = pathQueueHead_; i < pathQueue_.size(); ++i)
            if (pathQueue_[i] == &agent) pathQueue_[i] = nullptr;
        agent.pathRequested_ = false;
    }
}

void NavMesh::LeaveCrowd(NavMeshAgent& agent) {
    if (agent.crowdSlot_ >= 0) crowd_.Remove(agent.crowdSlot_);
    agent.crowdSlot_ = -1;
    // The largest step number stands for "nothing cached": step_ counts up from one step to the
    // next and does not get there in practice.
    agent.cachedRemainingStep_ = std::numeric_limits<std::uint64_t>::max();
}

// Snaps the agent to the mesh, adds it to the crowd and moves its object there. It does not look
// for an existing slot, so an agent already in the crowd must go through LeaveCrowd() first.
// Queuing a path is left to the caller.
bool NavMesh::PlaceInCrowd(NavMeshAgent& agent, const Vector3& position, bool warn) {
    agent.lastPlacementTry_ = position;
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!crowd_.running() || !FindNearest(position, placementExtents, ref, nearest)) {
        if (warn && !agent.warnedOffMesh_)
            Log::Warning("NavMeshAgent on '" + agent.name() + "': no navigation mesh within reach of " +
                         Describe(position) + "; the agent waits off the mesh.");
        // One warning per spell off the mesh. Quiet retries (warn false) do not use it up, and a
        // successful placement re-arms it.
        agent.warnedOffMesh_ = agent.warnedOffMesh_ || warn;
        return false;
    }
    const dtCrowdAgentParams params = ParamsFor(agent, nullptr);
    const int slot = crowd_.Add(&nearest.x, params, &agent);
    if (slot < 0) return false;
    agent.crowdSlot_ = slot;
    agent.warnedOffMesh_ = false;
    agent.cachedRemainingStep_ = std::numeric_limits<std::uint64_t>::max();
    Transform& transform = agent.transform();
    transform.SetPosition(nearest);
    // Read back instead of storing nearest, since the transform may return a slightly different
    // value than was set, and PrepareAgent() would take a larger difference for a teleport.
    agent.lastWrittenPosition_ = transform.position();
    if (!agent.hasDestination_) agent.destination_ = nearest;
    return true;
}

bool NavMesh::RequestDestination(NavMeshAgent& agent, const Vector3& point) {
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!Walking(crowdAgent)) {
        if (!agent.warnedDestination_)
            Log::Warning("NavMeshAgent on '" + agent.name() +
                         "': SetDestination needs a switched-on agent standing on the navigation mesh.");
        agent.warnedDestination_ = true;
        return false;
    }
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearest(point, destinationSearchExtents, ref, nearest)) {
        if (!agent.warnedDestination_)
            Log::Warning("NavMeshAgent on '" + agent.name() + "': destination " + Describe(point) +
                         " is not near the navigation mesh.");
        agent.warnedDestination_ = true;
        return false;
    }
    agent.warnedDestination_ = false;
    // Code may set the same destination every frame. An unchanged point whose path is queued or
    // being walked is accepted without another search.
    const bool same = agent.hasDestination_ && glm::distance(point, agent.requestedPoint_) < 1e-4f;
    const bool underway = agent.pathRequested_ || crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID ||
                          Pending(*crowdAgent);
    if (same && underway) return true;
    // Both points are kept: the raw one is snapped again when the path is searched, because
    // carving may have changed the mesh by then, while destination_ is the snapped one.
    agent.requestedPoint_ = point;
    agent.destination_ = nearest;
    agent.hasDestination_ = true;
    QueuePath(agent);
    return true;
}

// An agent stands in the queue at most once. A new destination set while it waits needs no second
// entry, because ServePath() reads requestedPoint_ only when its turn comes.
void NavMesh::QueuePath(NavMeshAgent& agent) {
    if (agent.pathRequested_) return;
    agent.pathRequested_ = true;
    pathQueue_.push_back(&agent);
}

void NavMesh::QueueAllDestinations() {
    for (NavMeshAgent* agent : agents_)
        if (agent->hasDestination_ && agent->crowdSlot_ >= 0) QueuePath(*agent);
}

bool NavMesh::WarpAgent(NavMeshAgent& agent, const Vector3& point) {
    dtPolyRef ref = 0;
    Vector3 nearest;
    // Checked before leaving the crowd, so that a failed warp does not cost the agent its present
    // place.
    if (!crowd_.running() || !FindNearest(point, placementExtents, ref, nearest)) {
        Log::Warning("NavMeshAgent on '" + agent.name() + "': Warp to " + Describe(point) +
                     " failed: no navigation mesh within reach; the agent stays where it is.");
        return false;
    }
    LeaveCrowd(agent);
    if (!PlaceInCrowd(agent, nearest, true)) return false;
    if (agent.hasDestination_) QueuePath(agent);
    return true;
}

void NavMesh::ResetAgentPath(NavMeshAgent& agent) {
    agent.hasDestination_ = false;
    if (agent.pathRequested_) {
        for (std::size_t i = pathQueueHead_; i < pathQueue_.size(); ++i)
            if (pathQueue_[i] == &agent) pathQueue_[i] = nullptr;
        agent.pathRequested_ = false;
    }
    if (dtCrowdAgent* crowdAgent = CrowdAgent(agent)) {
        // Takes the target out of the crowd as well; otherwise the agent would go on along its old
        // corridor although it has no destination any more.
        crowd_.detour()->resetMoveTarget(agent.crowdSlot_);
        agent.destination_ = ToVector(crowdAgent->npos);
    }
    agent.cachedRemainingStep_ = std::numeric_limits<std::uint64_t>::max();
}

// Infinity means "not known", such as off the mesh or before the first path is served, so a test
// for arrival does not succeed too early. A computed value is kept for the rest of the step, and
// further calls in that step cost nothing.
float NavMesh::RemainingDistance(const NavMeshAgent& agent) {
    const dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!Walking(crowdAgent) || crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID)
        return std::numeric_limits<float>::infinity();
    if (agent.cachedRemainingStep_ == step_) return agent.cachedRemaining_;
    float distance = CornerDistanceToEnd(*crowdAgent);
    if (distance < 0.0f) distance = FullRemainingDistance(*crowdAgent);
    agent.cachedRemaining_ = distance;
    agent.cachedRemainingStep_ = step_;
    return distance;
}

float NavMesh::FullRemainingDistance(const dtCrowdAgent& a) {
    const dtPathCorridor& corridor = a.corridor;
    int corners = 0;
    // Used when the look-ahead corners stop short of the end: the straight path is pulled through
    // the whole corridor. This overwrites straight_, and if no corner comes out, the direct
    // distance to the target stands in.
    query_->findStraightPath(a.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                             straight_.data(), nullptr, nullptr, &corners, kMaxPathCorners);
    if (corners <= 0) return dtVdist(a.npos, corridor.getTarget());
    float distance = dtVdist(a.npos, &straight_[0]);
    for (int i = 1; i < corners; ++i)
        distance += dtVdist(&straight_[static_cast<std::size_t>(i - 1) * 3], &straight_[static_cast<std::size_t>(i) * 3]);
    return distance;
}

// Turns the agent's public values into crowd parameters, and decides on this step's braking and
// avoidance from the crowd's last state. PrepareAgent() calls it every step; on placement current
// is null, so there is neither path nor neighbours to judge by.
dtCrowdAgentParams NavMesh::ParamsFor(NavMeshAgent& agent, const dtCrowdAgent* current) const {
    const float radius = agent.radius > 0.0f && std::isfinite(agent.radius) ? agent.radius : 0.5f;
    const float height = agent.height > 0.0f && std::isfinite(agent.height) ? agent.height : 2.0f;
    const float speed = NonNegative(agent.speed, 0.0f);
    const float acceleration = NonNegative(agent.acceleration, 8.0f);
    // The raw values are compared with the cleaned ones. NaN differs from everything, so it is
    // caught here too.
    const bool bad = radius != agent.radius || height != agent.height || speed != agent.speed ||
                     acceleration != agent.acceleration || NonNegative(agent.angularSpeed, -1.0f) < 0.0f ||
                     NonNegative(agent.stoppingDistance, -1.0f) < 0.0f;
    if (bad && !agent.warnedValues_) {
        Log::Warning("NavMeshAgent on '" + agent.name() +
                     "': speed, acceleration, angularSpeed and stoppingDistance must be >= 0 and radius and height "
                     "> 0; out-of-range values are replaced (radius 0.5, height 2, others 0 or the default).");
        agent.warnedValues_ = true;
    }

    float maxSpeed = agent.stopped_ ? 0.0f : speed;
    const bool onPath = current && current->targetState == DT_CROWDAGENT_TARGET_VALID;
    const float toEnd = onPath ? CornerDistanceToEnd(*current) : -1.0f;
    if (onPath && maxSpeed > 0.0f) {
        // The tolerance is the smallest arrival distance, so that a stoppingDistance of 0 can
        // still be met.
        const float arrive = std::max(NonNegative(agent.stoppingDistance, 0.0f), NavMeshAgent::kArrivalTolerance);
        if (toEnd >= 0.0f && toEnd <= arrive) {
            maxSpeed = 0.0f;
        } else if (toEnd >= 0.0f && agent.autoBraking) {
            // Braking to a stop at the arrival distance. The crowd itself eases the last two radii
            // in proportion to the straight distance left; that share is made up, up to `speed`.
            const float room = toEnd - arrive + 0.5f * NavMeshAgent::kArrivalTolerance;
            // The highest speed from which the agent can still stop in the room left, v = sqrt(2 *
            // a * d). The half tolerance added above keeps it above zero at the arrival distance,
            // so the agent gets there instead of creeping ever slower.
            const float braking = std::sqrt(2.0f * acceleration * std::max(room, 0.0f));
            const float* last = &current->cornerVerts[(current->ncorners - 1) * 3];
            const float eased = std::clamp(dtVdist2D(current->npos, last) / (2.0f * radius), 1e-3f, 1.0f);
            // With acceleration 8 and room 1, braking is 4. At radius 0.5 and 0.8 left in a
            // straight line, eased is 0.8, so 4 / 0.8 = 5 is asked for and the crowd's easing
            // brings it back to 4. The lower bound on eased prevents division by zero.
            maxSpeed = std::min(maxSpeed, braking / eased);
        }
    }

    // A negative setting acts like 0, which makes a crowd of any size count as large.
    const bool largeCrowd = crowd_.count() >= std::max(0, largeCrowdAgents);
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = maxSpeed;
    // Others and walls within five radii (four in a large crowd, whose neighbours stand close
    // anyway) are steered around: enough at zombie speeds, and the crowd's cost per agent grows
    // with the number of neighbours this takes in.
    params.collisionQueryRange = radius * (largeCrowd ? 4.0f : 5.0f);
    params.pathOptimizationRange = radius * 30.0f;
    params.separationWeight = 2.0f;
    // No turn anticipation: it swings agents out towards the far road side long before a bend.
    // A large crowd also skips the per-step look for a shortcut to the next corner but one (a
    // ray cast per agent); the corners are still pulled straight along the path every step and
    // the path is still tidied every half second.
    params.updateFlags = DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (!largeCrowd) params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    // The last two radii are walked without avoidance: it keeps an agent a radius off the mesh
    // edge, so an end on the edge (a partial path, a road's end) could never be reached.
    const bool finalStretch = toEnd >= 0.0f && toEnd < 2.0f * radius;
    // Avoidance can pin a slow agent on a road's inner corner, where it dithers to and fro
    // without headway; after such a stretch it walks the next one without avoidance.
    // In a large crowd, an agent with nobody coming its way needs no velocity samples.
    const bool courseClear = largeCrowd && current && !NeighbourOnCollisionCourse(*current);
    if (agent.avoidanceQuality != NavAvoidanceQuality::None && !finalStretch && !agent.pinned_ && !courseClear) {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // None needs no configuration, so the other qualities are shifted down by one to index
        // from 0. The clamp keeps an odd enum value inside the table; the configurations for dense
        // crowds follow from kCrowdedAvoidance on, in the same order.
        const int quality = std::clamp(static_cast<int>(agent.avoidanceQuality) - 1, 0, NavCrowd::kAvoidanceConfigs - 1);
        // Judged by the neighbours the crowd found around it on its last step.
        const bool crowded = current && current->nneis >= kCrowdedNeighbours;
        params.obstacleAvoidanceType = static_cast<unsigned char>(crowded ? NavCrowd::kCrowdedAvoidance + quality : quality);
    }
    params.queryFilterType = 0;
    params.userData = &agent;
    return params;
}

// Lets a large crowd skip avoidance for agents whose way is clear. Each neighbour's motion is
// taken relative to this agent's wanted velocity, and the pair collides if their closest approach
// within the horizon is under the sum of the radii.
bool NavMesh::NeighbourOnCollisionCourse(const dtCrowdAgent& a) const {
    dtCrowd& crowd = *crowd_.detour();
    for (int i = 0; i < a.nneis; ++i) {
        const dtCrowdAgent* other = crowd.getAgent(a.neis[i].idx);
        if (!other || !other->active) continue;
        // The other's place and its velocity relative to this agent walking as it wants to; the
        // closest the two come within the horizon.
        const float px = other->npos[0] - a.npos[0], pz = other->npos[2] - a.npos[2];
        const float vx = other->vel[0] - a.dvel[0], vz = other->vel[2] - a.dvel[2];
        const float closing = vx * vx + vz * vz;
        // With the other 3 ahead on x and both walking at 1 towards each other, vx is -2 and t = 6
        // / 4 = 1.5, where the gap is 0: a collision. At equal velocities closing is 0, so t is 0
        // and only the present gap counts.
        const float t =
            closing > 1e-6f ? std::clamp(-(px * vx + pz * vz) / closing, 0.0f, kAvoidanceHorizonSeconds) : 0.0f;
        const float dx = px + vx * t, dz = pz + vz * t;
        const float reach = a.params.radius + other->params.radius;
        if (dx * dx + dz * dz < reach * reach) return true;
    }
    return false;
}

// ---- obstacles ----------------------------------------------------------------------------

void NavMesh::Register(NavMeshObstacle& obstacle) {
    if (obstacle.registered_) return;
    obstacle.registered_ = true;
    obstacle.carvedRef_ = 0;
    obstacles_.push_back(&obstacle);
}

void NavMesh::Unregister(NavMeshObstacle& obstacle) {
    if (!obstacle.registered_) return;
    obstacle.registered_ = false;
    std::erase(obstacles_, &obstacle);
    if (obstacle.carvedRef_ != 0) {
        // Removed on the next update, with the other carving of that update.
        pendingRemovals_.push_back(obstacle.carvedRef_);
        obstacle.carvedRef_ = 0;
    }
}

// False means the obstacle is still carved and keeps its ref, so the caller must not add it again;
// the next step repeats the attempt.
bool NavMesh::UncarveObstacle(NavMeshObstacle& obstacle) {
    const dtStatus status = data_->tileCache()->removeObstacle(obstacle.carvedRef_);
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return false;  // the cache's queue is full: next step
    obstacle.carvedRef_ = 0;
    carvingChanged_ = true;
    return true;
}

void NavMesh::WarnIfTooWide(NavMeshObstacle& obstacle, const Vector3& half) const {
    if (obstacle.warnedWide_) return;
    // The tile cache carves a box into at most DT_MAX_TOUCHED_TILES tiles.
    const float tile = static_cast<float>(data_->settings().tileSize) * data_->settings().cellSize;
    const float reach = std::sqrt(half.x * half.x + half.z * half.z);
    // The diagonal is used because the box may be turned any way, and one tile is added because it
    // can straddle a border. With tiles 10 wide and half extents 12 and 5, reach is 13, so
    // ceil(2.6) + 1 = 4 across and 16 tiles at worst.
    const int across = static_cast<int>(std::ceil(2.0f * reach / tile)) + 1;
    if (across * across <= DT_MAX_TOUCHED_TILES) return;
    Log::Warning("NavMeshObstacle on '" + obstacle.name() + "': the box may span more than " +
                 std::to_string(DT_MAX_TOUCHED_TILES) + " mesh tiles; it is carved in the first " +
                 std::to_string(DT_MAX_TOUCHED_TILES) + " only. Use smaller boxes.");
    obstacle.warnedWide_ = true;
}

// Brings the carved box in line with the obstacle's present state: adds it, removes it, or does
// both when it has moved. The tile cache cannot shift a box. Nothing is rebuilt here; the requests
// are worked off in UpdateCarving().
void NavMesh::SyncObstacle(NavMeshObstacle& obstacle) {
    const Transform& transform = obstacle.transform();
    const Vector3 scale = glm::abs(transform.lossyScale());
    const Vector3 size = obstacle.size;
    const bool sizeOk = Finite(size) && size.x > 0.0f && size.y > 0.0f && size.z > 0.0f && Finite(obstacle.center);
    if (!sizeOk && !obstacle.warnedSize_) {
        Log::Warning("NavMeshObstacle on '" + obstacle.name() + "': size " + Describe(size) + " and center " +
                     Describe(obstacle.center) + " must be finite with every edge > 0; the box is not carved.");
        obstacle.warnedSize_ = true;
    }
    const bool wanted = obstacle.carving && sizeOk;

    // The box as the tile cache takes it: grown by the agents' radius across, and reaching down
    // by their height, since an agent cannot pass under a box lower than that.
    const NavMeshBuildSettings& s = data_->settings();
    Vector3 half = size * scale * 0.5f;
    Vector3 centre = transform.TransformPoint(obstacle.center);
    half.x += s.agentRadius;
    half.z += s.agentRadius;
    // Lowering the centre and raising the half height by the same amount keeps the top in place.
    // At agent height 2, a box from y = 1 to 3 becomes one from -1 to 3.
    centre.y -= s.agentHeight * 0.5f;
    half.y += s.agentHeight * 0.5f;
    Vector3 forward = transform.forward();
    // When forward points nearly straight up or down it has no usable heading, so the up axis,
    // which then lies flat, gives the yaw.
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) forward = transform.up();
    const float yaw = std::atan2(forward.x, forward.z);

    if (obstacle.carvedRef_ != 0) {
        const float threshold = NonNegative(obstacle.carvingMoveThreshold, 0.0f);
        float turn = std::fabs(yaw - obstacle.carvedYawRadians_);
        // Takes the short way round: yaws of 3.1 and -3.1 differ by 6.2, but the real turn is
        // about 0.08 radians.
        turn = std::min(turn, 2.0f * Mathf::PI - turn);
        // Compared with the box as it was carved, not with the last step, so a slow drift adds up
        // and is carved anew once it passes the threshold.
        const bool moved = glm::distance(centre, obstacle.carvedCenter_) > threshold ||
                           glm::distance(half, obstacle.carvedHalfExtents_) > threshold ||
                           turn > 1.0f * Mathf::Deg2Rad;
        if (wanted && !moved) return;
        if (!UncarveObstacle(obstacle)) return;
    }
    if (!wanted || !Finite(centre) || !Finite(half)) return;
    WarnIfTooWide(obstacle, half);
    dtObstacleRef ref = 0;
    const dtStatus status = data_->tileCache()->addBoxObstacle(&centre.x, &half.x, yaw, &ref);
    if (dtStatusFailed(status)) {
        if (dtStatusDetail(status, DT_OUT_OF_MEMORY) && !obstacle.warnedFull_) {
            Log::Warning("NavMeshObstacle on '" + obstacle.name() + "': the mesh already holds " +
                         std::to_string(s.maxObstacles) + " obstacles (maxObstacles); this one is not carved.");
            obstacle.warnedFull_ = true;
        }
        return;  // a full request queue is tried again next step
    }
    // Stored only after the add has succeeded. Until then carvedRef_ stays 0 and the next step
    // tries again, also when the old box was just removed above.
    obstacle.carvedRef_ = ref;
    obstacle.carvedCenter_ = centre;
    obstacle.carvedHalfExtents_ = half;
    obstacle.carvedYawRadians_ = yaw;
    obstacle.warnedFull_ = false;
    carvingChanged_ = true;
}

// ---- the update ---------------------------------------------------------------------------

void NavMesh::OnAfterUpdate() { Update(Engine::Current().clock().deltaTime()); }

void NavMesh::Update(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    // A long frame is split so that no step is longer than kMaxUpdateSeconds, save for rounding.
    // At 2.5 times that length, three equal steps run. The small subtraction keeps a frame a hair
    // over the limit from being split in two.
    const int steps = static_cast<int>(std::ceil(seconds / kMaxUpdateSeconds - 1e-4f));
    const float each = seconds / static_cast<float>(std::max(1, steps));
    for (int i = 0; i < std::max(1, steps); ++i) Step(each);
}

// The order matters: carving settles the mesh before agents are placed or moved, agent parameters
// are set before the crowd uses them, and transforms are written last, once the crowd and the
// sidestep have fixed the positions. New paths take effect in the next crowd update.
void NavMesh::Step(float seconds) {
    // Counted even without a mesh; the new number is what makes the cached remaining distances out
    // of date.
    ++step_;
    if (!data_) return;
    SyncObstacles();
    UpdateCarving();
    PrepareAgents();
    crowd_.Update(seconds);
    SidestepPinned(seconds);
    ServePathRequests();
    WriteBackAgents(seconds);
}

void NavMesh::SyncObstacles() {
    dtTileCache& cache = *data_->tileCache();
    // A removal refused because the cache's queue is full stays in the list for the next step; all
    // others are dropped from it.
    std::erase_if(pendingRemovals_, [&](dtObstacleRef ref) {
        const dtStatus status = cache.removeObstacle(ref);
        if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return false;
        carvingChanged_ = true;
        return true;
    });
    for (NavMeshObstacle* obstacle : obstacles_) SyncObstacle(*obstacle);
}

void NavMesh::UpdateCarving() {
    bool upToDate = false;
    for (int i = 0; i < kMaxCacheUpdatesPerStep && !upToDate; ++i)
        data_->tileCache()->update(0.0f, data_->navMesh(), &upToDate);
    // Paths are searched again only when all tiles are done, so they are not planned across a
    // half-carved mesh. If the limit per step is reached first, carvingChanged_ stays set and a
    // later step queues them.
    carvingUpToDate_ = upToDate;
    if (upToDate && carvingChanged_) {
        carvingChanged_ = false;
        QueueAllDestinations();
    }
}

void NavMesh::PrepareAgents() {
    // A placement or warp may reorder nothing here: agents_ only changes on (un)registering.
    for (std::size_t i = 0; i < agents_.size(); ++i) PrepareAgent(*agents_[i]);
}

void NavMesh::PrepareAgent(NavMeshAgent& agent) {
    Transform& transform = agent.transform();
    const Vector3 position = transform.position();
    dtCrowdAgent* crowdAgent = CrowdAgent(agent);
    if (!crowdAgent) {
        // Off the mesh: try again whenever code has moved it.
        const bool movedSinceTry = !(glm::distance(position, agent.lastPlacementTry_) <= kTeleportTolerance);
        if (movedSinceTry && PlaceInCrowd(agent, position, false) && agent.hasDestination_) QueuePath(agent);
        return;
    }
    const bool teleported = glm::distance(position, agent.lastWrittenPosition_) > kTeleportTolerance;
    // An invalid state means the crowd no longer finds the agent on a usable polygon, for instance
    // after carving beneath it. Both cases leave the crowd and enter again, and that drops the
    // corridor, so the path is queued anew.
    if (teleported || crowdAgent->state == DT_CROWDAGENT_STATE_INVALID) {
        LeaveCrowd(agent);
        if (PlaceInCrowd(agent, teleported ? position : ToVector(crowdAgent->npos), true) && agent.hasDestination_)
            QueuePath(agent);
        return;
    }
    const dtCrowdAgentParams params = ParamsFor(agent, crowdAgent);
    const dtCrowdAgentParams& applied = crowdAgent->params;
    // The fields not compared are either constant in ParamsFor() or follow from the radius, so a
    // change in them cannot be missed. A new field that varies by itself has to be added here.
    if (params.maxSpeed != applied.maxSpeed || params.maxAcceleration != applied.maxAcceleration ||
        params.radius != applied.radius || params.height != applied.height ||
        params.collisionQueryRange != applied.collisionQueryRange ||
        params.updateFlags != applied.updateFlags || params.obstacleAvoidanceType != applied.obstacleAvoidanceType)
        crowd_.detour()->updateAgentParameters(agent.crowdSlot_, &params);
    // A lowered speed holds at once; braking to a stop uses the acceleration.
    const float speed = NonNegative(agent.speed, 0.0f);
    const float current = dtVlen(crowdAgent->vel);
    // Scales the velocity and keeps its direction: at 4 with a speed of 1 the factor is 0.25. It
    // compares with speed, not maxSpeed, so a stopped or braking agent still slows by its
    // acceleration.
    if (current > speed) dtVscale(crowdAgent->vel, crowdAgent->vel, current > 0.0f ? speed / current : 0.0f);
}

// Serves the queue in order of arrival, with a limit per step, so that a carving change that
// queues all agents is spread over several steps. Withdrawn entries do not count against the
// limit.
void NavMesh::ServePathRequests() {
    const int budget = std::max(1, maxPathSearchesPerUpdate);
    int served = 0;
    while (pathQueueHead_ < pathQueue_.size() && served < budget) {
        NavMeshAgent* agent = pathQueue_[pathQueueHead_++];
        if (!agent) continue;
        agent->pathRequested_ = false;
        ++served;
        ServePath(*agent);
    }
    // The head only moves forward while there is work; once all is served, both start over and the
    // storage is reused.
    if (pathQueueHead_ >= pathQueue_.size()) {
        pathQueue_.clear();
        pathQueueHead_ = 0;
    }
}

// Searches the path at once and writes it into the crowd agent, in place of the crowd's own
// request queue. The fields set below must agree with each other, as the crowd treats the agent as
// if it had planned the path itself.
bool NavMesh::ServePath(NavMeshAgent& agent) {
    dtCrowdAgent* a = CrowdAgent(agent);
    if (!Walking(a) || !agent.hasDestination_) return false;
    agent.cachedRemainingStep_ = std::numeric_limits<std::uint64_t>::max();
    dtPolyRef endRef = 0;
    Vector3 end;
    const dtPolyRef startRef = a->corridor.getFirstPoly();
    int count = 0;
    if (FindNearest(agent.requestedPoint_, destinationSearchExtents, endRef, end) &&
        query_->isValidPolyRef(startRef, &filter_))
        query_->findPath(startRef, endRef, a->npos, &end.x, &filter_, polys_.data(), &count, kMaxPathPolygons);
    if (count <= 0) {
        // The agent stops following its old path but keeps hasDestination_, so the next change in
        // carving queues it for another try.
        crowd_.detour()->resetMoveTarget(agent.crowdSlot_);
        return false;
    }
    // The corridor holds the first stretch of a very long path; the crowd re-plans near its end.
    const int kept = std::min(count, kCorridorPolygons);
    const dtPolyRef last = polys_[static_cast<std::size_t>(kept - 1)];
    float target[3] = {end.x, end.y, end.z};
    // If the kept stretch does not reach the end polygon, the corridor needs a target inside its
    // last polygon: the point there closest to the real end.
    if (last != endRef) query_->closestPointOnPoly(last, &end.x, target, nullptr);
    a->corridor.setCorridor(target, polys_.data(), kept);
    a->boundary.reset();
    // Judged by the full search result, not by the kept part: a path that was merely shortened to
    // fit the corridor is not partial.
    a->partial = polys_[static_cast<std::size_t>(count - 1)] != endRef;
    a->targetRef = endRef;
    dtVcopy(a->targetPos, &end.x);
    a->targetPathqRef = DT_PATHQ_INVALID;
    a->targetReplan = false;
    a->targetReplanTime = 0.0f;
    a->targetState = DT_CROWDAGENT_TARGET_VALID;
    // Found right away, so that the distance to the end and the braking are based on the new path
    // and not on corners of the old one.
    a->ncorners = a->corridor.findCorners(a->cornerVerts, a->cornerFlags, a->cornerPolys, DT_CROWDAGENT_MAX_CORNERS,
                                          query_, &filter_);
    agent.destination_ = end;
    return true;
}

// Judges progress in windows of kHeadwaySeconds, each measured from the anchor where it began. The
// verdict holds until the next window ends, so a pinned agent goes without avoidance and sidesteps
// for that whole time.
void NavMesh::TrackHeadway(NavMeshAgent& agent, const dtCrowdAgent& a, float seconds) {
    const Vector3 position = ToVector(a.npos);
    if (dtVlen(a.dvel) <= kHeadwaySpeed) {
        // Standing by choice (arrived, stopped, waiting behind another): nothing to judge.
        agent.pinSeconds_ = 0.0f;
        agent.pinned_ = false;
        agent.pinAnchor_ = position;
        return;
    }
    agent.pinSeconds_ += seconds;
    if (agent.pinSeconds_ < kHeadwaySeconds - 1e-4f) return;
    agent.pinned_ = glm::distance(position, agent.pinAnchor_) < kHeadwaySpeed * agent.pinSeconds_;
    agent.pinAnchor_ = position;
    agent.pinSeconds_ = 0.0f;
}

void NavMesh::SidestepPinned(float seconds) {
    for (NavMeshAgent* agent : agents_) {
        if (!agent->pinned_) continue;
        dtCrowdAgent* a = CrowdAgent(*agent);
        if (!Walking(a) || a->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        const float wanted = std::sqrt(a->dvel[0] * a->dvel[0] + a->dvel[2] * a->dvel[2]);
        if (wanted <= kHeadwaySpeed) continue;
        // Two walkers pushing straight at each other (head-on in a lane, or across a junction)
        // cancel out for good: each steps to its own left, the same rule for all, and they slip past.
        // Facing +z, left is -x: the left of dvel is (-dvel.z, dvel.x), as long as dvel.
        const float step = kSidestepShare * seconds;
        // Wanting to go (0,0,1) for 0.02 seconds gives a step of 0.01 and a shift of -0.01 on x.
        const float target[3] = {a->npos[0] - a->dvel[2] * step, a->npos[1], a->npos[2] + a->dvel[0] * step};
        // Moving through the corridor keeps the agent on the mesh and its path attached; the
        // position is then copied back so that both agree.
        if (a->corridor.movePosition(target, query_, &filter_)) dtVcopy(a->npos, a->corridor.getPos());
    }
}

void NavMesh::WriteBackAgents(float seconds) {
    for (NavMeshAgent* agent : agents_) {
        const dtCrowdAgent* a = CrowdAgent(*agent);
        if (!Walking(a)) continue;
        Transform& transform = agent->transform();
        const Vector3 position = ToVector(a->npos);
        // The transform is written only when the agent has moved, and read back for the teleport
        // check in PrepareAgent().
        if (position != agent->lastWrittenPosition_) {
            transform.SetPosition(position);
            agent->lastWrittenPosition_ = transform.position();
        }
        TrackHeadway(*agent, *a, seconds);
        const Vector3 flat(a->vel[0], 0.0f, a->vel[2]);
        // Slow shuffles (nudges from others, the last centimetres of a path) do not turn it.
        const float turnSpeed = NonNegative(agent->angularSpeed, 0.0f);
        // The threshold grows with the agent's speed: at speed 2 it turns only when moving faster
        // than 0.2, while slow agents keep the fixed 0.05.
        const float walking = std::max(kTurnSpeedThreshold, 0.1f * NonNegative(agent->speed, 0.0f));
        if (turnSpeed > 0.0f && glm::length(flat) > walking) {
            const Quaternion facing = LookRotation(flat);
            transform.SetRotation(RotateTowards(transform.rotation(), facing, turnSpeed * seconds));
        }
    }
}

}  // namespace engine
