// Colliders joining and leaving the physics world as they are switched on and off.
#include "engine/physics/Collider.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Ties a collider's place in the physics world to its being switched on, and holds the placement
// and rotation maths its shapes share. A negative proxySlot_ means the world has no entry for it,
// so destruction and layer changes then return early. This counter numbers colliders from 1 as
// they are constructed.
std::uint64_t nextCreationOrder = 1;
}  // namespace

Collider::Collider() : creationOrder_(nextCreationOrder++) {}

Collider::~Collider() {
    // Switched off before it goes, as a rule; should it not have been, the world forgets it here.
    if (proxySlot_ < 0) return;
    // The engine or its physics world may already be gone this late, so both are looked up in ways
    // that can give null.
    if (Engine* engine = Engine::TryCurrent())
        if (PhysicsWorld* world = engine->FindService<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::OnEnable() { Engine::Current().Service<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = Engine::Current().FindService<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::OnDestroy() {
    if (proxySlot_ < 0) return;
    if (PhysicsWorld* world = Engine::Current().FindService<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::OnLayerChanged() {
    if (proxySlot_ < 0) return;
    if (Engine* engine = Engine::TryCurrent())
        if (PhysicsWorld* world = engine->FindService<PhysicsWorld>()) world->ForgetLayer(*this);
}

Vector3 Collider::WorldCenter() const {
    const Transform& t = transform();
    // A zero centre lands on the object's position whatever its rotation and scale, so the full
    // transform is skipped.
    return center == vec3::zero ? t.position() : t.TransformPoint(center);
}

Vector3 Collider::RotatedAxis(const Quaternion& q, int axis) {
    // Dividing by the squared length makes q and any non-zero multiple of it give the same axes: w
    // = 2 with x, y and z zero gives s = 0.5, and axis 0 is still (1, 0, 0).
    const float s = 2.0f / (q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    switch (axis) {
        case 0:
            return {1.0f - s * (q.y * q.y + q.z * q.z), s * (q.x * q.y + q.w * q.z), s * (q.x * q.z - q.w * q.y)};
        case 1:
            return {s * (q.x * q.y - q.w * q.z), 1.0f - s * (q.x * q.x + q.z * q.z), s * (q.y * q.z + q.w * q.x)};
        default:
            return {s * (q.x * q.z + q.w * q.y), s * (q.y * q.z - q.w * q.x), 1.0f - s * (q.x * q.x + q.y * q.y)};
    }
}

glm::mat3 Collider::RotationBasis(const Quaternion& q) {
    // glm takes these as columns, so multiplying a local vector by the matrix gives its world
    // direction.
    return glm::mat3(RotatedAxis(q, 0), RotatedAxis(q, 1), RotatedAxis(q, 2));
}

void Collider::ReportBadValueOnce(std::string_view shapeName, std::string_view field, std::string_view value,
                                  std::string_view consequence) const {
    // One flag covers all fields: a capsule with a bad direction and a negative radius logs only
    // the direction, which is checked first. Later changes to the fields do not clear it.
    if (reportedBadValue_) return;
    reportedBadValue_ = true;
    std::string message(shapeName);
    message.append(" on '").append(name()).append("': ").append(field).append(" ").append(value);
    message.append(" ").append(consequence);
    Log::Warning(message);
}

}  // namespace engine
