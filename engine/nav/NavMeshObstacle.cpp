// Obstacles joining and leaving the navigation service's carving.
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Enabling registers the box with the NavMesh service, and disabling or destroying withdraws it;
// the destroy path acts only while registered_ is set, and both withdrawals accept that the
// service is gone.
void NavMeshObstacle::OnEnable() { Engine::Current().Service<NavMesh>().Register(*this); }

void NavMeshObstacle::OnDisable() {
    if (NavMesh* nav = Engine::Current().FindService<NavMesh>()) nav->Unregister(*this);
}

void NavMeshObstacle::OnDestroy() {
    if (!registered_) return;
    if (NavMesh* nav = Engine::Current().FindService<NavMesh>()) nav->Unregister(*this);
}

}  // namespace engine
