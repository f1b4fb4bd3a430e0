// Agents joining and leaving the crowd, and their face towards game code.
#include "engine/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

// Passes an agent's public calls on to the engine's NavMesh service and reads the agent's state
// back from its dtCrowdAgent, so little is worked out here. OnEnable may create the service; the
// other calls use this lookup, which gives null without an engine or a service, and they then fall
// back to a neutral answer. The crowd entry is fetched anew for each query and not kept.
NavMesh* Service() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<NavMesh>() : nullptr;
}

}  // namespace

void NavMeshAgent::OnEnable() { Engine::Current().Service<NavMesh>().Register(*this); }

void NavMeshAgent::OnDisable() {
    if (NavMesh* nav = Service()) nav->Unregister(*this);
}

void NavMeshAgent::OnDestroy() {
    // The service lists its agents by raw pointer, so one destroyed while still registered has to
    // be taken out or its entry would dangle.
    if (!registered_) return;
    if (NavMesh* nav = Service()) nav->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& point) {
    NavMesh* nav = Service();
    if (!registered_ || !nav) {
        if (!warnedDestination_)
            Log::Warning("NavMeshAgent on '" + name() +
                         "': SetDestination needs a switched-on agent standing on the navigation mesh.");
        warnedDestination_ = true;
        return false;
    }
    return nav->RequestDestination(*this, point);
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

float NavMeshAgent::remainingDistance() const {
    NavMesh* nav = Service();
    return registered_ && nav ? nav->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

Vector3 NavMeshAgent::velocity() const {
    NavMesh* nav = Service();
    const dtCrowdAgent* a = registered_ && nav ? nav->CrowdAgent(*this) : nullptr;
    return a ? Vector3(a->vel[0], a->vel[1], a->vel[2]) : Vector3(0.0f);
}

bool NavMeshAgent::hasPath() const {
    NavMesh* nav = Service();
    const dtCrowdAgent* a = registered_ && nav ? nav->CrowdAgent(*this) : nullptr;
    return hasDestination_ && a && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    if (!registered_ || !hasDestination_) return false;
    // A request still in the service's queue counts as pending before the crowd knows of it; the
    // crowd states below cover one already handed over.
    if (pathRequested_) return true;
    NavMesh* nav = Service();
    const dtCrowdAgent* a = nav ? nav->CrowdAgent(*this) : nullptr;
    return a && (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                 a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                 a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (!hasPath()) return NavMeshPathStatus::Invalid;
    // hasPath() was true, so both the service and the crowd entry exist and are used without a
    // null check.
    const dtCrowdAgent* a = Service()->CrowdAgent(*this);
    // The corridor ends on the target's own polygon only if the search got that far.
    return a->corridor.getLastPoly() == a->targetRef ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMesh* nav = Service();
    const dtCrowdAgent* a = registered_ && nav ? nav->CrowdAgent(*this) : nullptr;
    return a && a->active && a->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::Warp(const Vector3& point) {
    NavMesh* nav = Service();
    if (!registered_ || !nav) {
        Log::Warning("NavMeshAgent on '" + name() + "': Warp needs a switched-on agent.");
        return false;
    }
    return nav->WarpAgent(*this, point);
}

void NavMeshAgent::ResetPath() {
    NavMesh* nav = Service();
    if (registered_ && nav) {
        nav->ResetAgentPath(*this);
    } else {
        // Outside the service there is no crowd path to drop, so forgetting the destination is
        // enough.
        hasDestination_ = false;
    }
}

}  // namespace engine
