// Position, rotation and scale of a game object, relative to its parent, and its place in the
// object tree. Every game object has exactly one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;

    // World space.
    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);
    // Product of the scales up the tree (exact when no parent is rotated and scaled unevenly).
    Vector3 lossyScale() const;

    // Parent space.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Touch();
    }
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }

    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }
    void SetForward(const Vector3& direction) { SetRotation(LookRotation(direction)); }

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;

    void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
    // Rotates by Euler angles about the object's own axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(localRotation_ * Euler(degrees)); }
    // Turns forward towards the target point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);

    // Tree.
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position and rotation are kept. A parent
    // inside this object's own subtree is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    // First direct child with the name, or null.
    Transform* Find(std::string_view childName) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Change stamps let a system that copies world placements (the physics world) redo only the
    // ones that moved. Every change of a transform's local placement or parent takes a new stamp
    // from one counter shared by all transforms, so stamps only grow and compare across objects.
    static std::uint64_t LatestChangeStamp() { return changeCounter_; }
    // True when this transform, or one above it, changed after `stamp` (a LatestChangeStamp()).
    bool ChangedSince(std::uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changeStamp_ > stamp) return true;
        return false;
    }

private:
    friend class GameObject;
    friend class Engine;

    void DetachFromParent();
    void Touch() { changeStamp_ = ++changeCounter_; }

    static inline std::uint64_t changeCounter_ = 0;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t changeStamp_ = ++changeCounter_;
};

}  // namespace engine
