// The game's physics queries: which zombies stand within a turret's range or an explosion, what a
// tap on the map points at. Results are in creation order of the colliders (earliest first), so the
// same scene gives the same answer wherever its colliders lie in the grid. Switched-off colliders
// and those on inactive objects are never found. Queries see the transforms as of the latest sync
// (see PhysicsWorld: every move made before the current phase of the frame is seen); the layer
// and the trigger flag are read with them.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Every collider on a layer of layerMask whose shape touches the sphere around centre (world
    // position) of radius (world units) [Limits: radius >= 0, finite]. Triggers are found too unless
    // `triggers` says Ignore. Allocates the returned list; use an OverlapSphereNonAlloc every step.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                                int layerMask = LayerMask::kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The same into the caller's buffer: writes at most capacity colliders (the earliest-created
    // when more touch) and returns how many. [Limits: capacity >= 0; results non-null when
    // capacity > 0]. Allocates nothing in steady state.
    static int OverlapSphereNonAlloc(const Vector3& centre, float radius, Collider** results, int capacity,
                                     int layerMask = LayerMask::kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The same into a list the caller keeps: replaces its contents with every collider found and
    // returns how many. The list keeps its capacity, so a query allocates only when it finds more
    // colliders than the list has ever held; a component that keeps one allocates nothing in
    // steady state, however big the crowd.
    static int OverlapSphereNonAlloc(const Vector3& centre, float radius, std::vector<Collider*>& results,
                                     int layerMask = LayerMask::kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The nearest collider the ray enters within maxDistance (world units, >= 0, infinite by
    // default) on a layer of layerMask (all but "Ignore Raycast" by default); triggers are hit too
    // unless `triggers` says Ignore. A collider the ray starts inside is not hit. Fills hit (when not
    // null) with the collider, point, normal and distance; false when nothing is hit.
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kDefaultRaycastLayers,
                        RaycastHit* hit = nullptr,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Reads every collider's transform now, for a query right after moving colliders in the same
    // phase of the frame.
    static void SyncTransforms();
    // The running engine's physics world (made on first use), or null with an error when no engine runs.
    static PhysicsWorld* world();

private:
    friend class PhysicsWorld;
    // The world looked up last, kept to spare a service lookup per query; cleared by its destructor.
    static void ForgetWorld(const PhysicsWorld* world);
};

}  // namespace engine
