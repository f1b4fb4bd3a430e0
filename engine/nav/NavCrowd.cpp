// Running DetourCrowd and growing it when full.
#include "engine/nav/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTileCacheMeshProcess.h"

namespace engine {

// Owns one Detour crowd and a parallel table, owners_, that maps each slot to its agent object;
// the table's size is the capacity. Start must succeed before Add or Update has any effect, and
// Add grows the crowd when it is full. Growth replaces the Detour object and writes new slots into
// the owners, so neither a dtCrowdAgent pointer nor a copied slot number should be kept across
// Add.
NavCrowd::~NavCrowd() { Stop(); }

bool NavCrowd::Start(dtNavMesh* mesh, float maxAgentRadius, int capacity) {
    // The earlier crowd goes first, so a failed start leaves no crowd running.
    Stop();
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(capacity, maxAgentRadius, mesh)) {
        if (crowd) dtFreeCrowd(crowd);
        Log::Error("Navigation crowd: room for " + std::to_string(capacity) + " agents could not be made.");
        return false;
    }
    crowd_ = crowd;
    mesh_ = mesh;
    maxAgentRadius_ = maxAgentRadius;
    owners_.assign(static_cast<std::size_t>(capacity), nullptr);
    count_ = 0;
    ConfigureAvoidance();
    return true;
}

void NavCrowd::Stop() {
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_ = nullptr;
    owners_.clear();
    count_ = 0;
}

// Must run after every successful init, because a new dtCrowd begins with Detour's default
// avoidance settings and filter.
void NavCrowd::ConfigureAvoidance() {
    // Velocity samples per agent and step, from rough and cheap to smooth and costly.
    struct Sampling {
        unsigned char divs, rings, depth;
    };
    static constexpr Sampling kByQuality[kAvoidanceConfigs] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // In a dense crowd the neighbours hem an agent in: most directions are ruled out anyway and
    // each sample costs a test against every neighbour, so one ring of samples does.
    static constexpr Sampling kCrowded[kAvoidanceConfigs] = {{5, 1, 1}, {5, 1, 2}, {7, 1, 2}, {7, 2, 2}};
    for (int i = 0; i < kAvoidanceConfigs; ++i) {
        // Each quality fills two entries: i = 1 writes index 1 from kByQuality and index 5 from
        // kCrowded.
        for (const int index : {i, kCrowdedAvoidance + i}) {
            const Sampling& sampling = index == i ? kByQuality[i] : kCrowded[i];
            // Starting from a copy of the current settings leaves the fields not set below as they
            // were.
            dtObstacleAvoidanceParams params = *crowd_->getObstacleAvoidanceParams(index);
            params.velBias = 0.5f;
            params.adaptiveDivs = sampling.divs;
            params.adaptiveRings = sampling.rings;
            params.adaptiveDepth = sampling.depth;
            crowd_->setObstacleAvoidanceParams(index, &params);
        }
    }
    dtQueryFilter* filter = crowd_->getEditableFilter(0);
    // Filter 0 admits only polygons carrying the walkable flag; agents with another filter type
    // are not affected.
    filter->setIncludeFlags(kNavWalkableFlag);
    filter->setExcludeFlags(0);
}

int NavCrowd::Add(const float* position, const dtCrowdAgentParams& params, NavMeshAgent* owner) {
    if (!crowd_) return -1;
    // Growth has to come before addAgent, which finds no free slot in a full crowd. If growing
    // fails, the existing agents carry on and the caller gets -1.
    if (count_ >= capacity() && !Grow()) return -1;
    const int slot = crowd_->addAgent(position, &params);
    if (slot < 0) return -1;
    owners_[static_cast<std::size_t>(slot)] = owner;
    ++count_;
    return slot;
}

void NavCrowd::Remove(int slot) {
    // A null owner marks a free slot, so removing twice does not lower count_ twice. This is also
    // why Add needs a non-null owner: Remove and Grow would both pass over the agent.
    if (!crowd_ || slot < 0 || slot >= capacity() || !owners_[static_cast<std::size_t>(slot)]) return;
    crowd_->removeAgent(slot);
    owners_[static_cast<std::size_t>(slot)] = nullptr;
    --count_;
}

