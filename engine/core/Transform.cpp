// Transforms: local and world placement, and the object tree.
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Derives world placement from local placement by walking up the parent chain on each call;
// nothing is cached, so the cost grows with depth. The world setters convert into the parent's
// space and store local values only, which is why moving a parent carries its children along.
// Writes take a new change stamp through Touch(), and ChangedSince looks for it up the same chain.
// SetParent keeps parent_, children_ and the scene handles in agreement.
Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& worldRotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products don't commute.
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation;
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // Scale, then rotate, then move: with scale 2, a 90 degree turn about z and position (1,0,0),
    // the point (1,0,0) becomes (2,0,0), then (0,2,0), then (1,2,0).
    const Vector3 inParent = localRotation_ * (localScale_ * localPoint) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    // The parents are undone first, from the root down, the reverse of the order in
    // TransformPoint.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero can't be undone; it gives 0 rather than infinity or NaN.
    auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // The length is squared, so a target within about 1e-6 units gives no usable direction and
    // leaves the rotation alone.
    if (SqrMagnitude(direction) > 1e-12f) SetRotation(LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A loop in the tree would make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Can't put '" + name() + "' under '" + newParent->name() + "', which is inside it.");
        return;
    }
    // Read while the old parent is still linked; afterwards both would be worked out through the
    // new one.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    DetachFromParent();
    parent_ = newParent;
    Touch();
    if (newParent) {
        newParent->children_.push_back(this);
        // The subtree now belongs to the new parent's scene.
        const int scene = newParent->gameObject().sceneHandle();
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().sceneHandle_ = scene;
            stack.insert(stack.end(), t->children_.begin(), t->children_.end());
        }
    }
    if (worldPositionStays) {
        // Only position and rotation are restored. localScale_ stays as it was, so the world size
        // can change under a scaled parent.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    Engine::Current().RefreshActiveState(gameObject());
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // The local values stay as they are and from here on read as world values, which is why
    // SetParent saves the world placement first.
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    Touch();
}

Transform* Transform::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        Log::Error("'" + name() + "' has no child at index " + std::to_string(index) + ".");
        return nullptr;
    }
    return children_[index];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->name() == childName) return child;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
