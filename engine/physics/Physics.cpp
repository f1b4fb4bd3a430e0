// The physics queries, handed to the running engine's physics world.
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// One engine runs at a time and its world lives until that engine ends, so the world found last
// stays right until its destructor forgets it.
PhysicsWorld* lastWorld = nullptr;
}  // namespace

PhysicsWorld* Physics::world() {
    // The kept pointer is returned without asking the engine, so it is only right as long as the
    // world's destructor calls ForgetWorld.
    if (lastWorld) return lastWorld;
    Engine* engine = Engine::TryCurrent();
    // A failed lookup is not remembered: each query made without an engine logs again, and the
    // first one after an engine starts finds its world.
    if (!engine) {
        Log::Error("Physics: no engine is running; the query finds nothing.");
        return nullptr;
    }
    lastWorld = &engine->Service<PhysicsWorld>();
    return lastWorld;
}

void Physics::ForgetWorld(const PhysicsWorld* world) {
    // The comparison keeps the end of one world from dropping the pointer to another.
    if (lastWorld == world) lastWorld = nullptr;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    if (PhysicsWorld* w = world()) w->OverlapSphere(centre, radius, layerMask, triggers, found);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& centre, float radius, Collider** results, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world();
    return w ? w->OverlapSphere(centre, radius, layerMask, triggers, results, capacity) : 0;
}

int Physics::OverlapSphereNonAlloc(const Vector3& centre, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction triggers) {
    // The world's own query clears the list as well, but it is not reached when there is no world;
    // colliders from the caller's previous query would then be counted as found.
    results.clear();
    if (PhysicsWorld* w = world()) w->OverlapSphere(centre, radius, layerMask, triggers, results);
    return static_cast<int>(results.size());
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* w = world();
    // On a miss, a refused ray or no engine, hit is left as the caller passed it, so read it only
    // after true.
    return w && w->Raycast(ray, maxDistance, layerMask, triggers, hit);
}

// Lays out the whole grid again even if nothing moved, so call it once after a batch of moves, not
// after each one.
void Physics::SyncTransforms() {
    if (PhysicsWorld* w = world()) w->SyncTransforms();
}

}  // namespace engine
