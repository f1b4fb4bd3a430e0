// What turrets, explosions and taps find in the world: the base of the sphere, capsule and box
// colliders. A collider follows its object's transform; its layer is the object's layer. A
// switched-off collider, or one on an inactive object, is found by nothing and touches nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
public:
    // A trigger is found by queries like any collider and reports the colliders that start and
    // stop touching it (see TriggerReceiver); it never blocks anything.
    bool isTrigger = false;
    // Centre of the shape in the object's own space (local units).
    Vector3 center{0.0f};

    ~Collider() override;

    // The shape where the transform puts it now: position, rotation and lossy scale applied.
    WorldShape worldShape() const { return ComputeWorldShape(); }
    // The axis-aligned box around worldShape().
    Bounds bounds() const { return ComputeWorldShape().bounds(); }
    // Place of the collider in query results: colliders are returned in the order they were
    // created, earliest first, whatever their place in the world.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // The collider's own fields that decide its shape, besides the transform: the physics world
    // works a collider's world shape out again only when these or its transform have changed.
    struct ShapeFields {
        Vector3 center{0.0f};
        Vector3 dimensions{0.0f};  // a box's size; a sphere's or capsule's radius, height, direction
        bool operator==(const ShapeFields&) const = default;
    };
    virtual ShapeFields shapeFields() const = 0;

protected:
    Collider();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLayerChanged() override;

    virtual WorldShape ComputeWorldShape() const = 0;
    // Where `center` lies in the world.
    Vector3 WorldCenter() const;
    // Column `axis` (0..2) of the rotation matrix of q, and all three: the world directions of the
    // local axes. q need not be of unit length; a zero q gives NaN, which leaves the shape out.
    static Vector3 RotatedAxis(const Quaternion& q, int axis);
    static glm::mat3 RotationBasis(const Quaternion& q);
    // Logs a bad designer value once per collider, naming the object:
    // "SphereCollider on 'Zombie': radius -1 is negative; its absolute value is used."
    void ReportBadValueOnce(std::string_view shapeName, std::string_view field, std::string_view value,
                            std::string_view consequence) const;

private:
    friend class PhysicsWorld;

    std::uint64_t creationOrder_ = 0;
    int proxySlot_ = -1;  // its entry in the physics world while switched on
    mutable bool reportedBadValue_ = false;
    bool reportedNotFinite_ = false;
};

}  // namespace engine
