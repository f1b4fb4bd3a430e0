// Building templates into the scene.
#include "engine/core/Template.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Builds a template by creating a root object, running the recipe on it and then placing it. The
// pose is set after the recipe, so it overrides one the recipe gave the root. A recipe that throws
// a std::exception is logged, and the partly built root is still placed and returned.
// BeginConstruction and EndConstruction must stay paired around this work.
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original.IsValid()) {
        Log::Error("The template '" + original.name() + "' you want to instantiate has no recipe.");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    engine.BeginConstruction();
    GameObject* root = engine.NewGameObject(original.name() + "(Clone)", parent);
    try {
        original.recipe_(*root);
    } catch (const std::exception& error) {
        Log::Error("Building template '" + original.name() + "' failed: " + error.what());
    }
    root->transform().SetPositionAndRotation(position, rotation);
    engine.EndConstruction();
    return root;
}

GameObject* Instantiate(const Template& original, Transform* parent) {
    return Instantiate(original, parent ? parent->position() : vec3::zero,
                       parent ? parent->rotation() : kIdentityRotation, parent);
}

}  // namespace engine
