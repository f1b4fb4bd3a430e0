// Templates: named recipes that build a fresh object tree with its designer-set values, and
// Instantiate, which builds one into the scene.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    // The recipe receives the new root object (named after the template) and adds components,
    // children and values to it.
    using Recipe = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

    const std::string& name() const { return name_; }
    bool IsValid() const { return static_cast<bool>(recipe_); }

private:
    friend GameObject* Instantiate(const Template&, const Vector3&, const Quaternion&, Transform*);
    std::string name_;
    Recipe recipe_;
};

// Builds the template at a world position and rotation, under parent if given. Creation and
// enable run before this returns; the scene-start step runs just before the new objects' first
// frame, so the caller may still set fields. An invalid template gives null and an error.
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

}  // namespace engine