dtCrowdAgent* NavCrowd::agent(int slot) const {
    if (!crowd_ || slot < 0 || slot >= capacity()) return nullptr;
    // The pointer leads into the crowd's own storage and may name an inactive agent, so callers
    // check its active flag.
    return crowd_->getEditableAgent(slot);
}

NavMeshAgent* NavCrowd::owner(int slot) const {
    if (slot < 0 || slot >= capacity()) return nullptr;
    return owners_[static_cast<std::size_t>(slot)];
}

void NavCrowd::Update(float seconds) {
    if (crowd_ && count_ > 0 && seconds > 0.0f) crowd_->update(seconds, nullptr);
}

namespace {

// Carries one agent over to a new crowd: place, velocity and, when it had one, its path.
void CarryOver(const dtCrowdAgent& from, dtCrowdAgent& to, dtCrowd& crowd, int slot) {
    // addAgent starts an agent at rest; copying the velocities keeps it from halting for a moment
    // when the crowd grows.
    dtVcopy(to.vel, from.vel);
    dtVcopy(to.nvel, from.nvel);
    dtVcopy(to.dvel, from.dvel);
    to.desiredSpeed = from.desiredSpeed;
    // A path can be copied only if it begins on the polygon where the new crowd placed the agent.
    // Otherwise the corridor would not match its position, and the branch below requests a fresh
    // path to the same target.
    if (from.targetState == DT_CROWDAGENT_TARGET_VALID && from.corridor.getPathCount() > 0 &&
        from.corridor.getFirstPoly() == to.corridor.getFirstPoly()) {
        to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
        to.targetRef = from.targetRef;
        dtVcopy(to.targetPos, from.targetPos);
        to.partial = from.partial;
        // The copied path is still good, so clearing this avoids needless replanning for the whole
        // crowd at once.
        to.targetReplan = false;
        to.targetReplanTime = from.targetReplanTime;
        to.targetState = DT_CROWDAGENT_TARGET_VALID;
    } else if (from.targetState != DT_CROWDAGENT_TARGET_NONE && from.targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
               from.targetRef) {
        crowd.requestMoveTarget(slot, from.targetRef, from.targetPos);
    }
}

}  // namespace

bool NavCrowd::Grow() {
    const int oldCapacity = capacity();
    const int newCapacity = oldCapacity * 2;
    dtCrowd* grown = dtAllocCrowd();
    // The larger crowd is made before the old one is touched, so a failure here changes nothing:
    // 1024 agents keep walking when room for 2048 cannot be had.
    if (!grown || !grown->init(newCapacity, maxAgentRadius_, mesh_)) {
        if (grown) dtFreeCrowd(grown);
        Log::Error("Navigation crowd: could not grow from " + std::to_string(oldCapacity) + " to " +
                   std::to_string(newCapacity) + " agents; the new agent is left out.");
        return false;
    }
    std::vector<NavMeshAgent*> owners(static_cast<std::size_t>(newCapacity), nullptr);
    for (int slot = 0; slot < oldCapacity; ++slot) {
        NavMeshAgent* owner = owners_[static_cast<std::size_t>(slot)];
        const dtCrowdAgent* old = crowd_->getAgent(slot);
        if (!owner || !old || !old->active) continue;
        const int moved = grown->addAgent(old->npos, &old->params);
        if (moved < 0) continue;
        CarryOver(*old, *grown->getEditableAgent(moved), *grown, moved);
        owners[static_cast<std::size_t>(moved)] = owner;
        // The new crowd hands out its own slot numbers, so the owner must learn the one it now
        // holds.
        owner->crowdSlot_ = moved;
    }
    // Only now can the old crowd be freed, since the loop reads positions, parameters and paths
    // from it.
    dtFreeCrowd(crowd_);
    crowd_ = grown;
    // After the swap capacity() reports the doubled size, in step with the new crowd.
    owners_.swap(owners);
    ConfigureAvoidance();
    Log::Info("Navigation crowd grew from " + std::to_string(oldCapacity) + " to " + std::to_string(newCapacity) +
              " agents.");
    return true;
}

}  // namespace engine
